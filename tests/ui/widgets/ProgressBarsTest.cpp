/*
 * Checks two kinds of progress bar, loaded from toolkit templates, by reading the geometry of the
 * fill while frames run. One bar slides a fill of fixed width sideways, so its tests read the
 * position; the other widens its fill, so its tests read the width and the points whose actions
 * have run. The loading helpers store the fill in the fixture, so a bar must be loaded before its
 * position or width is read.
 */
#include "engine/async/Task.h"
#include "engine/ui/text/Text.h"
#include "tests/ui/ToolkitFixture.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/SlidingMaskProgressBar.h"

#include <string>
#include <vector>

namespace zuviva {
namespace {

class ProgressBarsTest : public ToolkitTest {
protected:
    /// The slide bar with its fill made 200 wide.
    engine::Ref<ProgressBar> SlideBar() {
        auto bar = Load("ui/toolkit/slide_bar");
        fill = bar->FindDescendant("Fill");
        // The size delta is added to the span of the anchors, so -200 leaves 200 of a span of 400.
        Rect(fill).SetSizeDelta({-200, -6});
        RunFrames(1);
        return bar->GetComponent<ProgressBar>();
    }
    float X() const { return Rect(fill).AnchoredPosition().x; }
    float Width() const { return Rect(fill).Size().x; }

    engine::Ref<engine::Node> fill;
};

TEST_F(ProgressBarsTest, TheSlideBarStandsOneWidthAsideAtZeroAndInPlaceAtOne) {
    auto bar = SlideBar();
    struct Case {
        float value;
        bool reverse;
        float x;
    };
    // The expected x is (value - 1) * 200 with the value held to 0..1: 0.5 gives -100, -0.5 counts
    // as 0 and 3 as 1. Reversed, 1 is placed as 0 would be, at -200.
    for (const Case& row : {Case{0, false, -200}, Case{0.5F, false, -100}, Case{1, false, 0}, Case{1, true, -200},
                            Case{-0.5F, false, -200}, Case{3, false, 0}}) {
        bar->reverseProgress = row.reverse;
        bar->SetValue(row.value);
        EXPECT_FLOAT_EQ(X(), row.x) << row.value << (row.reverse ? " reversed" : "");
    }
    bar->SetText("7 / 10");
    EXPECT_EQ(fill->Parent()->FindDescendant("Text")->GetComponent<engine::ui::Text>()->Value(), "7 / 10");
}

TEST_F(ProgressBarsTest, AStoppedSlideEndsItsPromiseAsCancelledAndCallsNoCompletion) {
    auto bar = SlideBar();
    // The slide goes to 1 in one second from a start of 0.5, and (0.5 - 1) * 200 is the -100 seen
    // before any frame has run.
    auto slide = bar->SetValuePromise(1, 1, 0.5F);
    EXPECT_FLOAT_EQ(X(), -100) << "it jumps to its start";
    Run(1.1);
    ASSERT_TRUE(slide.IsDone());
    EXPECT_FALSE(slide.IsCanceled());
    EXPECT_FLOAT_EQ(X(), 0);

    // With no start given it leaves from where the bar stands, at 1, and is cut off after 0.3 of
    // its one second, so the fill stays short of -200.
    auto stopped = bar->SetValuePromise(0, 1);
    Run(0.3);
    bar->GetNode()->SetActive(false);
    ASSERT_TRUE(stopped.IsDone()) << "disabling the bar stops it, and the promise with it";
    EXPECT_TRUE(stopped.IsCanceled());
    EXPECT_GT(X(), -200);

    // A completion callback runs once when the slide completes, and never for a slide that is stopped or replaced.
    bar->GetNode()->SetActive(true);
    int completed = 0;
    bar->SetValueAnimated(1, 0.5F, {}, [&] { ++completed; });
    Run(0.2);
    // This replaces the first slide 0.2 s into its 0.5 s. Adding 10 instead of 1 would tell which
    // of the two callbacks had run.
    bar->SetValueAnimated(0.5F, 0.5F, {}, [&] { completed += 10; });
    Run(0.2);
    bar->Stop();
    // The wait is longer than either slide, so a completion left behind would have been counted by
    // now.
    Run(0.6);
    EXPECT_EQ(completed, 0);
    bar->SetValueAnimated(0, 0.5F, 0.2F, [&] { ++completed; });
    Run(0.6);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(X(), -200);
}

class SlidingMaskTest : public ProgressBarsTest {
protected:
    engine::Ref<SlidingMaskProgressBar> MaskBar(float slowAt) {
        auto node = Load("ui/toolkit/sliding_mask_bar");
        fill = node->FindDescendant("Fill");
        auto bar = node->GetComponent<SlidingMaskProgressBar>();
        std::vector<SlidingMaskProgressBar::PointAction> points;
        // Each action records its own point in the fixture, so the list shows both which actions
        // ran and in what order.
        for (float point : {0.0F, 0.25F, 0.5F, 0.75F})
            points.emplace_back(point, [this, point] { ran.push_back(point); });
        bar->Setup(400, 0, std::move(points), slowAt);
        return bar;
    }
    std::vector<float> ran;
};

TEST_F(SlidingMaskTest, EachPointRunsItsActionAsTheFillReachesIt) {
    auto bar = MaskBar(-1);
    bool done = false;
    // The points split the way into quarters of one second each: a width of 100 after 1 s, 200
    // after 2 s, and the completion a second later.
    bar->StartProgress(0.5F, {}, 0, 1, [&] { done = true; });
    RunFrames(1);
    EXPECT_EQ(ran, std::vector<float>{0}) << "the action of 0 runs before the fill moves";
    Run(1.02);
    // A quarter of 400 is 100. The tolerance covers the overshoot: 0.02 s into the next segment
    // already adds about 2.
    EXPECT_NEAR(Width(), 100, 4);
    EXPECT_EQ(ran, (std::vector<float>{0, 0.25F}));
    Run(1);
    EXPECT_NEAR(Width(), 200, 1);
    EXPECT_EQ(ran, (std::vector<float>{0, 0.25F, 0.5F}));
    EXPECT_FALSE(done) << "one more segment time passes at the target";
    Run(1);
    EXPECT_TRUE(done);
    EXPECT_NEAR(bar->currentFill, 0.5F, 0.01F);
}

TEST_F(SlidingMaskTest, TheSegmentOverTheSlowDownPointFillsItsLastStretchSlowly) {
    auto bar = MaskBar(0.4F);
    // The slow-down point 0.4 lies between the points 0.25 and 0.5, and (0.4 - 0.25) / 0.25 = 0.6
    // of that segment comes before it.
    EXPECT_FLOAT_EQ(bar->GetLastSegmentLength(0.4F, 2), 0.6F);
    bool done = false;
    bar->StartProgress(0.5F, {}, 0, 1, [&] { done = true; });
    Run(1.02);
    EXPECT_NEAR(Width(), 100, 4);
    Run(0.6);
    EXPECT_NEAR(Width(), 160, 1.5) << "0.25 to 0.4 in 0.6 of a segment";
    EXPECT_EQ(ran, (std::vector<float>{0, 0.25F}));
    // Half of the 0.75 s has gone by, so the fill is halfway from 160 to 200.
    Run(0.375);
    EXPECT_NEAR(Width(), 180, 1.5) << "then on to 0.5 in slowFillTime, 0.75 s";
    Run(0.4);
    EXPECT_NEAR(Width(), 200, 1);
    EXPECT_EQ(ran, (std::vector<float>{0, 0.25F, 0.5F}));
    Run(1.05);
    EXPECT_TRUE(done);
}

TEST_F(SlidingMaskTest, ATargetBelowTheMinimumFillsToItWithoutMeasuring) {
    auto bar = MaskBar(-1);
    std::vector<float> updates;
    // The target 0.01 is raised to the minimum 0.05, and 0.05 * 400 is a width of 20. The update
    // callback is not called on this path.
    bar->StartProgress(0.01F, [&](float value) { updates.push_back(value); }, 0, 0.5F);
    Run(0.6);
    EXPECT_NEAR(Width(), 20, 0.5) << "the minimum fill, 0.05";
    EXPECT_TRUE(updates.empty());
    EXPECT_EQ(ran, std::vector<float>{0}) << "only the point of 0 lies at or below it";
    // Resetting also drops the points given at setup, not just the width.
    bar->Reset();
    EXPECT_FLOAT_EQ(Width(), 0);
    EXPECT_TRUE(bar->actionAtProgressPointList.empty());
}

} // namespace
} // namespace zuviva
