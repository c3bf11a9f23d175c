#pragma once

#include "engine/ui/controls/Selectable.h"

#include <array>
#include <utility>

namespace engine::ui {

/// Which way the value grows along the slider.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value between a minimum and a maximum, set by pressing or dragging along the slider. The fill's rectangle
/// spans from the start to the value, and the handle sits at the value.
class Slider : public Selectable, public DragHandler {
public:
    static void Describe(ComponentDescription<Slider>& description);

    float Value() const { return _value; }
    /// Clamped, and rounded when `wholeNumbers` holds; raises `valueChanged` when it changes and `notify` holds.
    void SetValue(float value, bool notify = true);
    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    void SetRange(float min, float max);
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    SliderDirection Direction() const { return _direction; }
    void SetDirection(SliderDirection direction) {
        _direction = direction;
        Place();
    }
    void SetWholeNumbers(bool whole) {
        _wholeNumbers = whole;
        SetValue(_value);
    }
    /// The rectangle that spans from the start to the value, and the one that sits at the value.
    void SetFillAndHandle(Ref<RectTransform> fill, Ref<RectTransform> handle = {}) {
        _fill = std::move(fill);
        _handle = std::move(handle);
        Place();
    }

    Event<float> valueChanged;

    void OnPointerDown(PointerData& data) override;
    void OnBeginDrag(PointerData& data) override;
    void OnDrag(PointerData& data) override;
    void OnEndDrag(PointerData&) override {}

protected:
    void OnStart() override;

private:
    void SetFromPointer(const PointerData& data);
    void Place();

    float _minValue = 0;
    float _maxValue = 1;
    float _value = 0;
    bool _wholeNumbers = false;
    SliderDirection _direction = SliderDirection::LeftToRight;
    Ref<RectTransform> _fill;
    Ref<RectTransform> _handle;
};

} // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::SliderDirection> {
    static constexpr std::array values{std::pair{"leftToRight", ui::SliderDirection::LeftToRight},
                                       std::pair{"rightToLeft", ui::SliderDirection::RightToLeft},
                                       std::pair{"bottomToTop", ui::SliderDirection::BottomToTop},
                                       std::pair{"topToBottom", ui::SliderDirection::TopToBottom}};
};
} // namespace engine
