/*
 * Checks the board camera two ways: a table of boxes goes through the visibility check, then one
 * camera is moved, reset and shaken. That second test is a sequence, as each step starts from the
 * position and field of view the last one left. Run plays the animations forward, so a result
 * checked with no Run before it must be there at once.
 */
#include "zuviva/screen/board/BoardCamera.h"

#include "engine/scene/Node.h"
#include "tests/engine/anim/AnimFixture.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

/// An orthographic camera whose world units are the pixels of a 1000 by 500 screen.
engine::Camera Flat() {
    return engine::Camera::Overlay({1000, 500});
}

Bounds Box(float x, float y, float width, float height) {
    return {.Min = {x, y, 0}, .Max = {x + width, y + height, 0}};
}

TEST(BoardCameraFit, TheTreeFitsUpToTheSafeAreasMarginAndBesideTheHud) {
    const engine::Rect safe{0, 0, 1000, 500};
    const engine::Rect hud{0, 0, 1000, 100};
    struct Case {
        Bounds tree;
        bool visible;
        const char* what;
    };
    // The limit is 950 of the safe area's 1000 pixels, so a width of 950 passes and 951 fails. The
    // HUD spans y 0 to 100: a tree starting at 100 shares only its edge, one starting at 99
    // overlaps it.
    for (const Case& c : {
             Case{Box(25, 100, 950, 200), true, "exactly 95% of the width"},
             Case{Box(20, 100, 951, 200), false, "a little wider"},
             Case{Box(100, 0, 100, 500), false, "the full height, but over the HUD"},
             Case{Box(100, 100, 300, 100), true, "touching the HUD's edge"},
             Case{Box(100, 99, 300, 100), false, "one pixel over it"},
         }) {
        EXPECT_EQ(IsTreeFullyVisible(Flat(), c.tree, {1000, 500}, safe, std::span(&hud, 1)), c.visible) << c.what;
    }
    EXPECT_TRUE(IsTreeFullyVisible(Flat(), Box(100, 0, 100, 500), {1000, 500}, safe, {})) << "the full height fits";
}

class BoardCameraTest : public engine::testing::AnimTest {};

TEST_F(BoardCameraTest, CentresOverTheTreeKeepingItsOffsetAndHeight) {
    auto camera = engine::Node::Create("BoardCamera")->AddComponent<BoardCamera>();
    engine::Camera lens;
    lens.projection = engine::Projection::Perspective;
    lens.fieldOfView = 30;
    lens.position = {0, -6, 40};
    camera->Initialize(lens, {0, 0, 0});

    auto move = camera->CenterToTree(Box(2, 4, 6, 2), true, 0.5F);
    Run(0.6);
    ASSERT_TRUE(move.IsSucceeded());
    // The box's centre is (2 + 3, 4 + 1) = (5, 5), and the lens's starting offset of (0, -6) makes
    // that (5, -1).
    EXPECT_EQ(camera->Camera().position, glm::vec3(5, -1, 40));

    camera->Camera().fieldOfView = 42;
    auto unchanged = camera->ChangeCameraFOV(42, 42, true);
    EXPECT_TRUE(unchanged.IsSucceeded()) << "equal values do nothing";
    // Must undo both the move and the 42 set above, without animating.
    auto reset = camera->ResetView(Box(0, 0, 0, 0), false);
    EXPECT_TRUE(reset.IsSucceeded());
    EXPECT_EQ(camera->FieldOfView(), 30);
    EXPECT_EQ(camera->Camera().position, glm::vec3(0, -6, 40));

    auto pulse = camera->PlayCameraShakeEffect();
    Run(0.75);
    EXPECT_GT(camera->FieldOfView(), 30.5F) << "the bump widens the view half way through";
    Run(0.5);
    ASSERT_TRUE(pulse.IsSucceeded());
    EXPECT_NEAR(camera->FieldOfView(), 30, 1e-4F) << "and comes back to where it was";
}

} // namespace
} // namespace zuviva
