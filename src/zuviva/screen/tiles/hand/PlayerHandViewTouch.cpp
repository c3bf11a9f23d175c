// The hand's side of the pointer: which tile a touch meets, the drag of a tile handed on to its play, and the
// drawing that keeps a lifted tile over the HUD.
#include "zuviva/screen/tiles/hand/PlayerHandView.h"

#include "engine/render/Renderer.h"
#include "engine/render/camera/Ray.h"
#include "engine/scene/Node.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/Canvas.h"
#include "zuviva/screen/tiles/TilePlay.h"

#include <utility>
#include <vector>

namespace zuviva {

engine::Camera PlayerHandView::HandCamera() const {
    auto canvas = GetNode()->GetComponentInParent<engine::ui::Canvas>();
    return canvas ? canvas->ViewCamera(TargetSize()) : engine::Camera::Overlay(TargetSize());
}

glm::ivec2 PlayerHandView::TargetSize() const {
    return engine::Service<engine::ui::Ui>().ScreenSize();
}

engine::Ref<GameplayTileView> PlayerHandView::TileAt(glm::vec2 screenPoint, bool includeDisabled) const {
    const engine::Camera camera = HandCamera();
    const engine::Ray ray = camera.ScreenPointToRay(screenPoint, TargetSize());
    std::vector<engine::BoxCollider> colliders;
    std::vector<engine::Ref<GameplayTileView>> views;
    for (const auto& [key, view] : _tiles)
        if (view && (includeDisabled || view->ColliderEnabled()) && view->GetNode()->ActiveInHierarchy()) {
            colliders.push_back(view->Collider());
            views.push_back(view);
        }
    const auto hit = engine::Raycast(ray, colliders);
    return hit ? views.at(hit->index) : engine::Ref<GameplayTileView>{};
}

bool PlayerHandView::IsRaycastLocationValid(glm::vec2 screenPoint) const {
    // A grey tile still stands in the way of what lies behind it.
    return static_cast<bool>(TileAt(screenPoint, true));
}

void PlayerHandView::OnPointerClick(engine::ui::PointerData& data) {
    auto view = _inputLocked ? engine::Ref<GameplayTileView>{} : TileAt(data.position);
    if (!view) {
        if (onTapBesideTiles)
            onTapBesideTiles(data.position);
        return;
    }
    if (auto play = view->GetNode()->GetComponent<TilePlay>())
        play->OnPointerClick(data);
}

void PlayerHandView::OnBeginDrag(engine::ui::PointerData& data) {
    _dragged = {};
    if (_inputLocked)
        return;
    _dragged = TileAt(data.pressPosition);
    if (_dragged)
        if (auto play = _dragged->GetNode()->GetComponent<TilePlay>())
            play->OnBeginDrag(data);
}

void PlayerHandView::OnDrag(engine::ui::PointerData& data) {
    if (_dragged)
        if (auto play = _dragged->GetNode()->GetComponent<TilePlay>())
            play->OnDrag(data);
}

void PlayerHandView::OnEndDrag(engine::ui::PointerData& data) {
    auto dragged = std::exchange(_dragged, {});
    if (!dragged)
        return;
    auto play = dragged->GetNode()->GetComponent<TilePlay>();
    // A drop that no controller takes, as once the turn's time is up, has nothing to play out: the tile goes back
    // under the HUD at once and into its place.
    const bool passed = play && play->PassesDrop();
    if (play)
        play->OnEndDrag(data);
    if (!passed) {
        SettleLiftedTile();
        static_cast<void>(UpdateLayout());
    }
}

void PlayerHandView::SettleLiftedTile() {
    if (_lifted != _dragged)
        _lifted = {};
}

namespace {

/// Every active tile in the row but the lifted one, by index: a list of them every frame would allocate.
void DrawTilesUnder(const engine::Node& node, const GameplayTileView* lifted, engine::Renderer& renderer) {
    node.ForEachComponent<GameplayTileView>([&](const GameplayTileView& view) {
        if (&view != lifted)
            view.Draw(renderer);
    });
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        if (auto child = node.Child(i).Lock(); child && child->ActiveSelf())
            DrawTilesUnder(*child, lifted, renderer);
}

} // namespace

void PlayerHandView::Draw(engine::ui::DrawContext& context) {
    if (!_tilesParent)
        return;
    auto canvas = GetNode()->GetComponentInParent<engine::ui::Canvas>();
    const glm::ivec2 target = TargetSize();
    engine::Camera camera = HandCamera();
    camera.clear = engine::ClearFlags::Depth;
    context.renderer.Begin(camera, target);
    const GameplayTileView* lifted = _lifted.Lock().get();
    DrawTilesUnder(*_tilesParent, lifted, context.renderer);
    // The rest of the canvas goes on through its own camera.
    camera.clear = engine::ClearFlags::Nothing;
    context.renderer.Begin(camera, target);
}

void PlayerHandView::DrawDragged(engine::Renderer& renderer) const {
    if (!_lifted || !_lifted->GetNode()->ActiveInHierarchy())
        return;
    const glm::ivec2 target = TargetSize();
    engine::Camera camera = HandCamera();
    camera.clear = engine::ClearFlags::Depth;
    renderer.Begin(camera, target);
    _lifted->Draw(renderer);
    camera.clear = engine::ClearFlags::Nothing;
    renderer.Begin(camera, target);
}

void HandDragLayer::Describe(engine::ComponentDescription<HandDragLayer>& description) {
    DescribeGraphic(description);
    description.Required("_hand", &HandDragLayer::_hand);
}

void HandDragLayer::Draw(engine::ui::DrawContext& context) {
    if (_hand)
        _hand->DrawDragged(context.renderer);
}

} // namespace zuviva
