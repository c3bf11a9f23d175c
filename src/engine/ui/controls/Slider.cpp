/*
 * Keeps a number within a range and shows it through the anchors of a fill and a handle. Range
 * changes, normalized values and pointer positions pass through SetValue, which clamps, rounds,
 * places the parts and then raises the event on a change. Presses and drags share SetFromPointer,
 * which turns a screen point into a share of the control's length.
 */
#include "engine/ui/controls/Slider.h"

#include "engine/scene/Node.h"
#include "engine/ui/canvas/CanvasTree.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Slider::Describe(ComponentDescription<Slider>& description) {
    DescribeSelectable(description);
    description.Field("min", &Slider::_minValue)
        .Field("max", &Slider::_maxValue)
        .Field("value", &Slider::_value)
        .Field("wholeNumbers", &Slider::_wholeNumbers)
        .Field("direction", &Slider::_direction)
        .Field("fill", &Slider::_fill)
        .Field("handle", &Slider::_handle);
}

void Slider::OnStart() {
    Selectable::OnStart();
    SetValue(_value, false);
    Place();
}

void Slider::SetRange(float min, float max) {
    _minValue = min;
    // std::clamp needs a low bound that is not above the high one, so a range of 5 to 2 becomes 5
    // to 5.
    _maxValue = std::max(min, max);
    SetValue(_value);
}

float Slider::NormalizedValue() const {
    return _maxValue > _minValue ? (_value - _minValue) / (_maxValue - _minValue) : 0;
}

// With a range of 10 to 20, 0.25 gives 12.5, which SetValue rounds to 13 for whole numbers.
void Slider::SetNormalizedValue(float value) {
    SetValue(std::lerp(_minValue, _maxValue, std::clamp(value, 0.0f, 1.0f)));
}

void Slider::SetValue(float value, bool notify) {
    value = std::clamp(value, _minValue, _maxValue);
    if (_wholeNumbers)
        value = std::round(value);
    // Compared after clamping and rounding, so a drag within one whole step raises nothing.
    const bool changed = value != _value;
    _value = value;
    Place();
    if (changed && notify)
        valueChanged.Raise(_value);
}

void Slider::Place() {
    const float t = NormalizedValue();
    const bool reversed = _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
    const int axis = _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft ? 0 : 1;
    if (auto fill = _fill.Lock()) {
        glm::vec2 min = fill->AnchorMin();
        glm::vec2 max = fill->AnchorMax();
        // At t = 0.25 a reversed fill spans 0.75 to 1 with the handle at 0.75; otherwise the fill
        // spans 0 to 0.25 with the handle at 0.25.
        min[axis] = reversed ? 1 - t : 0;
        max[axis] = reversed ? 1 : t;
        if (min != fill->AnchorMin() || max != fill->AnchorMax())
            fill->SetAnchors(min, max);
    }
    if (auto handle = _handle.Lock()) {
        glm::vec2 min = handle->AnchorMin();
        glm::vec2 max = handle->AnchorMax();
        min[axis] = max[axis] = reversed ? 1 - t : t;
        if (min != handle->AnchorMin() || max != handle->AnchorMax())
            handle->SetAnchors(min, max);
    }
}

void Slider::SetFromPointer(const PointerData& data) {
    auto node = GetNode().Lock();
    auto rect = node ? node->GetComponent<RectTransform>().Lock() : nullptr;
    if (!rect || !IsInteractable())
        return;
    auto local = CanvasTree::ScreenToLocal(*node, data.position);
    if (!local)
        return;
    const Rect area = rect->LocalRect();
    const int axis = _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft ? 0 : 1;
    const float length = area.Size()[axis];
    if (length <= 0)
        return;
    // An area starting at -50 with a length of 200 puts local 0 at 0.25, or 0.75 when reversed.
    // Points beyond the ends are left to the clamp in SetNormalizedValue.
    float t = ((*local)[axis] - area.Min()[axis]) / length;
    if (_direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom)
        t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerData& data) {
    // The base shows the press and raises `pressed` first, so those listeners still see the old
    // value.
    Selectable::OnPointerDown(data);
    SetFromPointer(data);
}

void Slider::OnBeginDrag(PointerData& data) {
    SetFromPointer(data);
}

void Slider::OnDrag(PointerData& data) {
    SetFromPointer(data);
}

} // namespace engine::ui
