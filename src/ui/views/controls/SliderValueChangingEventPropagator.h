#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/events/PointerHandlers.h"

#include <functional>

namespace zuviva {

/// Beside a slider: tells its owner when a drag starts, or turns back, towards a larger or a smaller value, and
/// when the pointer is lifted.
class SliderValueChangingEventPropagator : public engine::Component,
                                           public engine::ui::DragHandler,
                                           public engine::ui::PointerUpHandler {
public:
    static void Describe(engine::ComponentDescription<SliderValueChangingEventPropagator>& description);

    std::function<void()> OnSliderValueIncreased;
    std::function<void()> OnSliderValueDecreased;
    std::function<void()> OnSliderPointerUp;
    std::function<void()> OnSliderDragEnd;
    /// Whether the end of a drag is told.
    bool pointerUpAndDragEnd = false;

    void OnBeginDrag(engine::ui::PointerData& data) override;
    void OnDrag(engine::ui::PointerData& data) override;
    void OnEndDrag(engine::ui::PointerData& data) override;
    void OnPointerUp(engine::ui::PointerData& data) override;

protected:
    void OnStart() override;

private:
    /// The movement along the slider's axis, positive towards a larger value.
    float Towards(glm::vec2 delta) const;
    void Report(bool increased);

    engine::Ref<engine::ui::Slider> _slider;
    engine::ui::SliderDirection _direction = engine::ui::SliderDirection::LeftToRight;
    bool _lastDirection = false;
};

} // namespace zuviva
