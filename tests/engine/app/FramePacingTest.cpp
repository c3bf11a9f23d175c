#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/FramePacing.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/frame/Redraw.h"

namespace engine {
namespace {

/// One frame of a paced loop: when it runs, whether its picture changed, whether something asked for the full rate,
/// whether input came in it, and whether it should be drawn.
struct Step {
    double at;
    bool changed;
    bool full;
    bool input;
    bool drawn;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

class FramePacerTest : public testing::TestWithParam<Case> {};

TEST_P(FramePacerTest, DrawsOnlyTheFramesThatShowSomethingNew) {
    FramePacer pacer;
    // The first frame is always drawn; each case starts from a screen already shown.
    ASSERT_TRUE(pacer.Draw(Seconds{0}, false, false));
    for (std::size_t i = 0; i < GetParam().steps.size(); ++i) {
        const Step& step = GetParam().steps[i];
        if (step.input)
            pacer.Input(Seconds{step.at});
        EXPECT_EQ(pacer.Draw(Seconds{step.at}, step.changed, step.full), step.drawn) << "frame " << i;
    }
}

constexpr double F = 1.0 / 60;

INSTANTIATE_TEST_SUITE_P(
    Frames, FramePacerTest,
    testing::Values(
        Case{"AtRest", {{F, false, false, false, false}, {2 * F, false, false, false, false}}},
        // A request for the full rate does not draw a picture that has not changed.
        Case{"StillTween", {{F, false, true, false, false}}},
        Case{"Tween",
             {{F, true, true, false, true}, {2 * F, true, true, false, true}, {3 * F, true, true, false, true}}},
        // Only an ambient loop moves: every other frame at 60 a second, so 30 a second.
        Case{"Ambient",
             {{F, true, false, false, false},
              {2 * F, true, false, false, true},
              {3 * F, true, false, false, false},
              {4 * F, true, false, false, true}}},
        // A tap amid an ambient loop draws its own frame at once, and the frames after it at the full rate.
        Case{"TapDuringAmbient",
             {{2 * F, true, false, false, true},
              {3 * F, true, false, true, true},
              {4 * F, true, false, false, true},
              // Once the full rate has run out, the loop is back to every other frame.
              {3 * F + FramePacer::FullRateAfterInput.count() + F, true, false, false, true},
              {3 * F + FramePacer::FullRateAfterInput.count() + 2 * F, true, false, false, false}}},
        // A late frame of an ambient loop is drawn as soon as it comes.
        Case{"AmbientAfterAPause", {{0.5, true, false, false, true}, {0.5 + F, true, false, false, false}}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(FramePacer, DrawsAForcedFrameWhateverItShowsAndCountsTheFramesDrawn) {
    FramePacer pacer;
    pacer.Draw(Seconds{0}, true, true);
    EXPECT_FALSE(pacer.Draw(Seconds{F}, false, false));
    pacer.Force();
    EXPECT_TRUE(pacer.Draw(Seconds{2 * F}, false, false));
    EXPECT_FALSE(pacer.Draw(Seconds{3 * F}, false, false));
    EXPECT_EQ(pacer.DrawnFrames(), 2U);
}

TEST(FramePacing, ThePacedLoopShowsAFrameOnlyWhenItsPictureChanged) {
    Application app({.window = {.title = "paced", .size = {320, 180}, .hidden = true}, .headless = true});
    float x = 10;
    const auto white = Texture::White();
    app.AddDrawer(0, [&x, &white](Renderer& renderer, glm::ivec2) {
        renderer.DrawTexture(white, glm::mat4(1), {x, 10}, {x + 20, 30});
    });
    Pacing::SetOn(true);
    const auto drawn = [] { return Pacing::Pacer().DrawnFrames(); };
    app.RunFrame();
    const auto first = drawn();
    for (int i = 0; i < 3; ++i)
        app.RunFrame();
    EXPECT_EQ(drawn(), first) << "nothing moved";

    // A view that moves at the full rate is shown in the frame that moved it.
    x = 40;
    Redraw::Request();
    app.RunFrame();
    EXPECT_EQ(drawn(), first + 1);
    Redraw::Request();
    app.RunFrame();
    EXPECT_EQ(drawn(), first + 1) << "asking for the full rate draws nothing new";

    // So is what a tap changed, in the tap's own frame.
    app.GetInput().Tap({100, 100});
    x = 70;
    app.RunFrame();
    EXPECT_EQ(drawn(), first + 2);
    Pacing::SetOn(false);
}

} // namespace
} // namespace engine
