/*
 * Sorts a bundle's pictures into lists by the lower-cased form of their names, then answers
 * lookups on those lists. Parse fills the object once and the lookups only read it. Names stay as
 * the bundle spells them, so Find needs the exact spelling, while ByDifficulty and SetClip
 * lower-case each name as they compare. A lookup that misses gives null, not an exception.
 */
#include "features/albums/views/AlbumSkin.h"

#include "comms/models/features/FeatureSkin.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace zuviva {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    // std::tolower is undefined for negative values other than EOF, so each byte goes in as
    // unsigned char.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace

std::shared_ptr<AlbumSkin> AlbumSkin::Parse(const FeatureSkin& bundle) {
    if (bundle.sprites.empty())
        return nullptr;
    auto skin = std::make_shared<AlbumSkin>();
    for (const auto& [name, sprite] : bundle.sprites) {
        const std::string key = Lower(name);
        Named entry{name, sprite};
        // The order of the tests decides: the three difficulty titles must be caught before the
        // "headertitle_" prefix, or "HeaderTitle_Easy" would land among the set titles.
        // "headertitle_3" is a set title, while "headertitle_0" and "albumcompleted_title" fall
        // through to general.
        if (key.starts_with("card_"))
            skin->cards.push_back(std::move(entry));
        else if (key == "headertitle_easy" || key == "headertitle_medium" || key == "headertitle_hard")
            skin->reactivationTitles.push_back(std::move(entry));
        else if (key.starts_with("headertitle_") && key != "headertitle_0")
            skin->SetHeadersTitles.push_back(std::move(entry));
        else if (key.starts_with("set_icon_"))
            skin->setIcons.push_back(std::move(entry));
        else if (key.starts_with("albumcompleted_") && key != "albumcompleted_title")
            skin->reactivationCompleted.push_back(std::move(entry));
        else if (key == "albumcompleted")
            skin->albumCompleted = std::move(entry);
        else
            skin->general.push_back(std::move(entry));
    }
    for (const auto& [name, sound] : bundle.sounds)
        skin->setSounds.emplace_back(name, sound);
    return skin;
}

AlbumSkin::SpritePtr AlbumSkin::Find(std::string_view name) const {
    for (const auto* list :
         {&cards, &SetHeadersTitles, &reactivationTitles, &setIcons, &reactivationCompleted, &general})
        for (const auto& [key, sprite] : *list)
            if (key == name)
                return sprite;
    return albumCompleted.first == name ? albumCompleted.second : nullptr;
}

AlbumSkin::SpritePtr AlbumSkin::ByDifficulty(const std::vector<Named>& list,
                                             CollectiblesAlbumModel::Difficulty difficulty) {
    static constexpr std::array<std::string_view, 3> WORDS{"easy", "medium", "hard"};
    const auto at = static_cast<std::size_t>(difficulty);
    // Values 1 to 3 pick WORDS[0] to WORDS[2]. A negative value becomes a huge size_t and is
    // refused by the same test.
    if (at == 0 || at > WORDS.size())
        return nullptr;
    for (const auto& [name, sprite] : list) {
        std::string lower = name;
        std::ranges::transform(lower, lower.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (lower.find(WORDS.at(at - 1)) != std::string::npos)
            return sprite;
    }
    return nullptr;
}

Skin AlbumSkin::ToSkin(const std::vector<Named>& sprites) {
    Skin skin;
    // Entries without a picture are left out, since the copy below dereferences the pointer.
    for (const auto& [name, sprite] : sprites)
        if (sprite)
            skin.emplace_back(name, *sprite);
    return skin;
}

std::shared_ptr<const engine::AudioClip> AlbumSkin::SetClip(int setIndex) const {
    // With 5 sounds the last index searched is 4, which looks for "open_set_5"; the name and not
    // the position in the list then decides the match.
    if (setIndex < 0 || setIndex >= static_cast<int>(setSounds.size()))
        return nullptr;
    const std::string wanted = fmt::format("open_set_{}", setIndex + 1);
    for (const auto& [name, clip] : setSounds)
        if (Lower(name) == wanted)
            return clip;
    return nullptr;
}

} // namespace zuviva
