/*
 * Covers two calculations, the anchors that follow from a safe area and the viewport that holds a
 * 16:9 picture, and then the component that applies the first of them to its own node.
 */
#include "ui/geometry/SafeAreaAligner.h"

#include "engine/scene/RectTransform.h"
#include "engine/ui/Ui.h"
#include "tests/engine/ui/UiFixture.h"

namespace zuviva {
namespace {

using SafeAreaTest = engine::testing::UiTest;

TEST(SafeAreaAligner, KeepsOnlyTheHorizontalInsetsOfTheSafeArea) {
    struct Case {
        const char* screen;
        engine::Rect safe;
        float width;
        float min, max;
    };
    // For the notched phone the left anchor is 88 / 2340 = 0.0376 and the right one (88 + 2164) /
    // 2340 = 0.9624. The x anchors passed in are replaced, while 0.1 and 0.9 on y come back
    // untouched.
    const Case cases[] = {
        {"4:3 tablet, no notch", {0, 0, 2048, 1536}, 2048, 0, 1},
        {"16:9, no notch", {0, 0, 1920, 1080}, 1920, 0, 1},
        {"21:9 phone with a notch", {88, 0, 2164, 1080}, 2340, 0.0376f, 0.9624f},
    };
    for (const auto& c : cases) {
        const auto anchors = SafeAreaAligner::Align(c.safe, c.width, {{0.2f, 0.1f}, {0.8f, 0.9f}});
        EXPECT_NEAR(anchors.min.x, c.min, 1e-4) << c.screen;
        EXPECT_NEAR(anchors.max.x, c.max, 1e-4) << c.screen;
        EXPECT_FLOAT_EQ(anchors.min.y, 0.1f) << c.screen;
        EXPECT_FLOAT_EQ(anchors.max.y, 0.9f) << c.screen;
    }
}

// At 2340 x 1080 the picture is 1080 * 16 / 9 = 1920 wide, a share of 0.8205, and each bar takes
// half the rest, 0.0897. On a tall screen the same is done with the height. An exact 16:9 screen
// yields no viewport at all.
TEST(SafeAreaAligner, FitsA16By9PictureWithBarsOnTheLongerSides) {
    auto wide = FixedAspectViewport({2340, 1080});
    ASSERT_TRUE(wide);
    EXPECT_NEAR(wide->x, 0.0897f, 1e-4);
    EXPECT_NEAR(wide->z, 0.8205f, 1e-4);
    EXPECT_EQ(wide->w, 1);
    auto tall = FixedAspectViewport({1536, 2048});
    ASSERT_TRUE(tall);
    EXPECT_NEAR(tall->y, 0.2891f, 1e-4);
    EXPECT_NEAR(tall->w, 0.4219f, 1e-4);
    auto fourThree = FixedAspectViewport({2048, 1536});
    ASSERT_TRUE(fourThree);
    EXPECT_NEAR(fourThree->w, 0.75f, 1e-4);
    EXPECT_FALSE(FixedAspectViewport({1920, 1080}));
}

TEST_F(SafeAreaTest, AnchorsItsNodeWhenItWakes) {
    Ui().SetScreenSize({2340, 1080});
    Ui().SetSafeArea(engine::Rect{88, 0, 2164, 1080});
    auto node = Box("Bar", canvas, {0, 0}, {100, 100});
    node->GetComponent<engine::RectTransform>()->SetAnchors({0, 0.25f}, {1, 0.75f});
    // Screen, safe area and the node's anchors are set before this, because the anchors are read
    // back without running a frame: adding the component has to align the node at once.
    node->AddComponent<SafeAreaAligner>();
    auto rect = node->GetComponent<engine::RectTransform>();
    EXPECT_NEAR(rect->AnchorMin().x, 0.0376f, 1e-4);
    EXPECT_NEAR(rect->AnchorMax().x, 0.9624f, 1e-4);
    EXPECT_FLOAT_EQ(rect->AnchorMin().y, 0.25f);
    EXPECT_FLOAT_EQ(rect->AnchorMax().y, 0.75f);
}

} // namespace
} // namespace zuviva
