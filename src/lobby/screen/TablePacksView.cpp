/*
 * Draws which packs a table can award, and the ribbon that names its variant. A table handed to
 * Init, or the component being enabled, leads to Redraw, which asks resolveTable for the pack
 * rule, reduces it to a short sorted list of picture numbers and fills the one container sized for
 * that list. The ribbon stands apart and is drawn once per Initialize call.
 */
#include "lobby/screen/TablePacksView.h"

#include "engine/scene/Node.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "zuviva/match/model/rules/Helper.h"

#include <fmt/format.h>

#include <algorithm>

namespace zuviva {
namespace {

constexpr int JOKER_SPRITE_OFFSET = 10;
constexpr std::size_t MOST_SHOWN = 3;
constexpr std::size_t MOST_SHOWN_WITH_JOKERS = 4;

} // namespace

std::vector<int> TablePackRarities(const CollectiblesConfigModel& rule) {
    std::vector<int> rarities;
    // The offset lifts jokers past the plain rarities in the sort and also names their own
    // pictures: a joker of rarity 2 becomes 12.
    for (const int joker : rule.jokersMaxRarity)
        rarities.push_back(joker + JOKER_SPRITE_OFFSET);
    rarities.insert(rarities.end(), rule.maxRarity.begin(), rule.maxRarity.end());
    std::ranges::sort(rarities);
    const std::size_t kept = rule.jokersMaxRarity.empty() ? MOST_SHOWN : MOST_SHOWN_WITH_JOKERS;
    // Trimming from the front drops the lowest numbers. With jokers {2} and rarities {5, 3, 4, 1}
    // the sorted list is 1, 3, 4, 5, 12; four are kept, so the 1 goes and 3, 4, 5, 12 remain.
    if (rarities.size() > kept)
        rarities.erase(rarities.begin(), rarities.end() - static_cast<std::ptrdiff_t>(kept));
    return rarities;
}

void TablePacksView::Describe(engine::ComponentDescription<TablePacksView>& description) {
    description.Required("_collectiblesPackContainers", &TablePacksView::_collectiblesPackContainers)
        .Field("_spritePrefix", &TablePacksView::_spritePrefix);
}

void TablePacksView::Init(TablePtr tableModel) {
    _tableModel = std::move(tableModel);
    Redraw();
}

void TablePacksView::OnEnabled() {
    Redraw();
}

void TablePacksView::Redraw() {
    // Without a table or a resolver there is no rule, and the whole node is hidden below.
    const auto rule = _tableModel && resolveTable ? resolveTable(*_tableModel) : std::nullopt;
    _hasPacks = rule && rule->hasPacks(true);
    GetNode()->SetActive(_hasPacks);
    if (!_hasPacks)
        return;
    const auto rarities = TablePackRarities(*rule);
    const auto& containers = _collectiblesPackContainers->Children();
    const std::size_t count = std::min(rarities.size(), containers.size());
    // Container k is laid out for k + 1 pictures, so three packs switch on container 2 and switch
    // off the others. A count of zero switches them all off.
    for (std::size_t k = 0; k < containers.size(); ++k)
        containers[k]->SetActive(count > 0 && k == count - 1);
    if (count == 0)
        return;
    const auto& slots = containers[count - 1]->Children();
    // The picture's name is the prefix and the number, as in "economy/goods/pack/12". A container
    // with too few slots, or a slot without an image, leaves those pictures out.
    for (std::size_t i = 0; i < count && i < slots.size(); ++i)
        if (auto image = slots[i]->GetComponent<engine::ui::Image>())
            image->SetSprite(fmt::format("{}/{}", _spritePrefix, rarities[i]));
}

void GameTypeRibbonView::Describe(engine::ComponentDescription<GameTypeRibbonView>& description) {
    using V = GameTypeRibbonView;
    description.Required("_ribbonImage", &V::_ribbonImage)
        .Field("_jokerIcon", &V::_jokerIcon)
        .Field("_gameTypeDarkenOverlay", &V::_gameTypeDarkenOverlay)
        .Required("_variantName", &V::_variantName)
        .Required("BasicBackground", &V::_basicBackground)
        .Required("JokerBackground", &V::_jokerBackground);
}

void GameTypeRibbonView::Initialize(ZuvivaGameVariant gameVariant, bool shouldEnableDarkOverlay, bool isJoker) {
    // The overlay and the joker icon are optional in the template, hence the test before each use;
    // the ribbon and the name are required.
    if (auto overlay = _gameTypeDarkenOverlay.Lock())
        overlay->SetActive(shouldEnableDarkOverlay);
    _ribbonImage->SetSprite(isJoker ? _jokerBackground : _basicBackground);
    if (auto icon = _jokerIcon.Lock())
        icon->SetActive(isJoker);
    _variantName->SetText(std::string(Helper::GetFormattedGameVariantName(gameVariant)));
}

} // namespace zuviva
