/*
 * Runs a drag from press to landing as a small state machine: gestures take effect in Possible or
 * Dragging, and while an element flies the state is DropAccepted, which refuses new drags, moves
 * and undos. An input back-end calls the gesture methods. These find an area, take its last
 * element onto the drag layer and, on release, tween it to the next slot of the target, where
 * `Drop` hands it over and records the pair of areas. `DragAndDrop` makes a similar flight without
 * a gesture. Areas and elements are kept as references that are locked again when needed, because
 * they may go between two calls or during a flight.
 */
#include "ui/dragdrop/DragAndDropController.h"

#include "common/frame/Inputs.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "ui/dragdrop/DragAndDropInput.h"
#include "ui/geometry/RectExtensions.h"
#include "ui/geometry/RectTransformExtensions.h"

#include <algorithm>

namespace zuviva {

using State = DragAndDropController::State;

// The switch has no default, and a value outside the enum falls through to the empty string. The
// results are string literals, so the pointer stays valid for any caller that keeps it.
const char* StateName(State state) {
    switch (state) {
    case State::Disabled:
        return "Disabled";
    case State::Possible:
        return "Possible";
    case State::Dragging:
        return "Dragging";
    case State::DropRejected:
        return "DropRejected";
    case State::DropAccepted:
        return "DropAccepted";
    }
    return "";
}

// The strings are the names the fields are registered under, odd spelling included. They are
// separate from the member names, so renaming a member does not rename its entry.
void DragAndDropController::Describe(engine::ComponentDescription<DragAndDropController>& description) {
    description.Required("_dragLayer", &DragAndDropController::_dragLayer)
        .Required("_bounds", &DragAndDropController::_bounds)
        .Field("_areas", &DragAndDropController::_areas)
        .Required("_input", &DragAndDropController::_input)
        .Field("_inputBackends", &DragAndDropController::_inputBackends)
        .Field("_dragSpeed", &DragAndDropController::_dragSpeed)
        .Field("_determineDropByInteresction", &DragAndDropController::_determineDropByInteresction)
        .Field("_minIntersection", &DragAndDropController::_minIntersection)
        .Field("_duration", &DragAndDropController::_duration)
        .Field("_minDuration", &DragAndDropController::_minDuration)
        .Field("_maxDistance", &DragAndDropController::_maxDistance)
        .Field("_relativeDuration", &DragAndDropController::_relativeDuration)
        .Field("_ease", &DragAndDropController::_ease)
        .Field("animateLayout", &DragAndDropController::animateLayout)
        .Field("layoutDuration", &DragAndDropController::layoutDuration)
        .Field("layoutEase", &DragAndDropController::layoutEase)
        .Field("_debugMode", &DragAndDropController::_debugMode);
}

void DragAndDropController::OnCreated() {
    // The areas named in the scene are registered as `AddArea` would.
    for (const auto& area : _areas)
        if (auto registered = area.Lock())
            registered->controller = this;
    // `_state` starts as Disabled, so this is a real change and `onStateChange`, if already set,
    // hears it before the input has been given its handler.
    SetState(State::Possible);
    SetInput();
}

// An area is released only if it still points at this controller, so one that another controller
// has since registered keeps its new owner.
void DragAndDropController::OnDestroyed() {
    // Areas that outlive the controller lay themselves out without it, and its inputs tell nobody.
    for (const auto& area : _areas)
        if (auto registered = area.Lock(); registered && registered->controller == this)
            registered->controller = nullptr;
    DetachInputs();
    Component::OnDestroyed();
}

void DragAndDropController::DetachInputs() {
    if (auto input = _input.Lock())
        input->Detach(this);
    for (const auto& backend : _inputBackends)
        if (auto other = backend.Lock())
            other->Detach(this);
}

// The shared pointer is an aliasing one: it shares ownership with the component but points at its
// handler interface. `Init` takes it as a weak pointer, so the input does not keep the controller
// alive. Of the listed back-ends the chosen one's node is made active and the others inactive;
// with no `_input`, all the listed ones go inactive.
void DragAndDropController::SetInput() {
    auto input = _input.Lock();
    if (input)
        input->Init(std::shared_ptr<IDragAndDropInputHandler>(SharedFromThis(), this), _bounds);
    for (const auto& backend : _inputBackends)
        if (auto other = backend.Lock())
            other->GetNode()->SetActive(other == input);
}

// The new state is stored before the callback runs, so a listener that reads `currentState` sees
// the new value. Setting the state it already has calls nobody.
void DragAndDropController::SetState(State state) {
    const State previous = _state;
    _state = state;
    if (previous != state && onStateChange)
        onStateChange(state, previous);
}

// The text and the state name are joined without a separator, which is why callers end the text
// with a space.
void DragAndDropController::Trace(const char* text) const {
    if (_debugMode)
        engine::LogInfo("{} {}{}", engine::Time::FrameCount(), text, StateName(_state));
}

// An expired or empty reference shows up as an empty name, so this can be called in any state.
std::string DragAndDropController::ToString() const {
    auto name = [](const engine::Component* component) {
        return component ? component->GetNode()->Name() : std::string();
    };
    return std::string("state:") + StateName(_state) + " target:" + name(_currentTarget.Lock().get()) +
           " area:" + name(_currentArea.Lock().get()) + " hover:" + name(_currentHoverArea.Lock().get());
}

void DragAndDropController::Enable() {
    SetState(State::Possible);
    if (auto input = _input.Lock())
        input->Enable();
}

// Clears the hover without raising `onExitArea` and leaves a held element where it is;
// `ToggleState` deals with such an element before it comes here.
void DragAndDropController::Disable() {
    SetState(State::Disabled);
    if (auto input = _input.Lock())
        input->Disable();
    _currentHoverArea = nullptr;
    _currentArea = nullptr;
}

// Switching on does nothing unless the state is Disabled, so a running drag is not reset to
// Possible. Switching off has to settle the element first: a held one returns to the area it was
// taken from, a flying one has its tween completed.
void DragAndDropController::ToggleState(bool value) {
    if (value) {
        if (_state == State::Disabled)
            Enable();
        return;
    }
    if (_state == State::Disabled)
        return;
    if (auto area = _currentArea.Lock(); area && (_state == State::Dragging || _state == State::DropRejected))
        area->PutElement(_currentTarget, nullptr);
    else if (_state == State::DropAccepted)
        // A drop or a move of the controller's own lands at once, and only then is the controller switched off.
        for (const auto& flying : {_currentTarget, _autoMoved})
            if (auto target = flying.Lock())
                engine::Tweens::Complete(*target->GetNode().Lock());
    // Comes last because the completion callbacks of the tweens set the state themselves, to
    // Possible or to the one before the move; disabling earlier would be overwritten by them.
    Disable();
}

// The old areas are released before the new ones are added, so an area in both lists ends up
// pointing at this controller again.
void DragAndDropController::SetAreas(const std::vector<engine::Ref<DragAndDropArea>>& areas) {
    for (const auto& area : _areas)
        if (auto registered = area.Lock())
            registered->controller = nullptr;
    _areas.clear();
    for (const auto& area : areas)
        AddArea(area);
}

void DragAndDropController::AddArea(const engine::Ref<DragAndDropArea>& area) {
    if (auto added = area.Lock()) {
        _areas.push_back(area);
        added->controller = this;
    }
}

// An area that is not registered is left untouched, its `controller` pointer included. For a
// registered one the undo entries that name it as source or target go too, since `Undo` would
// otherwise change the count of an area no longer handled here.
void DragAndDropController::RemoveArea(const engine::Ref<DragAndDropArea>& area) {
    auto removed = area.Lock();
    auto found = std::ranges::find_if(_areas, [&](const auto& entry) { return entry.Lock() == removed; });
    if (found == _areas.end())
        return;
    _areas.erase(found);
    std::erase_if(_undo, [&](const UndoEntry& entry) { return entry.first == area || entry.second == area; });
    if (_currentHoverArea == area)
        _currentHoverArea = nullptr;
    if (removed)
        removed->controller = nullptr;
}

// The strict comparison is what keeps the first of equals: with accepted areas at sibling indices
// 3, 5 and 5, the second replaces the first and the third changes nothing. Returns null when no
// area is accepted.
DragAndDropArea* DragAndDropController::Topmost(const std::function<bool(DragAndDropArea&)>& takes) const {
    DragAndDropArea* best = nullptr;
    std::size_t bestIndex = 0;
    for (const auto& entry : _areas) {
        auto area = entry.Lock();
        if (!area || !takes(*area))
            continue;
        // The area drawn last wins; among equals the one registered first.
        const std::size_t index = area->GetNode()->SiblingIndex();
        if (!best || index > bestIndex) {
            best = area.get();
            bestIndex = index;
        }
    }
    return best;
}

// The owner's delegate is asked last, so it runs only for a draggable area that has elements and
// lies under the point.
DragAndDropArea* DragAndDropController::DragAreaAt(glm::vec2 point) const {
    return Topmost([&](DragAndDropArea& area) {
        return area.isDraggable() && !area.isEmpty() && area.Contains(point) && area.CanDrag();
    });
}

// The source is left out, so letting go over the element's own area counts as a rejected drop and
// puts it back. There are two ways to choose: by the point and drawing order, or by the largest
// overlap with the element, in which case `point` is not used.
DragAndDropArea* DragAndDropController::DropAreaAt(glm::vec2 point, const DragAndDropArea* source,
                                                   const DragAndDropArea::Element& element) {
    if (!_determineDropByInteresction)
        return Topmost([&](DragAndDropArea& area) {
            return &area != source && area.isDroppable() && !area.isFull() && area.Contains(point) &&
                   area.CanDrop(element);
        });
    DragAndDropArea* best = nullptr;
    auto rect = element.Lock();
    if (!rect)
        return nullptr;
    // A negative setting counts as 0, and the overlap must be strictly greater, so areas that
    // merely touch never qualify. With a limit of 4 and overlaps of 4, 6 and 6, the first is
    // skipped, the second is taken and the third does not replace it.
    const float least = std::max(0.0F, _minIntersection);
    float bestOverlap = 0;
    for (const auto& entry : _areas) {
        auto area = entry.Lock();
        if (!area || area.get() == source || !area->isDroppable() || area->isFull())
            continue;
        const float overlap = area->Intersection(*rect);
        if (overlap > least && area->CanDrop(element) && (!best || overlap > bestOverlap)) {
            best = area.get();
            bestOverlap = overlap;
        }
    }
    return best;
}

// Node positions are relative to the parent, so a screen point has to be converted before it can
// be assigned. Without a parent rectangle the point is returned unchanged; if the conversion
// yields nothing, the element's present position is returned, which leaves it where it is.
glm::vec2 DragAndDropController::ToParentSpace(const engine::RectTransform& element, glm::vec2 screenPoint) const {
    auto parent = element.GetNode()->Parent();
    auto parentRect = parent ? parent->GetComponent<engine::RectTransform>().Lock() : nullptr;
    if (!parentRect)
        return screenPoint;
    return RectTransformExtensions::ScreenPointToLocalPoint(*parentRect, screenPoint)
        .value_or(glm::vec2(element.GetNode()->LocalPosition()));
}

// Moves the element a part of the way to the point on each call, so it needs repeated calls to
// catch up with a resting finger.
void DragAndDropController::Drag(const engine::Ref<engine::RectTransform>& element, glm::vec2 point) {
    auto rect = element.Lock();
    if (!rect)
        return;
    auto node = rect->GetNode();
    const glm::vec2 goal = ToParentSpace(*rect, point);
    const glm::vec2 old(node->LocalPosition());
    // With the default speed of 20, a frame of 0.02 s covers 0.4 of the distance: from 0 towards
    // 100 the element moves to 40. From 0.05 s upwards the fraction stays at 1, so a slow frame
    // cannot carry it past the goal.
    const float fraction = std::clamp(_dragSpeed * static_cast<float>(engine::Time::DeltaTime().count()), 0.0F, 1.0F);
    node->SetLocalPosition(glm::vec3(old + (goal - old) * fraction, 0));
    rect->AdoptPosition();
    // Kept inside the bounds: its rectangle is pushed back on screen, and its centre is where it then stands.
    if (auto bounds = _bounds.Lock()) {
        engine::Rect shown = RectTransformExtensions::GetScreenRect(*rect);
        RectExtensions::Constrain(RectTransformExtensions::GetScreenRect(*bounds), shown);
        node->SetLocalPosition(glm::vec3(ToParentSpace(*rect, shown.Center()), 0));
        rect->AdoptPosition();
    }
}

// The element must be alive and already under the parent it flies in, because the goal is worked
// out in that parent's space.
void DragAndDropController::TweenTo(const engine::Ref<engine::RectTransform>& element, glm::vec2 screenPoint,
                                    bool relative, std::function<void()> done) {
    auto rect = element.Lock();
    auto node = rect->GetNode();
    const glm::vec3 goal(ToParentSpace(*rect, screenPoint), 0);
    float duration = _duration;
    if (relative) {
        const float distance = glm::length(glm::vec2(goal) - glm::vec2(node->LocalPosition()));
        // The time grows with the distance up to `_duration`. With the defaults (0.2 s, minimum
        // 0.08 s, distance 10), a distance of 5 takes 0.1 s, a distance of 2 would give 0.04 s and
        // is raised to 0.08 s, and anything beyond 10 takes 0.2 s. `_maxDistance` must not be 0
        // and `_minDuration` must not exceed `_duration`.
        duration = std::clamp(_duration * distance / _maxDistance, _minDuration, _duration);
    }
    engine::Tweens::MoveLocal(node, goal, engine::Seconds(duration)).SetEase(_ease).OnComplete(std::move(done));
}

// Leaving is raised before entering, so two areas are never reported as hovered at once. While
// `onExitArea` runs the old area is still the current one; when `onEnterArea` runs the new one is.
// A null candidate only leaves.
void DragAndDropController::SetHover(DragAndDropArea* candidate) {
    auto current = _currentHoverArea.Lock();
    if (candidate == current.get())
        return;
    if (current)
        current->onExitArea.Raise(current.get());
    _currentHoverArea = candidate ? engine::Ref<DragAndDropArea>::From(*candidate) : nullptr;
    if (candidate)
        candidate->onEnterArea.Raise(candidate);
}

// Nothing is stored here: the matching `onDeselected` comes from the tap, the accepted drop or the
// rejected one.
void DragAndDropController::OnSelectGesture(glm::vec2 point) {
    Trace("OnSelectGesture ");
    if (_state != State::Possible)
        return;
    if (auto* area = DragAreaAt(point))
        area->onSelected.Raise(area);
}

void DragAndDropController::OnTapGesture(glm::vec2 point) {
    Trace("OnTapGesture ");
    if (_state != State::Possible)
        return;
    if (auto* area = DragAreaAt(point)) {
        area->onClick.Raise(area);
        area->onDeselected.Raise(area);
        // A click may have changed what the area holds or accepts, so hovering is worked out
        // afresh. Clearing the reference first matters: otherwise `SetHover` would see the same
        // area and raise no new `onEnterArea`.
        if (_currentHoverArea.Is(area)) {
            area->onExitArea.Raise(area);
            _currentHoverArea = nullptr;
            OnMoveGesture(point, {0, 0});
        }
    }
    SetState(State::Possible);
}

void DragAndDropController::OnDragGestureStart(glm::vec2 point) {
    Trace("OnDragGestureStart ");
    if (_state != State::Possible)
        return;
    auto* area = DragAreaAt(point);
    if (!area)
        return;
    // A listener to `onStateChange` hears Dragging while the element is still in its area. By the
    // time `onDragStart` is raised, the element is on the drag layer and both current references
    // are set.
    SetState(State::Dragging);
    _currentTarget = area->Take(_dragLayer->GetNode());
    _currentArea = engine::Ref<DragAndDropArea>::From(*area);
    area->onDragStart.Raise(area, _currentTarget);
    Drag(_currentTarget, point);
}

void DragAndDropController::OnMoveGesture(glm::vec2 point, glm::vec2) {
    DragAndDropArea* candidate = nullptr;
    if (_state == State::Possible) {
        // A touch that presses nothing has no position, so without a mouse an idle pointer
        // highlights no area.
        const bool mouse = mousePresent ? mousePresent() : Inputs::mousePresent();
        candidate = mouse ? DragAreaAt(point) : nullptr;
    } else if (_state == State::Dragging) {
        // The element moves before the target is looked up, because the overlap search measures it
        // where it now stands.
        Drag(_currentTarget, point);
        candidate = DropAreaAt(point, _currentArea.Lock().get(), _currentTarget);
    } else {
        // During a flight or while disabled the hover stays as it was.
        Trace("OnMoveGesture while not possible or drag ");
        return;
    }
    SetHover(candidate);
}

// Ends in one of three ways: nothing left to land, a flight to the accepted area, or an immediate
// return to the source.
void DragAndDropController::OnDragGestureComplete() {
    Trace("OnDragGestureComplete ");
    if (_state != State::Dragging)
        return;
    auto element = _currentTarget;
    auto from = _currentArea.Lock();
    auto rect = element.Lock();
    if (!from || !rect) {
        // The area or the element went while it was held: nothing is left to land.
        SetState(State::Possible);
        return;
    }
    from->onDragStop.Raise(from.get(), element);
    // Judged where the element is shown, which the bounds may have held back from the finger.
    const glm::vec2 shownAt = RectTransformExtensions::LocalPointToScreenPoint(
        *rect->GetNode()->Parent()->GetComponent<engine::RectTransform>().Lock(),
        glm::vec2(rect->GetNode()->LocalPosition()));
    if (auto* to = DropAreaAt(shownAt, from.get(), element)) {
        // Set before the tween starts, so no second drag can begin while the element flies. The
        // callback brings the state back to Possible and locks its references again, as the
        // controller or the target may have gone by then.
        SetState(State::DropAccepted);
        TweenTo(element, to->GetNextPosition(), _relativeDuration,
                [self = engine::Ref<DragAndDropController>::From(*this),
                 target = engine::Ref<DragAndDropArea>::From(*to), element] {
                    auto controller = self.Lock();
                    if (!controller)
                        return;
                    if (auto area = target.Lock())
                        controller->Drop(*area, element);
                    controller->SetState(State::Possible);
                });
        return;
    }
    // `onStateChange` listeners hear DropRejected and then Possible. The two area events follow
    // once the state is Possible, so their listeners may start a `DragAndDrop` or an `Undo`.
    SetState(State::DropRejected);
    from->PutElement(element, nullptr);
    SetState(State::Possible);
    from->onDropRejected.Raise(from.get(), element);
    from->onDeselected.Raise(from.get());
}

void DragAndDropController::Drop(DragAndDropArea& to, const DragAndDropArea::Element& element) {
    auto from = _currentArea.Lock();
    if (!from)
        return;
    to.Put(*from, element);
    // Newest first: with four entries recorded, a fifth drop pushes the oldest off the back.
    _undo.emplace_front(_currentArea, engine::Ref<DragAndDropArea>::From(to));
    if (_undo.size() > MAX_UNDO)
        _undo.pop_back();
    from->onDeselected.Raise(from.get());
    // The element passed on is the one that was dragged, which `Put` replaces when the templates
    // of the two areas differ. The state is still DropAccepted here, so an `Undo` called by a
    // listener is refused.
    to.onDropAccepted.Raise(&to, from.get(), element);
}

// The checks come before any change, so a refused move leaves both areas as they were; the
// callback is not called then. The state can only be Possible or Disabled past the first check, so
// a switched-off controller can still move elements.
void DragAndDropController::DragAndDrop(DragAndDropArea& from, DragAndDropArea& to, std::function<void()> callback) {
    if (_state == State::Dragging || _state == State::DropRejected || _state == State::DropAccepted) {
        engine::LogError("Auto Drag And Drop can't be performed from state:{}", StateName(_state));
        return;
    }
    if (from.isEmpty()) {
        engine::LogError("Auto Drag And Drop can't be performed from the empty area {}", from.GetNode()->Name());
        return;
    }
    if (to.isFull()) {
        engine::LogError("Auto Drag And Drop can't be performed into the full area {}", to.GetNode()->Name());
        return;
    }
    const State before = _state;
    SetState(State::DropAccepted);
    auto element = from.Take(_dragLayer->GetNode());
    // Lets `ToggleState` find this element and finish its flight.
    _autoMoved = element;
    TweenTo(element, to.GetNextPosition(), true,
            [self = engine::Ref<DragAndDropController>::From(*this), source = engine::Ref<DragAndDropArea>::From(from),
             target = engine::Ref<DragAndDropArea>::From(to), element, before, callback = std::move(callback)] {
                auto controller = self.Lock();
                auto sourceArea = source.Lock();
                auto targetArea = target.Lock();
                // `Put` needs both areas. With the target gone the element returns to the source;
                // with the source gone it has no area to be moved from and is destroyed, even if
                // the target is still there.
                if (sourceArea && targetArea) {
                    targetArea->Put(*sourceArea, element);
                } else if (sourceArea) {
                    engine::LogError("Auto Drag And Drop lost its target: the element goes back");
                    sourceArea->PutElement(element, nullptr);
                } else if (auto rect = element.Lock()) {
                    engine::LogError("Auto Drag And Drop lost its source: the element is dropped");
                    rect->GetNode()->Destroy();
                }
                if (controller) {
                    controller->_autoMoved = nullptr;
                    // The state from before the move returns ahead of the callback, so the
                    // callback can start the next move at once. It is called even if an area or
                    // the controller has gone meanwhile.
                    controller->SetState(before);
                }
                if (callback)
                    callback();
            });
}

// Only the counts change, no element is carried across: a source with 2 and a target with 3 become
// 3 and 2.
void DragAndDropController::Undo() {
    if (_state == State::Dragging || _state == State::DropRejected || _state == State::DropAccepted) {
        engine::LogError("{} is not for undoing", StateName(_state));
        return;
    }
    while (!_undo.empty()) {
        auto from = _undo.front().first.Lock();
        auto to = _undo.front().second.Lock();
        // Checked before the entry is removed, so the drop stays recorded and can be undone once
        // the source has room.
        if (from && to && from->isFull()) {
            engine::LogError("{} is full: the drop is not undone", from->GetNode()->Name());
            return;
        }
        _undo.pop_front();
        // An entry with a missing area is used up and the next older one is tried, so one call
        // undoes at most one drop.
        if (!from || !to)
            continue;
        from->SetCount(from->elementCount() + 1);
        to->SetCount(to->elementCount() - 1);
        return;
    }
}

} // namespace zuviva
