/*
 * Keeps one boneyard slot's picture, tint and tap in step with the panel that owns it.
 * BoneyardView creates the slot, gives it its index through Initialize, and later hides or tints
 * it; a tap travels back the other way as that index.
 */
#include "zuviva/screen/hud/boneyard/BoneyardTileElementView.h"

#include "engine/scene/Node.h"
#include "engine/ui/graphics/Image.h"
#include "zuviva/screen/hud/boneyard/BoneyardView.h"

namespace zuviva {

void BoneyardTileElementView::Describe(engine::ComponentDescription<BoneyardTileElementView>& description) {
    description.Required("_tileBackImage", &BoneyardTileElementView::_tileBackImage)
        .Field("_enabledTilesColor", &BoneyardTileElementView::_enabledTilesColor)
        .Field("_disabledTilesColor", &BoneyardTileElementView::_disabledTilesColor)
        .Action("OnClicked", &BoneyardTileElementView::OnClicked);
}

void BoneyardTileElementView::Initialize(engine::Ref<BoneyardView> boneyard, int index) {
    _boneyard = std::move(boneyard);
    Index = index;
}

void BoneyardTileElementView::ChangeTileIsTakenState(bool isDisplayed) {
    _tileBackImage->GetNode()->SetActive(isDisplayed);
}

// The picture's active flag is the only record of whether the slot is held, so hiding it for
// another reason would make the slot count as drawn.
bool BoneyardTileElementView::IsDisplayed() const {
    return _tileBackImage->GetNode()->ActiveSelf();
}

void BoneyardTileElementView::SetTileState(bool shouldEnableTile) {
    const auto& color = shouldEnableTile ? _enabledTilesColor : _disabledTilesColor;
    _tileBackImage->SetColor({color.r, color.g, color.b, color.a});
}

void BoneyardTileElementView::OnClicked() {
    // A slot not yet given its boneyard ignores the tap.
    if (_boneyard)
        _boneyard->OnTileSelected(Index);
}

} // namespace zuviva
