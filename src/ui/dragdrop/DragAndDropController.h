#pragma once

#include "engine/anim/tween/Ease.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldLists.h"
#include "engine/scene/RectTransform.h"
#include "ui/dragdrop/DragAndDropArea.h"

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace zuviva {

class DragAndDropInputBehaviour;

/// What an input back-end tells the drag-and-drop controller. Points and deltas are in screen pixels.
class IDragAndDropInputHandler {
public:
    virtual ~IDragAndDropInputHandler() = default;
    virtual void OnSelectGesture(glm::vec2 point) = 0;
    virtual void OnDragGestureStart(glm::vec2 point) = 0;
    virtual void OnTapGesture(glm::vec2 point) = 0;
    virtual void OnMoveGesture(glm::vec2 point, glm::vec2 delta) = 0;
    virtual void OnDragGesture(glm::vec2 point, glm::vec2 delta) = 0;
    virtual void OnDragGestureComplete() = 0;
    virtual bool isDragging() const = 0;
};

/// Lifts the top element of an area under the finger, lets it follow inside the bounds, and drops it into the next
/// free slot of the area it is let go over, or sends it back to its own area. It reports taps, presses and hovering
/// on the areas, moves elements between areas on its own, and undoes the last four drops.
class DragAndDropController : public engine::Component, public IDragAndDropInputHandler {
public:
    enum class State { Disabled = 0, Possible = 1, Dragging = 2, DropRejected = 3, DropAccepted = 4 };
    static constexpr std::size_t MAX_UNDO = 4;

    static void Describe(engine::ComponentDescription<DragAndDropController>& description);

    /// The new state and the one before it.
    std::function<void(State, State)> onStateChange;

    bool isDragging() const override { return _state == State::Dragging; }
    bool isInteractable() const { return _state != State::Disabled; }
    const engine::Ref<engine::RectTransform>& dragLayer() const { return _dragLayer; }
    State currentState() const { return _state; }
    using UndoEntry = std::pair<engine::Ref<DragAndDropArea>, engine::Ref<DragAndDropArea>>;
    /// The recorded drops, newest first: source and target. An area removed from the controller leaves it.
    const std::deque<UndoEntry>& undoList() const { return _undo; }

    void Enable();
    void Disable();
    /// On: enables a disabled controller. Off: lands or puts back an element in flight, then disables.
    void ToggleState(bool value);
    void SetAreas(const std::vector<engine::Ref<DragAndDropArea>>& areas);
    void AddArea(const engine::Ref<DragAndDropArea>& area);
    void RemoveArea(const engine::Ref<DragAndDropArea>& area);
    const std::vector<engine::Ref<DragAndDropArea>>& GetAreas() const { return _areas; }
    /// Moves the top element of `from` into `to` without the user; it records no undo.
    void DragAndDrop(DragAndDropArea& from, DragAndDropArea& to, std::function<void()> callback = {});
    /// Gives the newest recorded drop's element back to its source; a drop whose area is gone is passed over.
    void Undo();
    std::string ToString() const;

    void OnSelectGesture(glm::vec2 point) override;
    void OnDragGestureStart(glm::vec2 point) override;
    void OnTapGesture(glm::vec2 point) override;
    void OnMoveGesture(glm::vec2 point, glm::vec2 delta) override;
    void OnDragGesture(glm::vec2, glm::vec2) override {}
    void OnDragGestureComplete() override;

    bool animateLayout = true;
    float layoutDuration = 0.2F;
    engine::Ease layoutEase = engine::Ease::InOutSine;
    /// Whether the device has a mouse, so that areas light up under a pointer that presses nothing.
    std::function<bool()> mousePresent;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void SetState(State state);
    void SetInput();
    void Trace(const char* text) const;
    /// Of the registered areas that `takes` accepts, the one drawn last, or the first registered among equals.
    DragAndDropArea* Topmost(const std::function<bool(DragAndDropArea&)>& takes) const;
    DragAndDropArea* DragAreaAt(glm::vec2 point) const;
    DragAndDropArea* DropAreaAt(glm::vec2 point, const DragAndDropArea* source,
                                const DragAndDropArea::Element& element);
    void Drag(const engine::Ref<engine::RectTransform>& element, glm::vec2 point);
    void Drop(DragAndDropArea& to, const DragAndDropArea::Element& element);
    void TweenTo(const engine::Ref<engine::RectTransform>& element, glm::vec2 screenPoint, bool relative,
                 std::function<void()> done);
    void SetHover(DragAndDropArea* candidate);
    void DetachInputs();
    glm::vec2 ToParentSpace(const engine::RectTransform& element, glm::vec2 screenPoint) const;

    engine::Ref<engine::RectTransform> _dragLayer;
    engine::Ref<engine::RectTransform> _bounds;
    std::vector<engine::Ref<DragAndDropArea>> _areas;
    engine::Ref<DragAndDropInputBehaviour> _input;
    std::vector<engine::Ref<DragAndDropInputBehaviour>> _inputBackends;
    float _dragSpeed = 20;
    bool _determineDropByInteresction = false;
    float _minIntersection = 0;
    float _duration = 0.2F;
    float _minDuration = 0.08F;
    float _maxDistance = 10;
    bool _relativeDuration = false;
    engine::Ease _ease = engine::Ease::InOutSine;
    bool _debugMode = false;
    State _state = State::Disabled;
    engine::Ref<engine::RectTransform> _currentTarget;
    engine::Ref<DragAndDropArea> _currentArea;
    engine::Ref<DragAndDropArea> _currentHoverArea;
    /// The element of a move the controller makes on its own, while it flies.
    engine::Ref<engine::RectTransform> _autoMoved;
    std::deque<UndoEntry> _undo;
};

const char* StateName(DragAndDropController::State state);

} // namespace zuviva
