/*
 * Turns drags, wheel notches, bar changes and leftover speed into positions for a content
 * rectangle seen through a viewport. Each source works out a target and hands it to MoveContentTo,
 * which holds the locked axes, updates the bars and raises the event. Overshoot supplies the
 * correction back to the edges, which the movement types apply differently. OnBeginDrag records
 * the starting points that OnDrag builds on, while OnLateUpdate measures the speed during a drag
 * and spends it on gliding afterwards.
 */
#include "engine/ui/controls/ScrollView.h"

#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/canvas/CanvasTree.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine::ui {

void ScrollView::Describe(ComponentDescription<ScrollView>& description) {
    description.Required("content", &ScrollView::_content)
        .Field("viewport", &ScrollView::_viewport)
        .Field("horizontal", &ScrollView::_horizontal)
        .Field("vertical", &ScrollView::_vertical)
        .Field("movement", &ScrollView::_movement)
        .Field("inertia", &ScrollView::_inertia)
        .Field("decelerationRate", &ScrollView::_decelerationRate)
        .Field("elasticity", &ScrollView::_elasticity)
        .Field("horizontalBar", &ScrollView::_horizontalBar)
        .Field("verticalBar", &ScrollView::_verticalBar);
}

void ScrollView::OnStart() {
    if (!_viewport)
        if (auto node = GetNode().Lock())
            _viewport = node->GetComponent<RectTransform>();
    for (const auto& bar : {_horizontalBar, _verticalBar})
        if (auto slider = bar.Lock())
            slider->valueChanged.Subscribe(*this, [this, isHorizontal = bar == _horizontalBar](float value) {
                if (_settingBars)
                    return;
                glm::vec2 position = NormalizedPosition();
                position[isHorizontal ? 0 : 1] = value;
                SetNormalizedPosition(position);
            });
    UpdateBars();
}

Rect ScrollView::ViewRect() const {
    auto viewport = _viewport.Lock();
    return viewport ? viewport->LocalRect() : Rect{};
}

// Brings the content's world corners into the viewport's space and takes the box around them, so
// scale or rotation between the two is accounted for. Gives a default rectangle when either
// reference is gone.
Rect ScrollView::ContentRect() const {
    auto content = _content.Lock();
    auto viewport = _viewport.Lock();
    if (!content || !viewport)
        return {};
    auto contentNode = content->GetNode().Lock();
    auto viewportNode = viewport->GetNode().Lock();
    const auto corners = content->WorldCorners();
    glm::vec2 min(INFINITY), max(-INFINITY);
    for (const auto& corner : corners) {
        const glm::vec2 local = viewportNode->InverseTransformPoint(corner);
        min = glm::min(min, local);
        max = glm::max(max, local);
    }
    return Rect::FromMinMax(min, max);
}

// The result is the correction to add to the position, so its sign is opposite to the pull. With a
// view from 0 to 100 and content from 0 to 300, a delta of 20 leaves a gap of 20 at the low edge
// and gives -20.
glm::vec2 ScrollView::Overshoot(glm::vec2 delta) const {
    const Rect view = ViewRect();
    Rect content = ContentRect();
    content.x += delta.x;
    content.y += delta.y;
    glm::vec2 offset{0};
    for (int axis = 0; axis < 2; ++axis) {
        const float viewMin = view.Min()[axis];
        const float viewMax = view.Max()[axis];
        const float contentMin = content.Min()[axis];
        const float contentMax = content.Max()[axis];
        if (content.Size()[axis] <= view.Size()[axis]) {
            // Content smaller than the view rests against its top or left edge.
            offset[axis] = axis == 0 ? viewMin - contentMin : viewMax - contentMax;
        } else if (contentMin > viewMin)
            offset[axis] = viewMin - contentMin;
        else if (contentMax < viewMax)
            offset[axis] = viewMax - contentMax;
    }
    return offset;
}

glm::vec2 ScrollView::LocalPoint(glm::vec2 screen) const {
    auto viewport = _viewport.Lock();
    auto node = viewport ? viewport->GetNode().Lock() : nullptr;
    auto local = node ? CanvasTree::ScreenToLocal(*node, screen) : std::nullopt;
    return local.value_or(glm::vec2(0));
}

void ScrollView::MoveContentTo(glm::vec2 position) {
    auto content = _content.Lock();
    if (!content)
        return;
    glm::vec2 current = content->AnchoredPosition();
    if (!_horizontal)
        position.x = current.x;
    if (!_vertical)
        position.y = current.y;
    if (position == current)
        return;
    content->SetAnchoredPosition(position);
    UpdateBars();
    valueChanged.Raise(NormalizedPosition());
}

void ScrollView::OnPointerDown(PointerData&) {
    StopMovement();
}

void ScrollView::OnBeginDrag(PointerData& data) {
    auto content = _content.Lock();
    if (!content)
        return;
    _dragging = true;
    _pointerStart = LocalPoint(data.position);
    _contentStart = content->AnchoredPosition();
    _previousPosition = _contentStart;
    _velocity = {0, 0};
}

void ScrollView::OnDrag(PointerData& data) {
    auto content = _content.Lock();
    if (!_dragging || !content)
        return;
    // Measured from the start of the drag, not from the last event, so the easing below does not
    // pile up and the content meets the pointer again on the way back.
    glm::vec2 position = _contentStart + LocalPoint(data.position) - _pointerStart;
    const glm::vec2 overshoot = Overshoot(position - content->AnchoredPosition());
    if (_movement == MovementType::Clamped)
        position += overshoot;
    else if (_movement == MovementType::Elastic) {
        // Pulled past the edge, the content follows ever more reluctantly.
        const Rect view = ViewRect();
        for (int axis = 0; axis < 2; ++axis)
            if (overshoot[axis] != 0) {
                const float size = std::max(view.Size()[axis], 1.0f);
                const float pulled = -overshoot[axis];
                // Grows with the pull but stays below the view's size: 100 units past the edge of
                // a 200 unit view give 1 - 1 / 1.275, about 0.216, times 200, so the content shows
                // some 43 past the edge.
                const float eased = (1 - 1 / (std::abs(pulled) * 0.55f / size + 1)) * size * (pulled < 0 ? -1 : 1);
                position[axis] = position[axis] + overshoot[axis] + eased;
            }
    }
    MoveContentTo(position);
}

void ScrollView::OnEndDrag(PointerData&) {
    _dragging = false;
}

bool ScrollView::CatchesPress() const {
    // Only the axes that scroll count: along the others the content never moves.
    const glm::vec2 moves{_horizontal ? 1.0F : 0.0F, _vertical ? 1.0F : 0.0F};
    // Speeds on both axes combine as a vector: 50 and 40 make about 64 and catch the press, though
    // neither passes 60 alone.
    return !_dragging && glm::length(_velocity * moves) > CatchingSpeed;
}

void ScrollView::OnScroll(glm::vec2 notches) {
    auto content = _content.Lock();
    // During a drag the next OnDrag would overwrite a wheel step with its own position, so the
    // step is dropped.
    if (!content || _dragging)
        return;
    StopMovement();
    // A turn away brings what lies above into view, which moves the content down; across, to the left.
    glm::vec2 position = content->AnchoredPosition() + glm::vec2{notches.x, -notches.y} * WheelStep;
    if (_movement != MovementType::Unrestricted)
        position += Overshoot(position - content->AnchoredPosition());
    MoveContentTo(position);
}

void ScrollView::OnLateUpdate() {
    auto content = _content.Lock();
    if (!content)
        return;
    const float dt = static_cast<float>(Time::UnscaledDeltaTime().count());
    if (dt <= 0)
        return;
    const glm::vec2 current = content->AnchoredPosition();
    if (_dragging) {
        const glm::vec2 frameVelocity = (current - _previousPosition) / dt;
        // A 0.02 s frame counts for 20 percent, and one of 0.1 s or more replaces the old speed.
        // Holding the pointer still before letting go therefore lets the flick die down.
        _velocity = glm::mix(_velocity, frameVelocity, std::min(dt * 10, 1.0f));
        _previousPosition = current;
        return;
    }
    const glm::vec2 overshoot = Overshoot({0, 0});
    glm::vec2 position = current;
    for (int axis = 0; axis < 2; ++axis) {
        if (_movement == MovementType::Elastic && overshoot[axis] != 0) {
            // Springs back within about the elasticity's time.
            const float pull = std::min(dt / std::max(_elasticity, 0.01f) * 2, 1.0f);
            // With a 0.02 s frame and an elasticity of 0.1 the pull is 0.4, so 50 past the edge
            // becomes 30. The cap at 1 keeps a long frame from springing beyond the edge.
            position[axis] += overshoot[axis] * pull;
            // Each step covers just a share of the gap, so the last half unit is closed at once to
            // end the spring.
            if (std::abs(overshoot[axis] * (1 - pull)) < 0.5f)
                position[axis] = current[axis] + overshoot[axis];
            _velocity[axis] = 0;
        } else if (_inertia && _velocity[axis] != 0) {
            // The rate is the share of speed left after one second, whatever the frame rate: 1000
            // falls to 135 at 0.135.
            _velocity[axis] *= std::pow(_decelerationRate, dt);
            if (std::abs(_velocity[axis]) < 1)
                _velocity[axis] = 0;
            position[axis] += _velocity[axis] * dt;
        } else
            _velocity[axis] = 0;
    }
    if (_movement == MovementType::Clamped)
        position += Overshoot(position - current);
    MoveContentTo(position);
}

// Share of the hidden length that lies before the view's low edge: a view from 0 to 100 over
// content from -50 to 250 has 200 of room and gives 50 / 200 = 0.25. Content pulled past an edge
// gives values outside 0 to 1, and an axis without room gives 0.
glm::vec2 ScrollView::NormalizedPosition() {
    const Rect view = ViewRect();
    const Rect content = ContentRect();
    glm::vec2 result{0};
    for (int axis = 0; axis < 2; ++axis) {
        const float room = content.Size()[axis] - view.Size()[axis];
        result[axis] = room > 0 ? (view.Min()[axis] - content.Min()[axis]) / room : 0;
    }
    return result;
}

void ScrollView::SetNormalizedPosition(glm::vec2 position) {
    auto content = _content.Lock();
    if (!content)
        return;
    const Rect view = ViewRect();
    const Rect rect = ContentRect();
    glm::vec2 target = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float room = rect.Size()[axis] - view.Size()[axis];
        if (room <= 0)
            continue;
        // Inverse of NormalizedPosition: 0.25 with 200 of room puts the content's low edge 50
        // below the view's.
        const float wantedMin = view.Min()[axis] - std::clamp(position[axis], 0.0f, 1.0f) * room;
        target[axis] += wantedMin - rect.Min()[axis];
    }
    // A glide left running would carry the content off the position just set.
    StopMovement();
    MoveContentTo(target);
}

void ScrollView::UpdateBars() {
    const glm::vec2 position = NormalizedPosition();
    // Setting a slider can raise its event, whose subscriber from OnStart would call
    // SetNormalizedPosition and so stop the glide and clamp an elastic pull. The flag cuts that
    // loop.
    _settingBars = true;
    if (auto bar = _horizontalBar.Lock())
        bar->SetValue(std::clamp(position.x, 0.0f, 1.0f));
    if (auto bar = _verticalBar.Lock())
        bar->SetValue(std::clamp(position.y, 0.0f, 1.0f));
    _settingBars = false;
}

} // namespace engine::ui
