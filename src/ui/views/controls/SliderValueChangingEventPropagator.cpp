/*
 * Turns drags on a slider into callbacks that tell which way its value is heading. The direction
 * is taken from the pointer's movement along the slider's axis, not from the slider's value. The
 * start of a drag reports a direction, and later moves report only when they turn against the last
 * one reported.
 */
#include "ui/views/controls/SliderValueChangingEventPropagator.h"

#include "engine/scene/Node.h"

namespace zuviva {

void SliderValueChangingEventPropagator::Describe(
    engine::ComponentDescription<SliderValueChangingEventPropagator>& description) {
    description.Field("pointerUpAndDragEnd", &SliderValueChangingEventPropagator::pointerUpAndDragEnd);
}

// The axis is read once here; without a slider on the node it stays left to right.
void SliderValueChangingEventPropagator::OnStart() {
    _slider = GetNode()->GetComponent<engine::ui::Slider>();
    if (auto slider = _slider.Lock())
        _direction = slider->Direction();
}

float SliderValueChangingEventPropagator::Towards(glm::vec2 delta) const {
    using Direction = engine::ui::SliderDirection;
    switch (_direction) {
    case Direction::LeftToRight:
        return delta.x;
    case Direction::RightToLeft:
        return -delta.x;
    case Direction::BottomToTop:
        return delta.y;
    case Direction::TopToBottom:
        return -delta.y;
    }
    return 0;
}

void SliderValueChangingEventPropagator::Report(bool increased) {
    // Stored even when no callback is set, because OnDrag compares the next moves with it.
    _lastDirection = increased;
    if (const auto& callback = increased ? OnSliderValueIncreased : OnSliderValueDecreased)
        callback();
}

void SliderValueChangingEventPropagator::OnBeginDrag(engine::ui::PointerData& data) {
    using Direction = engine::ui::SliderDirection;
    const float towards = Towards(data.delta);
    // A first move of nothing counts towards the end where the slider's axis starts.
    const bool reversed = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    // For a delta of zero, left to right gives 0 > 0, a decrease, and right to left gives 0 >= 0,
    // an increase.
    Report(reversed ? towards >= 0 : towards > 0);
}

void SliderValueChangingEventPropagator::OnDrag(engine::ui::PointerData& data) {
    const float towards = Towards(data.delta);
    // A move straight across the axis gives zero, matches neither branch and keeps the last
    // direction.
    if (towards > 0 && !_lastDirection)
        Report(true);
    else if (towards < 0 && _lastDirection)
        Report(false);
}

void SliderValueChangingEventPropagator::OnEndDrag(engine::ui::PointerData&) {
    if (pointerUpAndDragEnd && OnSliderDragEnd)
        OnSliderDragEnd();
}

void SliderValueChangingEventPropagator::OnPointerUp(engine::ui::PointerData&) {
    if (OnSliderPointerUp)
        OnSliderPointerUp();
}

} // namespace zuviva
