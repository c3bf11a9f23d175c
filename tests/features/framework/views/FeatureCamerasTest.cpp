/*
 * Checks camera sizing, swipe paging, panning and full-screen resizing against worked numbers.
 * Most cases hand a component plain values, such as a texture size or pointer offsets, and compare
 * its answer directly. The swipe cases replace the page-moving hooks with recorders, so only the
 * decision to turn is judged. The resize case instead changes the reported screen between runs of
 * the clock and waits for the component to catch up.
 */
#include "features/framework/views/FeatureCameras.h"

#include "engine/object/Service.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Ui.h"
#include "tests/features/framework/views/FeatureViewsFixture.h"
#include "ui/geometry/RectTransformExtensions.h"

#include <cmath>

namespace zuviva {
namespace {

using FeatureCamerasTest = FeatureViewsTest;

// The expected sizes follow from the texture's aspect against 1920 x 1080, about 1.778. At 2400 x
// 1080 the aspect is 2.222, and 10 * 1.778 / 2.222 = 8 for the base view. At 1440 x 1080 it is
// 1.333, and 10 * 1.778 / 1.333 = 13.333 for the feature view. Each view keeps 10 on the side it
// does not adjust, and both keep it at the reference aspect.
TEST_F(FeatureCamerasTest, TheBaseViewNarrowsOnAWideTextureAndTheFeatureViewWidensOnANarrowOne) {
    auto node = Box("Cameras", canvas, {10, 10});
    auto base = node->AddComponent<BaseFeatureCameraView>();
    auto feature = node->AddComponent<FeatureCameraView>();
    auto lens = Box("Lens", node, {10, 10})->AddComponent<FeatureVirtualCamera>();
    struct Case {
        glm::vec2 texture;
        float base;
        float feature;
    };
    for (const Case& row : {Case{{2400, 1080}, 8, 10}, Case{{1440, 1080}, 10, 13.333F}, Case{{1920, 1080}, 10, 10}}) {
        // Both views write into the same lens, so its size is put back to 10 before each call;
        // otherwise the second result could carry over the first.
        lens->SetOrthographicSize(10);
        base->AdjustCameraOrthographicSize(*lens, 10, row.texture);
        EXPECT_NEAR(lens->OrthographicSize(), row.base, 0.01) << row.texture.x;
        lens->SetOrthographicSize(10);
        feature->AdjustCameraOrthographicSize(*lens, 10, row.texture);
        EXPECT_NEAR(lens->OrthographicSize(), row.feature, 0.01) << row.texture.x;
    }
    // No brain and no impulse source are set on this view. Each of the two calls must report its
    // missing reference once and return instead of failing.
    base->SetRenderTexture(nullptr);
    EXPECT_EQ(Errors("BaseFeatureCameraView Missing ref for _brain"), 1);
    (void)base->DoShake(1, 0.2F);
    EXPECT_EQ(Errors("No impulse reference attached ,DoShake failed"), 1);
}

/// Pages that a swipe area turned, and the offsets it followed.
class SwipeProbe : public BaseFeatureSwipeArea {
public:
    // Writes the inherited settings directly, so one area can be reused with a new threshold or
    // direction between drags.
    void Set(int threshold, eSwipeType type, bool invert) {
        _swipeThreshold = threshold;
        _swipeType = type;
        _invertDirection = invert;
    }
    std::vector<int> changes;
    std::vector<float> drags;

protected:
    // Records the requested change instead of moving pages: 1 for a turn onward, 0 for springing
    // back to the same page.
    void ChangePage(int change, bool, bool) override { changes.push_back(change); }
    void DragPage(float totalChange) override { drags.push_back(totalChange); }
};

TEST_F(FeatureCamerasTest, ASwipeTurnsPastTheThresholdFlicksAtOnceAndSpringsBackShortOfIt) {
    auto area = Box("Swipe", canvas, {100, 100})->AddComponent<SwipeProbe>();
    // Plays one drag starting at x = 500. The listed values are offsets from that start, not
    // steps: {50, 180} visits 550 and then 680, a jump of 130. With `end` false the finger is
    // never lifted, so any page change seen must have come from the moves alone.
    auto drag = [&](std::vector<float> xs, bool end) {
        engine::ui::PointerData data;
        data.position = {500, 300};
        area->OnBeginDrag(data);
        for (float x : xs) {
            data.position = {500 + x, 300};
            area->OnDrag(data);
        }
        if (end)
            area->OnEndDrag(data);
    };
    area->Set(100, eSwipeType::Horizontal, false);
    drag({120}, true);
    drag({80}, true);
    area->Set(100, eSwipeType::Horizontal, true);
    drag({-120}, true);
    EXPECT_EQ(area->changes, (std::vector<int>{1, 0, 1})) << "+120 turns, +80 springs back, inverted -120 turns on";

    area->changes.clear();
    area->Set(100, eSwipeType::Horizontal, false);
    // The turn has to happen during the move, as no end is sent. The area must also stop dragging
    // by itself, or the same swipe could turn again on release.
    drag({50, 180}, false);
    EXPECT_EQ(area->changes, std::vector<int>{1}) << "a jump of 130 is a flick";
    EXPECT_FALSE(area->isDragging());
    area->changes.clear();
    area->drags.clear();
    // The moves are 50, 70 and 70. Their total of 190 is past the threshold of 100, yet nothing
    // turns, because a slow drag is decided on release. DragPage receives the total offset each
    // time, not the last step.
    drag({50, 120, 190}, false);
    EXPECT_TRUE(area->changes.empty()) << "steps of 70 only follow the finger";
    EXPECT_EQ(area->drags, (std::vector<float>{50, 120, 190}));
}

TEST_F(FeatureCamerasTest, APanMovesTheLensBySpeedTimesTheShareOfTheScreen) {
    auto pan = Box("Pan", canvas, {10, 10})->AddComponent<PanCamera>();
    // Each axis is divided by its own screen side: 100 / 1000 and 50 / 500 are both 0.1, and both
    // give 1.5, so the default speed is 15.
    EXPECT_NEAR(pan->PanFor({100, 0}, {1000, 500}).x, 1.5, 1e-5);
    EXPECT_NEAR(pan->PanFor({0, 50}, {1000, 500}).y, 1.5, 1e-5);
}

TEST_F(FeatureCamerasTest, AFullScreenRectangleFollowsEveryResizeOfTheWindow) {
    auto view = Box("Full", canvas, {200, 100});
    auto full = view->AddComponent<FeatureFullScreenRectTransform>();
    auto& ui = engine::Service<engine::ui::Ui>();
    // Lays the canvas out before measuring, so the rectangle reflects the present sizes, and
    // rounds to whole pixels so that exact comparison holds.
    auto onScreen = [&] {
        ui.Layout();
        const engine::Rect rect = RectTransformExtensions::GetScreenRect(*view->GetComponent<engine::RectTransform>());
        return glm::vec2(std::round(rect.width), std::round(rect.height));
    };
    glm::ivec2 screen{1280, 720};
    // Captures `screen` by reference, so assigning to it later changes what AppTools reports
    // without installing a new source.
    AppTools::SetScreenSource([&] { return AppTools::ScreenSize{screen.x, screen.y}; });
    RunFrames(2);
    EXPECT_EQ(onScreen(), glm::vec2(1280, 720));
    for (glm::ivec2 size : {glm::ivec2{1600, 720}, glm::ivec2{1280, 960}}) {
        // The reported screen and the Ui's own size are two separate values and must change
        // together. The 0.2 s run then gives the component time to notice and resize. The first
        // new size alters the width alone, the second both sides.
        screen = size;
        ui.SetScreenSize(size);
        ui.Layout();
        Run(0.2);
        EXPECT_EQ(onScreen(), glm::vec2(size)) << size.x << " x " << size.y;
    }
    EXPECT_EQ(full->ResizeCount(), 3) << "once at start and once for each new size";
}

} // namespace
} // namespace zuviva
