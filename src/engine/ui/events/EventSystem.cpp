/*
 * Turns raw input into calls on UI components. A pointer event is hit-tested against the canvas
 * layers, and the search for a handler climbs from the topmost node found towards the root. A
 * press picks its down, click and drag handlers once and holds them until release, so a drag keeps
 * reaching the same component wherever the pointer goes. They are held as references that are
 * locked and checked again at delivery, so one destroyed or disabled meanwhile is skipped. Keys
 * and text bypass the hit-test and go to the field in focus.
 */
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/canvas/Mask.h"
#include "engine/ui/events/RaycastFilter.h"

#include "engine/scene/Node.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasTree.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Graphic.h"

#include <algorithm>

namespace engine::ui {
namespace {

/// The nearest component at or above `node` that takes events of type T.
template <typename T>
Ref<Component> HandlerAbove(const Ref<Node>& node) {
    auto live = node.Lock();
    if (!live)
        return {};
    // A disabled component does not end the climb; the search goes on past it to the next
    // component or parent.
    for (auto current = live; current; current = current->Parent().Lock())
        for (const auto& component : current->Components())
            if (auto found = component.Lock(); found && found->IsActiveAndEnabled() && dynamic_cast<T*>(found.get()))
                return found;
    return {};
}

/// The nearest node at or above `node` with a component that takes events of type T.
template <typename T>
Ref<Node> NodeAbove(const Ref<Node>& node) {
    if (auto handler = HandlerAbove<T>(node).Lock())
        return handler->GetNode();
    return {};
}

/// Hands the event to every component of the node that takes it, as they stand when it starts.
template <typename T, typename F>
void ForEachHandler(const Ref<Node>& node, const F& handle) {
    auto live = node.Lock();
    if (!live)
        return;
    const auto components = live->Components();
    // The active state is tested just before each component's turn, so a handler that disables a
    // later one keeps the event from it.
    for (const auto& component : components)
        if (auto found = component.Lock(); found && found->IsActiveAndEnabled())
            if (auto* handler = dynamic_cast<T*>(found.get()))
                handle(*handler);
}

// The component as a T, or null when it is gone, inactive or of another kind, so callers can test
// the result and skip delivery.
template <typename T>
T* As(const Ref<Component>& component) {
    auto live = component.Lock();
    return live && live->IsActiveAndEnabled() ? dynamic_cast<T*>(live.get()) : nullptr;
}

// Appends the layer's hits to `hits`, topmost first. A node must block raycasts, have a rectangle,
// lie within the masks around it and own a graphic that accepts the point.
void CollectHits(const CanvasLayer& layer, glm::ivec2 screen, glm::vec2 point, std::vector<Hit>& hits) {
    // One ray for the layer, which each node meets through the matrix and rectangle that the walk brings down.
    const Ray ray = layer.root->ViewCamera(screen).ScreenPointToRay(point, screen);
    // Gathered apart from `hits`, so that the reversal at the end touches this layer alone.
    std::vector<Hit> found;
    // Each level keeps whether the point lies inside every mask around it.
    std::vector<std::pair<const Node*, bool>> masks{{nullptr, true}};
    CanvasTree::Walk(
        layer, {.enter =
                    [&](Node& node, const NodeState& state) {
                        // Read before this node's own mask is pushed, so a mask clips what lies
                        // inside it but not its own graphic.
                        const bool insideMasks = masks.back().second;
                        const bool rect = static_cast<bool>(node.GetComponent<RectTransform>());
                        auto mask = node.GetComponent<Mask>().Lock();
                        const bool masking = mask && mask->IsActiveAndEnabled();
                        const bool hittable = state.blocksRaycasts && insideMasks && rect;
                        if (!masking && !hittable)
                            return true;
                        const auto local = CanvasTree::LocalPoint(state.offset * state.world, ray);
                        // Pushed even when the node itself cannot be hit, because its children
                        // still need the clipping. The flag includes the outer one, so a point
                        // outside any outer mask stays outside; a mask without a rectangle or a
                        // local point lets nothing through.
                        if (masking)
                            masks.emplace_back(&node, insideMasks && local && rect && state.rect.Contains(*local));
                        if (!hittable || !local)
                            return true;
                        Rect area = state.rect;
                        if (node.GetComponent<Selectable>()) {
                            // Small controls are hit as if they were a finger wide.
                            const glm::vec2 grow =
                                glm::max(glm::vec2(EventSystem::MinimumTouchSize) - area.Size(), glm::vec2(0));
                            // Grows evenly about the centre. A 20 by 60 control has `grow` (28,
                            // 0), so it starts 14 further left and is 48 wide, with its height
                            // unchanged.
                            area = {area.x - grow.x / 2, area.y - grow.y / 2, area.width + grow.x,
                                    area.height + grow.y};
                        }
                        if (!area.Contains(*local))
                            return true;
                        for (const auto& graphic : node.GetComponents<Graphic>()) {
                            auto live = graphic.Lock();
                            if (!live || !live->IsActiveAndEnabled() || !live->RaycastTarget())
                                continue;
                            // The filter is given the screen point, not the local one, and
                            // declining only moves on to the node's next graphic.
                            if (const auto* filter = dynamic_cast<const RaycastFilter*>(live.get());
                                filter && !filter->IsRaycastLocationValid(point))
                                continue;
                            found.push_back({Ref<Node>::From(node), graphic, layer.canvas});
                            // One accepted graphic is enough, so a node appears at most once per
                            // walk.
                            break;
                        }
                        return true;
                    },
                .leave =
                    [&](Node& node) {
                        // Only masking nodes pushed an entry, so the top is popped only when it
                        // belongs to the node being left.
                        if (masks.back().first == &node)
                            masks.pop_back();
                    }});
    // The walk meets what is drawn later after what it covers. Nodes found as A, B, C become C, B,
    // A.
    std::ranges::reverse(found);
    hits.insert(hits.end(), found.begin(), found.end());
}

/// The nearest component at or above `node` that takes presses for itself just now, if any.
Ref<Component> CatcherAbove(const Ref<Node>& node) {
    for (auto current = node.Lock(); current; current = current->Parent().Lock())
        for (const auto& component : current->Components())
            if (auto found = component.Lock(); found && found->IsActiveAndEnabled())
                if (const auto* catcher = dynamic_cast<const PressCatcher*>(found.get());
                    catcher && catcher->CatchesPress())
                    return found;
    return {};
}

// The nearest raycaster at or above the canvas decides alone: if it is disabled, one further up is
// not asked. With none at all, the canvas takes no hits.
bool RaycastOn(const CanvasLayer& layer) {
    auto node = layer.canvas->GetNode().Lock();
    if (!node)
        return false;
    for (auto current = node; current; current = current->Parent().Lock())
        if (auto raycaster = current->GetComponent<GraphicRaycaster>().Lock())
            return raycaster->IsActiveAndEnabled();
    return false;
}

} // namespace

std::vector<Hit> EventSystem::Raycast(glm::vec2 screen) const {
    const glm::ivec2 size = Service<Ui>().ScreenSize();
    auto layers = CanvasTree::Layers();
    std::vector<Hit> hits;
    // Layers are taken from last to first, so hits of a later layer come before those of an
    // earlier one.
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        if (RaycastOn(*it))
            CollectHits(*it, size, screen, hits);
    return hits;
}

std::vector<Hit> EventSystem::RaycastCanvas(const Canvas& canvas, glm::vec2 screen) const {
    const glm::ivec2 size = Service<Ui>().ScreenSize();
    auto layers = CanvasTree::Layers();
    auto root = CanvasTree::RootOf(canvas);
    std::vector<Hit> hits;
    // Matches on the root, so every layer that shares the canvas's root is included.
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        if (it->root == root)
            CollectHits(*it, size, screen, hits);
    return hits;
}

// Drops hover, press and focus without telling anyone: no exit, release or loss of focus is sent.
void EventSystem::Reset() {
    *this = EventSystem();
}

// An empty reference clears the focus. The old field is told before the new one, and setting the
// same field again tells nobody.
void EventSystem::SetFocus(const Ref<InputField>& field) {
    if (field == _focused)
        return;
    if (auto previous = _focused.Lock())
        previous->SetFocusState(false);
    _focused = field;
    if (auto next = field.Lock())
        next->SetFocusState(true);
}

void EventSystem::Handle(const InputEvent& event) {
    if (const auto* pointer = std::get_if<PointerEvent>(&event))
        HandlePointer(*pointer);
    else if (const auto* wheel = std::get_if<WheelEvent>(&event)) {
        auto hits = Raycast(wheel->position);
        if (auto* scroll =
                As<ScrollHandler>(HandlerAbove<ScrollHandler>(hits.empty() ? Ref<Node>() : hits.front().node)))
            scroll->OnScroll(wheel->delta);
    } else if (const auto* key = std::get_if<KeyEvent>(&event))
        HandleKey(*key);
    else if (const auto* text = std::get_if<TextEvent>(&event)) {
        if (auto field = _focused.Lock())
            field->Type(text->text);
    }
}

void EventSystem::HandleKey(const KeyEvent& event) {
    if (!event.down)
        return;
    // While a field is in focus it takes every key pressed, Back included, so `backPressed` is not
    // raised.
    if (auto field = _focused.Lock(); field && field->IsFocused()) {
        field->PressKey(event.key);
        return;
    }
    if (event.key == Key::Back && !event.repeat)
        Service<Ui>().backPressed.Raise();
}

void EventSystem::SetHovered(const Ref<Node>& node, PointerData& data) {
    // Every hover handler of the node hears it: a control's own highlight and the pointer feedback beside it.
    auto hovered = NodeAbove<PointerEnterHandler>(node);
    // Compares the nodes that handle hovering, not those hit, so moving between two children of
    // one button sends no exit and enter.
    if (hovered == _hoveredNode)
        return;
    auto left = std::exchange(_hoveredNode, hovered);
    ForEachHandler<PointerExitHandler>(left, [&](PointerExitHandler& exit) { exit.OnPointerExit(data); });
    ForEachHandler<PointerEnterHandler>(hovered, [&](PointerEnterHandler& enter) { enter.OnPointerEnter(data); });
}

void EventSystem::HandlePointer(const PointerEvent& event) {
    auto hits = Raycast(event.position);
    // Must come before the position is overwritten, since it is measured from the previous event.
    _data.delta = event.position - _data.position;
    _data.position = event.position;
    _data.hit = hits.empty() ? Ref<Node>() : hits.front().node;

    switch (event.phase) {
    case PointerPhase::Down: {
        _pressed = true;
        _data.pressPosition = event.position;
        _data.pressed = _data.hit;
        _data.dragging = false;
        // The pointer may land far from its last position, and that jump is not movement of this
        // press.
        _data.delta = {0, 0};
        SetHovered(_data.hit, _data);
        // The three are sought separately and may differ: on a button inside a scrolling list, the
        // button can take the press and click while the list takes the drag.
        _downHandler = HandlerAbove<PointerDownHandler>(_data.hit);
        _clickHandler = HandlerAbove<PointerClickHandler>(_data.hit);
        _dragHandler = HandlerAbove<DragHandler>(_data.hit);
        // A catcher replaces whatever was found beneath it. It receives the press and the drag
        // only if it implements those handlers, and the click is dropped for everyone.
        if (auto catcher = CatcherAbove(_data.hit)) {
            _downHandler = dynamic_cast<PointerDownHandler*>(catcher.Lock().get()) ? catcher : Ref<Component>();
            _clickHandler.Reset();
            _dragHandler = dynamic_cast<DragHandler*>(catcher.Lock().get()) ? catcher : Ref<Component>();
        }
        // A tap outside the text field in focus ends its editing.
        if (auto field = _focused.Lock();
            field && !(HandlerAbove<PointerClickHandler>(_data.hit) == Ref<Component>(field)))
            SetFocus({});
        // Delivered after the focus is settled, so a handler that sets the focus itself does not
        // have it cleared again.
        if (auto* down = As<PointerDownHandler>(_downHandler))
            down->OnPointerDown(_data);
        break;
    }
    case PointerPhase::Move:
        SetHovered(_data.hit, _data);
        if (!_pressed)
            break;
        // From (100, 100), a move to (106, 108) is a distance of exactly 10 and starts the drag.
        // Without a drag handler `dragging` stays false, so such a press can still click after any
        // distance.
        if (!_data.dragging && glm::distance(event.position, _data.pressPosition) >= DragThreshold && _dragHandler) {
            _data.dragging = true;
            // A drag taken by something else than the pressed control ends that press without a click.
            if (!(_dragHandler == _downHandler)) {
                if (auto* up = As<PointerUpHandler>(_downHandler))
                    up->OnPointerUp(_data);
                // Cleared so that the release does not send a second OnPointerUp.
                _downHandler.Reset();
            }
            if (!(_dragHandler == _clickHandler))
                _clickHandler.Reset();
            if (auto* drag = As<DragHandler>(_dragHandler))
                drag->OnBeginDrag(_data);
        }
        // Runs for the event that began the drag too, so OnBeginDrag is followed at once by OnDrag
        // with the same data.
        if (_data.dragging)
            if (auto* drag = As<DragHandler>(_dragHandler))
                drag->OnDrag(_data);
        break;
    case PointerPhase::Up: {
        _pressed = false;
        if (auto* up = As<PointerUpHandler>(_downHandler))
            up->OnPointerUp(_data);
        const bool dragged = _data.dragging;
        if (dragged)
            if (auto* drag = As<DragHandler>(_dragHandler))
                drag->OnEndDrag(_data);
        // Copied because the held handlers are cleared before the click is delivered, which leaves
        // no trace of this press while click handlers run.
        auto clickHandler = _clickHandler;
        _downHandler.Reset();
        _clickHandler.Reset();
        _dragHandler.Reset();
        // The release must find the same click handler as the press did; sliding off a button and
        // letting go clicks nothing. Every click handler on that node then hears it.
        if (!dragged && clickHandler && HandlerAbove<PointerClickHandler>(_data.hit) == clickHandler)
            if (auto handler = clickHandler.Lock())
                ForEachHandler<PointerClickHandler>(handler->GetNode(),
                                                    [&](PointerClickHandler& click) { click.OnPointerClick(_data); });
        // Cleared last, so OnPointerUp and OnEndDrag can still see that the press was a drag.
        _data.dragging = false;
        break;
    }
    }
}

} // namespace engine::ui
