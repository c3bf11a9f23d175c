/*
 * Moves, anchors and resizes live elements under the fixture's canvas and checks most results as
 * screen or world rectangles, so that it matters where an element ends up and not which offsets
 * took it there. A Frame() comes before the reads that depend on a finished layout. Within a test
 * the calls build on each other, and several expectations are values that an earlier call left
 * behind.
 */
#include "ui/geometry/RectTransformExtensions.h"

#include "engine/scene/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/geometry/RectExtensions.h"

namespace zuviva {
namespace {

using RectTransformTest = engine::testing::UiTest;
namespace RT = RectTransformExtensions;

// Hands out a plain reference that does not keep the component alive, so the node has to stay in
// the scene while it is used. The node must have a RectTransform, as the result is dereferenced
// unchecked.
engine::RectTransform& RectOf(const engine::Ref<engine::Node>& node) {
    return *node->GetComponent<engine::RectTransform>().Lock();
}

TEST_F(RectTransformTest, MovesAnElementOverAScreenRectangleAndReanchorsItInPlace) {
    auto panel = Box("Panel", canvas, {100, 50}, {200, 100});
    Frame();
    auto& rect = RectOf(panel);
    const engine::Rect start = RT::GetScreenRect(rect);
    // The box hangs from the canvas centre at (640, 360): its offset moves it by (100, 50), and
    // half its size, again (100, 50), comes off to reach the min corner.
    EXPECT_NEAR(start.x, 640 + 100 - 100, 1e-3);
    EXPECT_NEAR(start.y, 360 + 50 - 50, 1e-3);
    EXPECT_FLOAT_EQ(RT::GetScreenAspect(rect), 2);

    const engine::Rect target{10, 20, 300, 60};
    RT::SetScreenRect(rect, target);
    EXPECT_TRUE(RectExtensions::Approximately(RT::GetScreenRect(rect), target, 1e-3f));
    EXPECT_EQ(rect.AnchorMin(), glm::vec2(0.5f)) << "anchors and pivot stay";

    RT::SetScreenRect(rect, {0, 0, 0, 50});
    EXPECT_TRUE(RectExtensions::Approximately(RT::GetScreenRect(rect), target, 1e-3f)) << "no area, no change";

    // The anchors now span the full width and the lowest twentieth of the parent, so the offsets
    // have to be worked out anew for the rectangle to stay on the target.
    RT::SetAnchorsWithCurrentScreenRect(rect, {0, 0}, {1, 0.05f});
    EXPECT_EQ(rect.AnchorMax(), glm::vec2(1, 0.05f));
    EXPECT_TRUE(RectExtensions::Approximately(RT::GetScreenRect(rect), target, 1e-3f)) << "it stays where it was";
}

TEST_F(RectTransformTest, PresetsInsetsAndSizes) {
    auto& rect = RectOf(Box("Panel", canvas, {0, 0}, {100, 40}));
    RT::SetAnchor(rect, AnchorPresets::HorStretchTop, 5, -7);
    EXPECT_EQ(rect.AnchorMin(), glm::vec2(0, 1));
    EXPECT_EQ(rect.AnchorMax(), glm::vec2(1, 1));
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(5, -7));
    // The anchors expected below are those HorStretchTop set, so these two calls must keep their
    // order. The pivot check with the cast value leans on the BottomCenter call in the same way.
    RT::SetAnchor(rect, AnchorPresets::BottomStretch, 3, 4);
    EXPECT_EQ(rect.AnchorMin(), glm::vec2(0, 1)) << "this preset keeps the anchors";
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(3, 4));
    RT::SetPivot(rect, PivotPresets::BottomCenter);
    EXPECT_EQ(rect.Pivot(), glm::vec2(0.5f, 0));
    RT::SetPivot(rect, static_cast<PivotPresets>(9));
    EXPECT_EQ(rect.Pivot(), glm::vec2(0.5f, 0));

    auto& inset = RectOf(Box("Inset", canvas, {0, 0}, {100, 40}));
    RT::SetInsetAndSizeFromParentEdgeInterior(inset, ParentEdge::Left, 120, 50);
    EXPECT_FLOAT_EQ(inset.Size().x, 30) << "inset kept to 100, so the size loses the 20 beyond it";
    EXPECT_FLOAT_EQ(inset.AnchorMin().x, 0);
    Frame();
    EXPECT_NEAR(RT::GetWorldRect(inset).x, 100, 1e-3);

    // An empty reference measures 0 instead of being dereferenced.
    EXPECT_EQ(TransformTools::GetWidth({}), 0);
    EXPECT_EQ(TransformTools::GetHeight(Box("Sized", canvas, {0, 0}, {12, 34})->GetComponent<engine::RectTransform>()),
              34);
}

TEST_F(RectTransformTest, FillsAnotherElementsSpace) {
    auto frame = Box("Frame", canvas, {-200, 100}, {300, 150});
    auto filler = Box("Filler", canvas, {0, 0}, {10, 10});
    Frame();
    RT::FillSpaceOf(RectOf(filler), RectOf(frame));
    Frame();
    EXPECT_TRUE(
        RectExtensions::Approximately(RT::GetWorldRect(RectOf(filler)), RT::GetWorldRect(RectOf(frame)), 1e-3f));

    // The child starts with an offset and a size of its own; both must give way for it to match
    // its parent.
    auto child = Box("Child", frame, {40, 40}, {5, 5});
    RT::FillParentSpace(RectOf(child));
    Frame();
    EXPECT_TRUE(RectExtensions::Approximately(RT::GetWorldRect(RectOf(child)), RT::GetWorldRect(RectOf(frame)), 1e-3f));
}

} // namespace
} // namespace zuviva
