/*
 * Shows on a lobby card which packs its table can award. MarkCard finds the row and the special
 * icon on the card and hands the table to Init, which redraws. Redraw asks the shared resolveTable
 * for the rule and derives everything visible from the answer, including the flag behind hasPacks,
 * so that flag is current only after a redraw. While resolveTable is unset, rows stay hidden.
 */
#include "features/albums/packs/TablePacksView.h"

#include "core/app/Bg.h"
#include "engine/scene/Node.h"
#include "engine/ui/graphics/Image.h"
#include "lobby/screen/LobbyTableView.h"
#include "ui/ContentLists.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>
#include <utility>

namespace zuviva {
namespace {

constexpr int JOKER_SPRITE_OFFSET = 10;
constexpr std::size_t MOST_SHOWN = 3;
constexpr std::size_t MOST_SHOWN_WITH_JOKERS = 4;

} // namespace

std::vector<int> TablePackRarities(const CollectiblesConfigModel& rule) {
    std::vector<int> rarities;
    for (const int joker : rule.jokersMaxRarity)
        rarities.push_back(joker + JOKER_SPRITE_OFFSET);
    rarities.insert(rarities.end(), rule.maxRarity.begin(), rule.maxRarity.end());
    // The offset is already added, so sorting puts a joker of rarity 2, as 12, after a plain 5.
    std::ranges::sort(rarities);
    const std::size_t kept = rule.jokersMaxRarity.empty() ? MOST_SHOWN : MOST_SHOWN_WITH_JOKERS;
    // Cutting from the front drops the lowest values. Plain 1, 2, 5, 3 leaves 2, 3, 5; with a
    // joker of rarity 2 as well, four are kept: 2, 3, 5, 12.
    if (rarities.size() > kept)
        rarities.erase(rarities.begin(), rarities.end() - static_cast<std::ptrdiff_t>(kept));
    return rarities;
}

void TablePacksView::Describe(engine::ComponentDescription<TablePacksView>& description) {
    // Redraw uses the container list without testing it, whereas it tolerates a missing special
    // icon.
    description.Required("_collectiblesPackContainers", &TablePacksView::_collectiblesPackContainers)
        .Field("_specialIcon", &TablePacksView::_specialIcon)
        .Field("_specialIcons", &TablePacksView::_specialIcons)
        .Field("_spritePrefix", &TablePacksView::_spritePrefix);
}

void TablePacksView::MarkCard(LobbyTableView& card) {
    // Made on the card's felt at its first redraw, the badge over the ribbon, the row under it.
    const auto place = card.FeatureMark(PACKS_NAME, PACKS_TEMPLATE, LobbyTableView::FELT_MARKS);
    const auto packs = place ? place->GetComponent<TablePacksView>() : nullptr;
    if (!packs)
        return;
    // The icon is linked before Init, so that the redraw Init triggers already sets its picture.
    if (!packs->_specialIcon)
        if (const auto special = card.FeatureMark(SPECIAL_NAME, SPECIAL_TEMPLATE, LobbyTableView::FELT_BADGES))
            packs->_specialIcon = special->GetComponent<engine::ui::Image>();
    // Init must come before hasPacks, which would otherwise answer for the previous redraw.
    packs->Init(card.TableData());
    if (packs->hasPacks())
        card.ShowVariantOnRibbon();
}

void TablePacksView::Init(TablePtr tableModel) {
    _tableModel = std::move(tableModel);
    Redraw();
}

// A row enabled before it has a table finds no rule and hides itself again.
void TablePacksView::OnEnabled() {
    Redraw();
}

std::string TablePacksView::SpecialPackSprite(CollectiblesConfigModel::SpecialPackType type) const {
    using Type = CollectiblesConfigModel::SpecialPackType;
    constexpr std::pair<std::string_view, Type> names[] = {
        {"None", Type::None},         {"Guarantee", Type::Guarantee}, {"RarityMania", Type::RarityMania},
        {"CardBoom", Type::CardBoom}, {"JokerRush", Type::JokerRush}, {"AceBoost", Type::AceBoost}};
    std::string first;
    // A type that is not in the table above is looked up as "None".
    std::string_view wanted = "None";
    for (const auto& [name, value] : names)
        if (value == type)
            wanted = name;
    // With "None=a; CardBoom=b", CardBoom gives b, while AceBoost has no entry, so the error is
    // reported and a is returned. Entries without an equals sign are passed over.
    for (const std::string& entry : ContentLists::Split(_specialIcons, ';')) {
        const auto equals = entry.find('=');
        if (equals == std::string::npos)
            continue;
        const auto sprite = ContentLists::Trim(entry.substr(equals + 1));
        if (first.empty())
            first = sprite;
        if (ContentLists::Trim(entry.substr(0, equals)) == wanted)
            return sprite;
    }
    Bg::ReportError(fmt::format("Could not fetch sprite for type: {}", wanted));
    return first;
}

void TablePacksView::Redraw() {
    const auto rule = _tableModel && resolveTable ? resolveTable(*_tableModel) : std::nullopt;
    // The icon is handled before the early return below, so it is also hidden when the table has
    // no rule. It follows the presence of a rule, not of packs.
    if (auto icon = _specialIcon.Lock()) {
        icon->GetNode()->SetActive(rule.has_value());
        if (rule)
            icon->SetSprite(SpecialPackSprite(rule->GetSpecialPackType()));
    }
    _hasPacks = rule && rule->hasPacks(true);
    GetNode()->SetActive(_hasPacks);
    if (!_hasPacks)
        return;
    const auto rarities = TablePackRarities(*rule);
    const auto& containers = _collectiblesPackContainers->Children();
    const std::size_t count = std::min(rarities.size(), containers.size());
    // Exactly one container shows, the one sized for the count: three pictures switch on container
    // 2 and switch off the others.
    for (std::size_t k = 0; k < containers.size(); ++k)
        containers[k]->SetActive(count > 0 && k == count - 1);
    if (count == 0)
        return;
    const auto& slots = containers[count - 1]->Children();
    // The slot count bounds the loop as well, so a container with too few slots is not read past
    // its end. With the default prefix, value 12 loads "economy/goods/pack/12".
    for (std::size_t i = 0; i < count && i < slots.size(); ++i)
        if (auto image = slots[i]->GetComponent<engine::ui::Image>())
            image->SetSprite(fmt::format("{}/{}", _spritePrefix, rarities[i]));
}

} // namespace zuviva
