#pragma once

#include "engine/render/camera/Camera.h"
#include "engine/scene/Component.h"
#include "engine/ui/events/PointerHandlers.h"
#include "zuviva/match/input/PlayTileController.h"

#include <functional>
#include <memory>

#include <glm/vec3.hpp>

namespace zuviva {

class GameplayTileView;

/// Lets the player drag a hand tile over the table and tap it. The tile follows the pointer at the depth it had,
/// drawn above the HUD while it moves; what a drop or a tap means is the controller's to decide.
class TilePlay final : public engine::Component,
                       public engine::ui::DragHandler,
                       public engine::ui::PointerClickHandler {
public:
    struct Environment {
        /// The camera that draws the hand, and the size of its target.
        std::function<const engine::Camera&()> camera;
        std::function<glm::ivec2()> targetSize;
        std::function<bool()> isConnected;
        /// Lifts the tile above the HUD for the drag; the controller's drop and return put it back.
        std::function<void(const engine::Ref<GameplayTileView>&)> onLiftAboveHud;
    };

    void SetController(engine::Ref<IPlayTileController> controller) { _controller = std::move(controller); }
    /// What the controller is told about: the tile as the hand's input sees it.
    void SetHandTile(std::shared_ptr<IHandTileView> handTile) { _handTile = std::move(handTile); }
    const std::shared_ptr<IHandTileView>& HandTile() const { return _handTile; }
    void SetEnvironment(Environment environment) { _environment = std::move(environment); }

    void OnBeginDrag(engine::ui::PointerData& data) override;
    void OnDrag(engine::ui::PointerData& data) override;
    void OnEndDrag(engine::ui::PointerData& data) override;
    void OnPointerClick(engine::ui::PointerData& data) override;
    /// Whether the end of a drag goes to the controller now: not for a tile switched off, nor while disconnected.
    bool PassesDrop() const { return ColliderOn() && IsConnected(); }

private:
    engine::Ref<GameplayTileView> TileView() const;
    void Tell(void (IPlayTileController::*report)(std::shared_ptr<IHandTileView>));
    bool IsConnected() const { return !_environment.isConnected || _environment.isConnected(); }
    bool ColliderOn() const;

    engine::Ref<IPlayTileController> _controller;
    std::shared_ptr<IHandTileView> _handTile;
    Environment _environment;
    glm::vec3 _screenPoint{0};
    glm::vec3 _dragOffset{0};
    glm::vec3 _cursorPoint{0};
};

} // namespace zuviva
