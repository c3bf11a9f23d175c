/*
 * Turns pointer events on a hand tile into movement of its node and reports to the play
 * controller. The start of a drag records the tile's screen depth and its offset from the pointer,
 * and the moves that follow rely on both.
 */
#include "zuviva/screen/tiles/TilePlay.h"

#include "engine/scene/Node.h"
#include "zuviva/screen/tiles/GameplayTileView.h"

namespace zuviva {

engine::Ref<GameplayTileView> TilePlay::TileView() const {
    return GetNode()->GetComponent<GameplayTileView>();
}

void TilePlay::Tell(void (IPlayTileController::*report)(std::shared_ptr<IHandTileView>)) {
    // Without a controller or a hand tile the report is dropped.
    if (_controller && _handTile)
        ((*_controller).*report)(_handTile);
}

bool TilePlay::ColliderOn() const {
    auto view = TileView();
    return view && view->ColliderEnabled();
}

void TilePlay::OnBeginDrag(engine::ui::PointerData& data) {
    if (!IsConnected() || !_environment.camera)
        return;
    auto view = TileView();
    if (_environment.onLiftAboveHud)
        _environment.onLiftAboveHud(view);
    const engine::Camera& camera = _environment.camera();
    const glm::ivec2 size = _environment.targetSize();
    const glm::vec3 position = GetNode()->WorldPosition();
    _screenPoint = camera.WorldToScreen(position, size);
    // Keeps the grip where the tile was caught: with the tile at x 5 and the pointer over x 4.5,
    // the offset is 0.5, and the tile stays that far from the pointer instead of jumping to it.
    _dragOffset = position - camera.ScreenToWorld({data.position, _screenPoint.z}, size);
    Tell(&IPlayTileController::OnTileDragBegin);
}

void TilePlay::OnDrag(engine::ui::PointerData& data) {
    if (!ColliderOn() || !IsConnected() || !_environment.camera)
        return;
    _cursorPoint = {data.position, _screenPoint.z};
    // The node moves before the report, so the controller sees the tile's new position.
    GetNode()->SetWorldPosition(_environment.camera().ScreenToWorld(_cursorPoint, _environment.targetSize()) +
                                _dragOffset);
    Tell(&IPlayTileController::OnTileDrag);
}

void TilePlay::OnEndDrag(engine::ui::PointerData& /*data*/) {
    if (PassesDrop() && _controller && _handTile)
        std::ignore = _controller->OnTileDragEnd(_handTile);
}

void TilePlay::OnPointerClick(engine::ui::PointerData& /*data*/) {
    Tell(&IPlayTileController::OnTileClicked);
}

} // namespace zuviva
