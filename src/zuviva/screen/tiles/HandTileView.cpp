/*
 * Adapts a gameplay tile view to the hand's input: queries, highlights and the collider switch are
 * passed to the view, while the pulses and the idle swell are scale tweens run directly on the
 * view's node. A new tile is shown through the factory when one was given, otherwise by
 * initializing the view itself. The last tile shown is remembered so that the tile can still be
 * asked for without a view; the other calls need the view to be there.
 */
#include "zuviva/screen/tiles/HandTileView.h"

#include "common/Engine.h"
#include "engine/anim/Tweens.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "zuviva/screen/tiles/GameplayTileView.h"
#include "zuviva/screen/tiles/TilePlay.h"
#include "zuviva/screen/tiles/TileViewFactory.h"

namespace zuviva {
namespace {

/// A swell and back, the tile's answer to a change of its pips.
engine::Tween Pulse(const engine::Ref<engine::Node>& node, float size, float seconds) {
    // Two yoyo loops are one leg out and one back, so each leg gets half the time: 0.3 seconds
    // becomes 0.15 up and 0.15 down, ending at the scale it began with.
    auto tween = engine::Tweens::Scale(node, size, engine::Seconds(seconds / 2));
    tween.SetEase(engine::Ease::OutQuad).SetLoops(2, engine::LoopType::Yoyo);
    return tween;
}

} // namespace

HandTileView::HandTileView(engine::Ref<GameplayTileView> view, std::shared_ptr<const TileViewFactory> factory)
    : _view(std::move(view)), _factory(std::move(factory)) {
    if (_view)
        _lastTile = _view->Tile();
}

const ZuvivaTile& HandTileView::Tile() const {
    return _view ? _view->Tile() : _lastTile;
}

glm::vec3 HandTileView::WorldPosition() const {
    return _view->GetNode()->WorldPosition();
}

void HandTileView::SetColliderEnabled(bool enabled) {
    _view->SetColliderEnabled(enabled);
}

void HandTileView::PlayRaiseTileTween() {
    // The task is dropped, so a caller cannot wait for the lift to end.
    std::ignore = _view->PlayRaiseTileTween();
}

void HandTileView::ShowTile(const ZuvivaTile& tile) {
    _lastTile = tile;
    // `EnableMark` stays false here, so a tile shown this way asks for no mark.
    if (_factory)
        _factory->SetTileViewDetails(*_view, {.Tile = tile});
    else
        _view->Initialize({.Tile = tile});
}

void HandTileView::SetPulsingHighlight(TileSide side) {
    // Clearing first keeps the old end from staying lit when the choice moves from head to tail;
    // `NONE` stops after the clearing.
    _view->DisableHighlight();
    if (side != TileSide::NONE)
        _view->SetHighlight(side, true, HighlightType::White);
}

void HandTileView::PlayPipChangeAnimation(TileSide /*side*/) {
    Pulse(_view->GetNode(), 1.12F, 0.3F);
}

void HandTileView::PlayIdleAnimation() {
    auto tween = engine::Tweens::Scale(_view->GetNode(), 1.04F, engine::Seconds(0.6));
    // Four loops make two full swells, 2.4 seconds in all; an odd count would leave the tile
    // enlarged.
    tween.SetEase(engine::Ease::InOutSine).SetLoops(4, engine::LoopType::Yoyo);
}

engine::Task<> HandTileView::PlayDominoWinAnimation() {
    return Pulse(_view->GetNode(), 1.3F, 0.6F).AsTask();
}

engine::Task<> HandTileView::PlayPipsChangeToSpinnerAnimation() {
    return Pulse(_view->GetNode(), 1.2F, 0.5F).AsTask();
}

void HandTileView::RemoveTilePlayInput() {
    auto play = _view->GetNode()->GetComponent<TilePlay>();
    if (!play) {
        LogError("TryDestroyTilePlayComponent was called but TilePlay component could not be found.");
        return;
    }
    play->Destroy();
}

} // namespace zuviva
