#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/events/PointerHandlers.h"
#include "ui/dragdrop/GestureRecognizer.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <glm/vec2.hpp>

namespace engine::ui {
class Canvas;
}

namespace zuviva {

class IDragAndDropInputHandler;

/// Turns raw input into the drag-and-drop controller's gestures. The base only names the operations: each
/// back-end gives them bodies. The handler is held weakly: a back-end that outlives it tells nobody.
class DragAndDropInputBehaviour : public engine::Component {
public:
    virtual void Init(std::weak_ptr<IDragAndDropInputHandler> handler,
                      const engine::Ref<engine::RectTransform>& bounds);
    virtual void UpdateGestureBounds();
    virtual void Enable();
    virtual void Disable();
    /// Forgets the handler if it is `handler`, so that nothing more reaches it.
    void Detach(const IDragAndDropInputHandler* handler);

    /// Where the mouse is, in screen pixels; the UI's last pointer unless set.
    std::function<glm::vec2()> mousePosition;

protected:
    void OnStart() override { UpdateGestureBounds(); }
    glm::vec2 MousePosition() const;
    std::shared_ptr<IDragAndDropInputHandler> Handler() const { return _handler.lock(); }
    void SetHandler(std::weak_ptr<IDragAndDropInputHandler> handler) { _handler = std::move(handler); }

private:
    std::weak_ptr<IDragAndDropInputHandler> _handler;
};

/// Drives the controller from a tap and a long-press recogniser: a press selects, a quick release taps, and a
/// held touch, or one that moves too far for a tap, drags until it lifts. Each frame the touch's move is told.
class DragAndDropInputGestures : public DragAndDropInputBehaviour {
public:
    static void Describe(engine::ComponentDescription<DragAndDropInputGestures>& description);

    void Init(std::weak_ptr<IDragAndDropInputHandler> handler,
              const engine::Ref<engine::RectTransform>& bounds) override;
    void UpdateGestureBounds() override;
    void Enable() override;
    void Disable() override;
    /// The bounds follow the screen a frame after it changed size.
    void OnScreenResize();
    std::optional<glm::vec2> GetTouchPosition() const;
    /// The tap recogniser, then the long-press one.
    std::vector<GestureRecognizer*> Gestures() const;

    /// Whether the device has a mouse; the app's answer unless set.
    std::function<bool()> mousePresent;
    /// Whether a touch at the point begins over another element of the UI, which takes it.
    std::function<bool(glm::vec2)> isPointerOverUi;
    /// Whether the back-end hands the UI's pointer to the gesture system each frame; off where something else
    /// feeds it.
    bool pumpFromPointer = true;

protected:
    void OnEnabled() override { Enable(); }
    void OnDisabled() override { Disable(); }
    void OnUpdate(float deltaSeconds) override;
    void OnDestroyed() override;

private:
    void OnTapStateChanged(GestureRecognizer& tap);
    void OnPressStateChanged(GestureRecognizer& press);
    bool CancelOverUi(GestureRecognizer& recognizer);
    bool PointerOverUi(glm::vec2 point) const;

    float _maxDurationForTapConsideration = 0.5F;
    float _maxDeltaMovementForTapConsideration = 1.0F;
    float _minDistanceForMoveConsideration = 0.001F;
    engine::Ref<engine::RectTransform> _bounds;
    std::unique_ptr<TapGestureRecognizer> _tapGesture;
    std::unique_ptr<LongPressGestureRecognizer> _pressGesture;
    std::optional<glm::vec2> _previousTouchPosition;
    std::map<const GestureRecognizer*, bool> _cancelledGestures;
};

/// Forwards the UI's pointer and drag events over its canvas, and the mouse's moves while the pointer is inside.
/// While something is dragged its canvas draws above its neighbours.
class DragAndDropInputPointerEvents : public DragAndDropInputBehaviour,
                                      public engine::ui::PointerEnterHandler,
                                      public engine::ui::PointerExitHandler,
                                      public engine::ui::PointerDownHandler,
                                      public engine::ui::PointerClickHandler,
                                      public engine::ui::DragHandler {
public:
    void Init(std::weak_ptr<IDragAndDropInputHandler> handler,
              const engine::Ref<engine::RectTransform>& bounds) override;
    void UpdateGestureBounds() override {}
    void Enable() override {}
    void Disable() override;
    void SetFocus(bool value);

    void OnPointerEnter(engine::ui::PointerData& data) override;
    void OnPointerExit(engine::ui::PointerData& data) override;
    void OnPointerDown(engine::ui::PointerData& data) override;
    void OnPointerClick(engine::ui::PointerData& data) override;
    void OnBeginDrag(engine::ui::PointerData& data) override;
    void OnDrag(engine::ui::PointerData& data) override;
    void OnEndDrag(engine::ui::PointerData& data) override;

protected:
    void OnCreated() override;
    void OnEnabled() override { _inside = false; }
    void OnUpdate(float deltaSeconds) override;

private:
    engine::Ref<engine::ui::Canvas> _canvas;
    bool _inside = false;
    glm::vec2 _prevMousePos{0};
};

} // namespace zuviva
