/*
 * Passes calls from the tile-play input on to a gameplay tile view, its animations and its node.
 * The tile last shown is kept beside the view, so its value can still be asked for once the view
 * has gone; the remaining calls go through the view and need it alive.
 */
#include "zuviva/screen/tiles/hand/HandTileView.h"

#include "common/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "zuviva/screen/tiles/GameplayTileView.h"
#include "zuviva/screen/tiles/TileAnimations.h"
#include "zuviva/screen/tiles/TilePlay.h"
#include "zuviva/screen/tiles/TileViewFactory.h"

namespace zuviva {
namespace {

// Stands in for an animation the tile lacks, so callers can await the result either way.
engine::Task<> Nothing() {
    co_return;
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
    std::ignore = _view->PlayRaiseTileTween();
}

// With a factory the details go through it; without one the view is initialised directly. The
// remembered tile is updated in both cases.
void HandTileView::ShowTile(const ZuvivaTile& tile) {
    _lastTile = tile;
    if (_factory)
        _factory->SetTileViewDetails(*_view, {.Tile = tile});
    else
        _view->Initialize({.Tile = tile});
}

// The old highlight goes first, so `NONE` simply leaves the tile unlit and a new side replaces the
// earlier one.
void HandTileView::SetPulsingHighlight(TileSide side) {
    _view->DisableHighlight();
    if (side != TileSide::NONE)
        _view->SetHighlight(side, true, HighlightType::White);
}

void HandTileView::PlayPipChangeAnimation(TileSide side) {
    if (auto animations = _view->Animations())
        animations->PlayPipChangeAnimation(side);
}

void HandTileView::PlayIdleAnimation() {
    if (auto animations = _view->Animations())
        animations->PlaySuperTileIdleAnimation();
}

engine::Task<> HandTileView::PlayDominoWinAnimation() {
    auto animations = _view->Animations();
    return animations ? animations->PlaySuperTileZuvivaWin() : Nothing();
}

engine::Task<> HandTileView::PlayPipsChangeToSpinnerAnimation() {
    auto animations = _view->Animations();
    return animations ? animations->PlaySuperTilePipsChangesSpinner() : Nothing();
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
