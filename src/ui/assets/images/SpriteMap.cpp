/*
 * Resolves a view's keys to atlas sprite names and puts those sprites on images. Explicit entries
 * are searched in order first; a map with a prefix then tries the prefix plus the key against the
 * current atlas. GetSprite holds that rule, and ContainsSprite and SetSprite go through it, while
 * KeyOf and Set see the entries alone. The codec builds such maps from content text.
 */
#include "ui/assets/images/SpriteMap.h"

#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/render/Atlas.h"
#include "engine/ui/Ui.h"
#include "engine/ui/graphics/Image.h"
#include "ui/ContentLists.h"

#include <algorithm>

namespace zuviva {
namespace {

// False as well while the Ui has no atlas, so prefixed keys are missing until then.
bool AtlasHas(std::string_view key) {
    auto* atlas = engine::Service<engine::ui::Ui>().GetAtlas();
    return atlas && atlas->Has(key);
}

} // namespace

SpriteMap::SpriteMap(std::vector<std::pair<std::string, std::string>> entries, std::string prefix)
    : _entries(std::move(entries)), _prefix(std::move(prefix)) {}

const SpriteMap& SpriteMap::CountryFlags() {
    // No entries are listed: "FR" is found as "flags/FR" if the atlas has it, and KeyOf finds
    // nothing here.
    static const SpriteMap flags({}, "flags/");
    return flags;
}

const SpriteMap* SpriteMap::Named(std::string_view name) {
    return name == "Country Flags Atlas" ? &CountryFlags() : nullptr;
}

std::optional<std::string> SpriteMap::GetSprite(std::string_view key, bool warnWhenMissing) const {
    auto found = std::ranges::find(_entries, key, &std::pair<std::string, std::string>::first);
    if (found != _entries.end())
        return found->second;
    // An empty key would ask the atlas for the bare prefix.
    if (!_prefix.empty() && !key.empty()) {
        std::string full = _prefix + std::string(key);
        if (AtlasHas(full))
            return full;
    }
    if (warnWhenMissing)
        engine::LogError("No sprite with key:'{}' was found", key);
    return std::nullopt;
}

bool SpriteMap::ContainsSprite(std::string_view key) const {
    return GetSprite(key).has_value();
}

void SpriteMap::SetSprite(std::string_view key, engine::ui::Image& image, bool warnWhenMissing) const {
    auto sprite = GetSprite(key, warnWhenMissing);
    if (sprite)
        image.SetSprite(*sprite);
    else
        image.SetSprite(engine::Sprite{});
}

void SpriteMap::Set(std::string key, std::string spriteKey) {
    auto found = std::ranges::find(_entries, key, &std::pair<std::string, std::string>::first);
    if (found != _entries.end())
        found->second = std::move(spriteKey);
    else
        _entries.emplace_back(std::move(key), std::move(spriteKey));
}

std::optional<std::string> SpriteMap::KeyOf(std::string_view spriteKey) const {
    auto found = std::ranges::find(_entries, spriteKey, &std::pair<std::string, std::string>::second);
    if (found == _entries.end() || found->first.empty())
        return std::nullopt;
    return found->first;
}

} // namespace zuviva

namespace engine {

zuviva::SpriteMap FieldCodec<zuviva::SpriteMap>::Parse(std::string_view text, BindContext& context) {
    if (text.starts_with('@')) {
        // Returned as a copy, prefix included, so a later Set leaves the shared map alone.
        if (const auto* shared = zuviva::SpriteMap::Named(text.substr(1)))
            return *shared;
        throw BindError("no sprite map named '" + std::string(text.substr(1)) + "'");
    }
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string& entry : zuviva::ContentLists::Split(text, ';')) {
        // Only the first equals sign splits: "a=b=c" gives key "a" and sprite "b=c".
        const auto equals = entry.find('=');
        if (equals == std::string::npos)
            throw BindError("'" + entry + "' is no key=sprite pair");
        std::string key = zuviva::ContentLists::Trim(std::string_view(entry).substr(0, equals));
        std::string sprite = zuviva::ContentLists::Trim(std::string_view(entry).substr(equals + 1));
        // Checking now makes a misspelt sprite fail when the content is bound, not when it is
        // shown.
        if (!context.HasAsset("sprite", sprite))
            throw BindError("no sprite named '" + sprite + "'");
        entries.emplace_back(std::move(key), std::move(sprite));
    }
    return zuviva::SpriteMap(std::move(entries));
}

} // namespace engine
