#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"

#include <functional>
#include <memory>

#include <glm/vec3.hpp>

namespace zuviva {

class GameplayTileView;

/// What the play of a hand tile reports to whoever decides the move: the regular play or the joker's.
class IPlayTileController {
public:
    virtual ~IPlayTileController() = default;
    virtual void OnTileDragBegin(const engine::Ref<GameplayTileView>& tileView) = 0;
    virtual void OnTileDrag(const engine::Ref<GameplayTileView>& tileView) = 0;
    virtual void OnTileDragEnd(const engine::Ref<GameplayTileView>& tileView) = 0;
    virtual void OnTileClicked(const engine::Ref<GameplayTileView>& tileView) = 0;
};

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

    void SetController(std::shared_ptr<IPlayTileController> controller) { _controller = std::move(controller); }
    void SetEnvironment(Environment environment) { _environment = std::move(environment); }

    void OnBeginDrag(engine::ui::PointerData& data) override;
    void OnDrag(engine::ui::PointerData& data) override;
    void OnEndDrag(engine::ui::PointerData& data) override;
    void OnPointerClick(engine::ui::PointerData& data) override;

private:
    engine::Ref<GameplayTileView> TileView() const;
    bool IsConnected() const { return !_environment.isConnected || _environment.isConnected(); }
    bool ColliderOn() const;

    std::shared_ptr<IPlayTileController> _controller;
    Environment _environment;
    glm::vec3 _screenPoint{0};
    glm::vec3 _dragOffset{0};
    glm::vec3 _cursorPoint{0};
};

} // namespace zuviva
