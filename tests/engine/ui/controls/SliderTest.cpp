/*
 * Works one slider through the pointer: single taps under different settings first, then drags
 * that also watch the fill, the handle and the change event. The slider is shared by all steps, so
 * each stage sets direction, whole numbers and range again before it touches the screen.
 */
#include "engine/ui/controls/Slider.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

using SliderTest = UiTest;

TEST_F(SliderTest, PressingAndDraggingSetTheValueAlongItsDirectionAndTheFillFollows) {
    auto node = Panel("Volume", canvas, {0, 0}, {400, 40});
    auto fill = Box("Fill", node, {0, 0}, {0, 0})->GetComponent<RectTransform>();
    auto handle = Box("Handle", node, {0, 0}, {40, 40})->GetComponent<RectTransform>();
    auto slider = node->AddComponent<ui::Slider>();
    slider->SetFillAndHandle(fill, handle);
    Frame();

    struct Case {
        ui::SliderDirection direction;
        float max;
        bool whole;
        float x;
        float expected;
    };
    // The slider spans 440 to 840 across the screen.
    const Case cases[] = {
        {ui::SliderDirection::LeftToRight, 1, false, 540, 0.25f},
        {ui::SliderDirection::LeftToRight, 10, true, 557, 3},
        {ui::SliderDirection::RightToLeft, 1, false, 540, 0.75f},
    };
    // The slider starts at 440 and is 400 wide, so x 540 is 100 / 400 = 0.25, or 1 - 0.25 = 0.75
    // counted from the right. At 557 the share is 0.2925, which on a range of 10 is 2.925 and
    // becomes 3 in whole numbers.
    for (const auto& test : cases) {
        slider->SetDirection(test.direction);
        slider->SetWholeNumbers(test.whole);
        slider->SetRange(0, test.max);
        Tap({test.x, 360});
        EXPECT_NEAR(slider->Value(), test.expected, 1e-4f) << test.x;
    }

    slider->SetDirection(ui::SliderDirection::LeftToRight);
    slider->SetWholeNumbers(false);
    slider->SetRange(0, 1);
    std::vector<float> values;
    // Subscribed only after the settings are back, so the list holds what the drags report and
    // nothing from the cases above.
    slider->valueChanged.Subscribe(*node.Lock(), [&](float value) { values.push_back(value); });
    Drag({450, 360}, {740, 360}, 3);
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);
    EXPECT_NEAR(fill->AnchorMax().x, 0.75f, 1e-4f);
    EXPECT_NEAR(handle->AnchorMin().x, 0.75f, 1e-4f);
    // A drag keeps the slider past its end, where the value stops.
    Drag({740, 360}, {1100, 360}, 3);
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    EXPECT_FLOAT_EQ(values.back(), 1);
}

} // namespace
} // namespace engine::testing
