#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/FramePacing.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/frame/Redraw.h"

#include <glm/vec3.hpp>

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

TEST(FramePacer, AnAmbientLoopIsDrawnAtMostThirtyTimesASecondWhateverTheLoopsBeat) {
    // Loops a little quicker than 60 a second, and one whose frames come unevenly.
    for (const double period : {1.0 / 60, 1.0 / 66, 0.015, 0.012}) {
        FramePacer pacer;
        std::uint64_t drawn = 0;
        for (double at = 0; at < 2.0; at += period)
            drawn += pacer.Draw(Seconds{at}, true, false) ? 1 : 0;
        EXPECT_LE(drawn, 61U) << "a frame every " << period << " s";
        EXPECT_GE(drawn, 50U) << "a frame every " << period << " s";
    }
    FramePacer uneven;
    std::uint64_t drawn = 0;
    double at = 0;
    for (int frame = 0; at < 2.0; ++frame, at += frame % 2 != 0 ? 0.014 : 0.019)
        drawn += uneven.Draw(Seconds{at}, true, false) ? 1 : 0;
    EXPECT_LE(drawn, 61U);
    EXPECT_GE(drawn, 50U);
}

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

// A frame that redraws only what changed must show what a whole drawing would: here a light among its neighbours goes
// out and comes back, which changes how many quads their call draws.
TEST(FramePacing, AQuadThatGoesOutAndComesBackIsRedrawnWhereItWasAndTheRestStays) {
    Application app({.window = {.title = "paced", .size = {320, 180}, .hidden = true}, .headless = true});
    bool lit = true;
    float moved = 130;
    const auto white = Texture::White();
    app.AddDrawer(0, [&](Renderer& renderer, glm::ivec2) {
        // Whole columns, so that the rows' order in the picture plays no part.
        renderer.DrawTexture(white, glm::mat4(1), {10, 0}, {30, 180}, {1, 0, 0, 1});
        if (lit)
            renderer.DrawTexture(white, glm::mat4(1), {50, 0}, {70, 180}, {0, 1, 0, 1});
        renderer.DrawTexture(white, glm::mat4(1), {90, 0}, {110, 180}, {0, 0, 1, 1});
        renderer.DrawTexture(white, glm::mat4(1), {moved, 0}, {moved + 20, 180}, {1, 1, 0, 1});
    });
    Pacing::SetOn(true);
    const auto shown = [&app](int x) {
        const Image picture = app.GetWindow().Capture();
        const auto pixel = picture.Pixel(x, 90);
        return glm::ivec3(pixel[0], pixel[1], pixel[2]);
    };
    const auto frame = [&app] {
        Redraw::Request();
        app.RunFrame();
    };
    frame();
    frame();
    EXPECT_EQ(shown(60), glm::ivec3(0, 255, 0));
    // Where nothing is ever drawn, the window's own colour.
    const glm::ivec3 clear = shown(300);

    lit = false;
    frame();
    EXPECT_EQ(shown(60), clear) << "the light went out";
    EXPECT_EQ(shown(20), glm::ivec3(255, 0, 0));
    EXPECT_EQ(shown(100), glm::ivec3(0, 0, 255));

    // Back on, while another quad of the same call moves away.
    lit = true;
    moved = 200;
    frame();
    EXPECT_EQ(shown(60), glm::ivec3(0, 255, 0));
    EXPECT_EQ(shown(140), clear) << "where the moved quad was";
    EXPECT_EQ(shown(210), glm::ivec3(255, 255, 0));
    EXPECT_EQ(shown(100), glm::ivec3(0, 0, 255));
    Pacing::SetOn(false);
}

} // namespace
} // namespace engine
