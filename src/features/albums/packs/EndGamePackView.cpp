/*
 * Shows a won pack on the results and hands its fading, enabling and start position to the shared
 * goods helpers. `SetModel` only stores the pack; the picture and badge change through
 * `SetPacksView` and `SetCardSpecial`.
 */
#include "features/albums/packs/EndGamePackView.h"

#include "economy/goods/PackModel.h"
#include "economy/goods/views/IGoodsView.h"
#include "engine/scene/Node.h"
#include "engine/ui/graphics/Image.h"

namespace zuviva {

void EndGamePackView::Describe(engine::ComponentDescription<EndGamePackView>& description) {
    using V = EndGamePackView;
    // `multi` is required because `SetPacksView` uses it unchecked; the badges may be absent.
    description.Required("multi", &V::multi)
        .Field("rarityMania", &V::rarityMania)
        .Field("jokerRush", &V::jokerRush)
        .Field("cardBoom", &V::cardBoom)
        .Field("aceBoost", &V::aceBoost)
        .Field("_spritePrefix", &V::_spritePrefix);
}

void EndGamePackView::SetPacksView(int rarity) {
    SetPackSprite(*multi, _spritePrefix, std::to_string(rarity));
}

// A joker pack that also has bonus cards shows only the joker badge. If the template lacks the
// chosen badge, no other takes its place.
void EndGamePackView::SetCardSpecial(const CollectiblesPackModel& packModel) {
    const engine::Ref<engine::Node>* shown = nullptr;
    if (packModel.IsJoker)
        shown = &jokerRush;
    else if (packModel.RarityManiaBonus > 0)
        shown = &rarityMania;
    else if (packModel.isAceBoost)
        shown = &aceBoost;
    else if (packModel.NumberOfBonusCards > 0)
        shown = &cardBoom;
    // Compares the addresses of the fields, so a null `shown` hides the badges altogether.
    for (const auto* badge : {&rarityMania, &jokerRush, &cardBoom, &aceBoost})
        if (*badge)
            (*badge)->SetActive(badge == shown);
}

void EndGamePackView::SetViewState(bool shouldEnable) {
    SetGoodsEnabledState(GetNode(), shouldEnable);
}

glm::vec3 EndGamePackView::GoodsTweenStartPosition() const {
    return GetNode()->WorldPosition();
}

void EndGamePackView::Fade(float duration) {
    FadeGoodView(GetNode(), duration);
}

} // namespace zuviva
