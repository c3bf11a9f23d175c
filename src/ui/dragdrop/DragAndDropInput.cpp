/*
 * Translates touches and pointer events into the calls of a drag-and-drop handler. One back-end
 * drives a tap and a long-press recogniser and turns their state changes into select, tap, drag
 * start and drag end; the other passes on the UI's pointer events. Both poll the position in
 * `OnUpdate` to report movement, which no state change announces. `Init` has to come first, as it
 * supplies the handler; without a living handler, events and updates reach nobody.
 */
#include "ui/dragdrop/DragAndDropInput.h"

#include "common/frame/Inputs.h"
#include "common/frame/Ticker.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/Canvas.h"
#include "ui/dragdrop/DragAndDropController.h"

#include <glm/geometric.hpp>
#include <stdexcept>

namespace zuviva {

namespace {

// Reached through the base versions of `Init`, `UpdateGestureBounds`, `Enable` and `Disable`:
// calling one that a back-end has not overridden throws `std::logic_error` with the operation's
// name in the message.
[[noreturn]] void NotImplemented(const char* operation) {
    throw std::logic_error(std::string("DragAndDropInputBehaviour::") + operation + " is not implemented");
}

} // namespace

void DragAndDropInputBehaviour::Init(std::weak_ptr<IDragAndDropInputHandler>,
                                     const engine::Ref<engine::RectTransform>&) {
    NotImplemented("Init");
}
void DragAndDropInputBehaviour::UpdateGestureBounds() {
    NotImplemented("UpdateGestureBounds");
}
void DragAndDropInputBehaviour::Enable() {
    NotImplemented("Enable");
}
void DragAndDropInputBehaviour::Disable() {
    NotImplemented("Disable");
}

// Clears the handler only if it is the given one, so a controller being destroyed does not cut off
// another that has taken over this input.
void DragAndDropInputBehaviour::Detach(const IDragAndDropInputHandler* handler) {
    if (_handler.lock().get() == handler)
        _handler.reset();
}

// A `mousePosition` function, when set, takes precedence over the UI's last pointer.
glm::vec2 DragAndDropInputBehaviour::MousePosition() const {
    if (mousePosition)
        return mousePosition();
    return engine::Service<engine::ui::Ui>().Events().LastPointer().position;
}

void DragAndDropInputGestures::Describe(engine::ComponentDescription<DragAndDropInputGestures>& description) {
    description.Field("_maxDurationForTapConsideration", &DragAndDropInputGestures::_maxDurationForTapConsideration)
        .Field("_maxDeltaMovementForTapConsideration", &DragAndDropInputGestures::_maxDeltaMovementForTapConsideration)
        .Field("_minDistanceForMoveConsideration", &DragAndDropInputGestures::_minDistanceForMoveConsideration);
}

// Empty before `Init`, which lets the loops over it run at any time without a check. The tap comes
// first, so its location is preferred when both are recognised.
std::vector<GestureRecognizer*> DragAndDropInputGestures::Gestures() const {
    std::vector<GestureRecognizer*> gestures;
    if (_tapGesture)
        gestures.push_back(_tapGesture.get());
    if (_pressGesture)
        gestures.push_back(_pressGesture.get());
    return gestures;
}

void DragAndDropInputGestures::Init(std::weak_ptr<IDragAndDropInputHandler> handler,
                                    const engine::Ref<engine::RectTransform>& bounds) {
    SetHandler(std::move(handler));
    _bounds = bounds;
    // A second Init replaces the recognisers: the gesture system must not keep the ones about to go.
    for (auto* gesture : Gestures())
        GestureSystem::Instance().Unregister(*gesture);
    _tapGesture = std::make_unique<TapGestureRecognizer>();
    _tapGesture->maxDurationForTapConsideration = _maxDurationForTapConsideration;
    _tapGesture->maxDeltaMovementForTapConsideration = _maxDeltaMovementForTapConsideration;
    _pressGesture = std::make_unique<LongPressGestureRecognizer>();
    // The press begins to count as a drag at the duration where a touch stops counting as a tap,
    // so the two limits meet without a gap.
    _pressGesture->minimumPressDuration = _maxDurationForTapConsideration;
    // Set high so that a finger moving while it is held does not fail the press, which the tap
    // handler may still have to turn into a drag.
    _pressGesture->allowableMovement = 10000.0F;
    _pressGesture->requiredTouches = 1;
    // The callbacks capture `this`. The recognisers belong to this component and are unregistered
    // in `OnDestroyed`, so the gesture system does not go on driving them afterwards.
    _tapGesture->gestureStateChangedEvent = [this](GestureRecognizer& tap) { OnTapStateChanged(tap); };
    _pressGesture->gestureStateChangedEvent = [this](GestureRecognizer& press) { OnPressStateChanged(press); };
    // The keys are addresses of recognisers, and those of the replaced ones mean nothing any more.
    _cancelledGestures.clear();
    for (auto* gesture : Gestures()) {
        GestureSystem::Instance().Register(*gesture);
        // The recognisers stay off until `Enable` is called.
        gesture->enabled = false;
        _cancelledGestures[gesture] = false;
    }
}

void DragAndDropInputGestures::OnDestroyed() {
    for (auto* gesture : Gestures())
        GestureSystem::Instance().Unregister(*gesture);
    DragAndDropInputBehaviour::OnDestroyed();
}

// Does nothing before `Init`. The previous position is read anew so that the first movement is not
// measured from where the pointer was before the input was switched off. The tap limits are copied
// again to pick up values changed since `Init`.
void DragAndDropInputGestures::Enable() {
    if (!_tapGesture)
        return;
    _previousTouchPosition = GetTouchPosition();
    UpdateGestureBounds();
    _tapGesture->maxDurationForTapConsideration = _maxDurationForTapConsideration;
    _tapGesture->maxDeltaMovementForTapConsideration = _maxDeltaMovementForTapConsideration;
    for (auto* gesture : Gestures())
        gesture->enabled = true;
}

void DragAndDropInputGestures::Disable() {
    for (auto* gesture : Gestures())
        gesture->enabled = false;
}

// When the bounds are gone the recognisers keep their last frame.
void DragAndDropInputGestures::UpdateGestureBounds() {
    auto bounds = _bounds.Lock();
    if (!bounds)
        return;
    const engine::Rect frame = GestureTools::ToGestureRect(*bounds);
    for (auto* gesture : Gestures())
        gesture->boundaryFrame = frame;
}

// The measuring is handed to `Mono::OnEnterFrame` instead of being done here, so the callback
// holds a reference and locks it in case the component is gone by the time it runs.
void DragAndDropInputGestures::OnScreenResize() {
    Mono::OnEnterFrame([self = engine::Ref<DragAndDropInputGestures>::From(*this)] {
        if (auto gestures = self.Lock())
            gestures->UpdateGestureBounds();
    });
}

// A recognised gesture wins over the mouse. With neither there is no position, which is the normal
// case for a touch screen nobody touches.
std::optional<glm::vec2> DragAndDropInputGestures::GetTouchPosition() const {
    for (auto* gesture : Gestures())
        if (GestureTools::IsRecognized(*gesture))
            return gesture->location();
    if (mousePresent ? mousePresent() : Inputs::mousePresent())
        return MousePosition();
    return std::nullopt;
}

void DragAndDropInputGestures::OnUpdate(float) {
    // The local pointer keeps the handler alive through the whole update, including the gesture
    // callbacks.
    auto handler = Handler();
    if (!handler)
        return;
    if (pumpFromPointer) {
        // The recognisers are fed before the position is read, so the movement below uses the
        // gestures as they stand in this frame.
        const auto& events = engine::Service<engine::ui::Ui>().Events();
        GestureSystem::Instance().Pump(engine::Time::FrameCount(), events.IsPressed(), events.LastPointer().position,
                                       engine::Time::DeltaTime().count());
    }
    const auto current = GetTouchPosition();
    if (!current) {
        engine::LogError("{} InputUpdate{}", engine::Time::FrameCount(), "False");
        return;
    }
    // Without an earlier position the movement is zero instead of a jump from the origin.
    const glm::vec2 previous = _previousTouchPosition.value_or(*current);
    // As the recognisers report it: a finger moving right gives a negative x.
    const glm::vec2 delta = previous - *current;
    // The limit is compared with the squared length: for a limit of 25 a step of (3, 4) gives 25
    // and is reported, one of (3, 3) gives 18 and is not. A limit of 0 reports every frame, even a
    // resting finger, which lets a dragged element go on catching up.
    if (glm::dot(delta, delta) >= _minDistanceForMoveConsideration)
        handler->OnMoveGesture(*current, delta);
    _previousTouchPosition = current;
}

// One hit outside the board is enough, even if others are on it. Each hit is followed up through
// its parents until the node of the bounds is found. No hits means false; with the bounds gone,
// any hit counts as foreign UI.
bool DragAndDropInputGestures::PointerOverUi(glm::vec2 point) const {
    if (isPointerOverUi)
        return isPointerOverUi(point);
    // The board's own elements are where the touch is meant to land; anything else of the UI takes it.
    auto bounds = _bounds.Lock();
    for (const auto& hit : engine::Service<engine::ui::Ui>().Events().Raycast(point)) {
        bool onBoard = false;
        for (auto node = hit.node.Lock(); node && bounds && !onBoard; node = node->Parent().Lock())
            onBoard = node == bounds->GetNode().Lock();
        if (!onBoard)
            return true;
    }
    return false;
}

bool DragAndDropInputGestures::CancelOverUi(GestureRecognizer& recognizer) {
    if (!PointerOverUi(recognizer.location()))
        return false;
    // The mark is set before the recogniser is failed, so that the FailedOrEnded handling finds it
    // and neither starts nor completes a drag.
    _cancelledGestures[&recognizer] = true;
    GestureTools::Fail(recognizer);
    return true;
}

void DragAndDropInputGestures::OnTapStateChanged(GestureRecognizer& tap) {
    auto handler = Handler();
    switch (tap.state()) {
    case GestureState::Recognized:
        // Once the press has been recognised the touch is a drag, and no tap is reported for it.
        if (handler && !GestureTools::IsRecognized(*_pressGesture))
            handler->OnTapGesture(tap.location());
        break;
    case GestureState::FailedOrEnded:
        // The mark is used up here, so it silences one failure and the next touch starts afresh.
        if (_cancelledGestures[&tap]) {
            _cancelledGestures[&tap] = false;
        } else if (_pressGesture->state() == GestureState::Began) {
            // Moving too far for a tap before the press time turns the touch into a drag at once.
            _pressGesture->SetState(GestureState::RecognizedAndStillRecognizing);
        }
        break;
    case GestureState::Began:
        // The check over the UI runs even without a handler; a touch that lands on foreign UI
        // selects nothing.
        if (!CancelOverUi(tap) && handler)
            handler->OnSelectGesture(tap.location());
        break;
    default:
        break;
    }
}

void DragAndDropInputGestures::OnPressStateChanged(GestureRecognizer& press) {
    auto handler = Handler();
    switch (press.state()) {
    case GestureState::RecognizedAndStillRecognizing:
        // A tap recognised together with the press is only logged; the drag starts all the same.
        for (auto* other : Gestures())
            if (other != &press && GestureTools::IsRecognized(*other))
                engine::LogError("gesture:{} is in {} state while {} is {}", other->TypeName(),
                                 GestureStateName(other->state()), press.TypeName(), GestureStateName(press.state()));
        if (handler)
            handler->OnDragGestureStart(press.location());
        break;
    case GestureState::FailedOrEnded:
        // This also reports the end of a press that never became a drag. The controller ignores
        // it, because its state is then not Dragging.
        if (_cancelledGestures[&press])
            _cancelledGestures[&press] = false;
        else if (handler)
            handler->OnDragGestureComplete();
        break;
    case GestureState::Began:
        CancelOverUi(press);
        break;
    default:
        break;
    }
}

void DragAndDropInputPointerEvents::OnCreated() {
    _canvas = GetNode()->GetComponent<engine::ui::Canvas>();
}

// The bounds are not needed here: the enter and exit events tell whether the pointer is inside.
void DragAndDropInputPointerEvents::Init(std::weak_ptr<IDragAndDropInputHandler> handler,
                                         const engine::Ref<engine::RectTransform>&) {
    SetHandler(std::move(handler));
}

// Gives up the canvas sorting but does not stop the events. They still reach the handler, and a
// disabled controller ignores them by its state.
void DragAndDropInputPointerEvents::Disable() {
    SetFocus(false);
}

void DragAndDropInputPointerEvents::SetFocus(bool value) {
    if (auto canvas = _canvas.Lock())
        canvas->SetOverrideSorting(value);
}

void DragAndDropInputPointerEvents::OnPointerEnter(engine::ui::PointerData&) {
    _inside = true;
    // Makes the first movement after entering start from the entry point, not from where the
    // pointer last left.
    _prevMousePos = MousePosition();
}

void DragAndDropInputPointerEvents::OnPointerExit(engine::ui::PointerData&) {
    _inside = false;
}

void DragAndDropInputPointerEvents::OnPointerDown(engine::ui::PointerData& data) {
    if (auto handler = Handler())
        handler->OnSelectGesture(data.position);
}

void DragAndDropInputPointerEvents::OnPointerClick(engine::ui::PointerData& data) {
    if (auto handler = Handler())
        handler->OnTapGesture(data.position);
}

void DragAndDropInputPointerEvents::OnBeginDrag(engine::ui::PointerData& data) {
    // The press position is used because the pointer may have moved off the grabbed area by the
    // time the drag is recognised.
    if (auto handler = Handler())
        handler->OnDragGestureStart(data.pressPosition);
}

// The controller does nothing with this call; its dragged element follows the moves sent from
// `OnUpdate`.
void DragAndDropInputPointerEvents::OnDrag(engine::ui::PointerData& data) {
    if (auto handler = Handler())
        handler->OnDragGesture(data.position, data.delta);
}

void DragAndDropInputPointerEvents::OnEndDrag(engine::ui::PointerData&) {
    if (auto handler = Handler())
        handler->OnDragGestureComplete();
}

void DragAndDropInputPointerEvents::OnUpdate(float) {
    auto handler = Handler();
    if (!handler)
        return;
    // Done before the check for the pointer being inside, so the sorting is also given back when a
    // drag ends outside.
    SetFocus(handler->isDragging());
    if (!_inside)
        return;
    const glm::vec2 position = MousePosition();
    // Here a pointer moving right gives a positive x, the opposite sign to the gesture back-end.
    // The controller uses the position alone, so both work with it.
    const glm::vec2 delta = position - _prevMousePos;
    _prevMousePos = position;
    // Sent on every frame inside, even for a zero movement, so the eased drag keeps closing in on
    // a resting pointer.
    handler->OnMoveGesture(position, delta);
}

} // namespace zuviva
