/*
 * Pins down the rectangle helpers on plain values, without a scene or a fixture. Rectangles are
 * written as x, y, width and height, with y growing upwards, so the top edge is y plus height.
 * Many helpers answer twice, with a return value and through an out parameter, and the tests check
 * both, including what the out parameter holds after a miss. Boundary cases such as shared edges,
 * zero sizes and factors beyond 1 get the most attention, since callers depend on the exact rule
 * there.
 */
#include "ui/geometry/RectExtensions.h"

#include <cmath>

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using engine::Rect;
namespace R = RectExtensions;

// Compares field by field with a tolerance of 1e-4, so that rounding in a division or an
// interpolation does not fail a case; the last argument names the case in the output.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-4) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-4) << what;
}

TEST(RectExtensions, EdgesFollowTheEnginesBoundaryRules) {
    const Rect box{0, 0, 10, 10};
    struct Case {
        Rect r2;
        bool contains, covers, intersects;
        Rect intersection;
    };
    // Contains leaves out the max edges while Covers accepts them, so the box covers itself but
    // does not contain itself. Touching along x = 10 is no intersection, as the shared strip would
    // have no width.
    const Case cases[] = {
        {{0, 0, 10, 10}, false, true, true, {0, 0, 10, 10}},    // its own max corner is outside
        {{2, 2, 3, 3}, true, true, true, {2, 2, 3, 3}},         // inner one, returned unchanged
        {{10, 0, 5, 10}, false, false, false, {0, 0, 0, 0}},    // shares only an edge
        {{5, 5, 10, 10}, false, false, true, {5, 5, 5, 5}},     // partial overlap
        {{-5, -5, 20, 20}, false, false, true, {0, 0, 10, 10}}, // the box inside it
    };
    for (const auto& c : cases) {
        EXPECT_EQ(R::Contains(box, c.r2), c.contains) << c.r2.x << "," << c.r2.y;
        EXPECT_EQ(R::Covers(box, c.r2, 0), c.covers) << c.r2.x << "," << c.r2.y;
        // Filled with ones beforehand, so that the edge-only case passes only if a miss really
        // writes zeros.
        Rect intersection{1, 1, 1, 1};
        EXPECT_EQ(R::Intersects(box, c.r2, intersection), c.intersects) << c.r2.x << "," << c.r2.y;
        ExpectRect(intersection, c.intersection, "intersection");
    }
}

TEST(RectExtensions, MeasuresCornersEdgesAndRelativeSpaces) {
    const Rect box{0, 0, 10, 10};
    EXPECT_EQ(R::GetEdges(box, {10, 10}), EdgeFlags::Top | EdgeFlags::Right);
    EXPECT_EQ(R::GetEdges(box, {0, 5}), EdgeFlags::Left);
    EXPECT_EQ(R::GetEdges(box, {5, 5}), EdgeFlags::None);
    std::array<glm::vec2, 4> corners;
    // The order runs from the min corner up the left side and round: x ends at 1 + 3 = 4 and y at
    // 2 + 4 = 6. Code that indexes the corners relies on it.
    R::GetCorners({1, 2, 3, 4}, corners);
    EXPECT_EQ(corners[0], glm::vec2(1, 2));
    EXPECT_EQ(corners[1], glm::vec2(1, 6));
    EXPECT_EQ(corners[2], glm::vec2(4, 6));
    EXPECT_EQ(corners[3], glm::vec2(4, 2));

    ExpectRect(R::InViewportCoordinatesOf({3, 4, 5, 6}, {3, 4, 5, 6}), {0, 0, 1, 1}, "own space");
    ExpectRect(R::InViewportCoordinatesOf({5, 5, 5, 5}, box), {0.5f, 0.5f, 0.5f, 0.5f}, "half");
    // A reference rectangle without width cannot be divided by, so the result falls back to the
    // whole unit rectangle.
    ExpectRect(R::InViewportCoordinatesOf(box, {0, 0, 0, 5}), {0, 0, 1, 1}, "collapsed");
    // A height of zero gives NaN, not the infinity that a plain 5 / 0 would, so callers have to
    // test with isnan.
    EXPECT_TRUE(std::isnan(R::GetAspect(Rect{0, 0, 5, 0})));
    EXPECT_FLOAT_EQ(R::GetAspect(Rect{0, 0, 16, 9}), 16.0f / 9);
    ExpectRect(R::Encapsulate({0, 0, 1, 1}, {5, -2, 1, 1}), {0, -2, 6, 3}, "encapsulate");
    // The factor 2 is cut to 1 here and lands on the target. Unclamped, it runs past it: x = 0 + 2
    // * 10 = 20 and width = 10 + 2 * 10 = 30.
    ExpectRect(R::LerpTo({0, 0, 10, 10}, {10, 10, 20, 20}, 2), {10, 10, 20, 20}, "clamped lerp");
    ExpectRect(R::LerpToUnclamped({0, 0, 10, 10}, {10, 10, 20, 20}, 2), {20, 20, 30, 30}, "unclamped lerp");
}

TEST(RectExtensions, ClampsPointsAndClipsSegments) {
    const Rect box{0, 0, 10, 10};
    glm::vec3 inside{5, 5, 1};
    // The return value tells whether the point had to move; z passes through in both cases.
    EXPECT_FALSE(R::Clamp(box, inside));
    EXPECT_EQ(inside, glm::vec3(5, 5, 1));
    glm::vec3 outside{20, 5, 3};
    EXPECT_TRUE(R::Clamp(box, outside));
    EXPECT_EQ(outside, glm::vec3(10, 5, 3));

    glm::vec3 a, b;
    EXPECT_TRUE(R::IntersectsLine(box, {-10, 5, 0}, {20, 5, 0}, a, b));
    EXPECT_NEAR(a.x, 0, 1e-4);
    EXPECT_NEAR(b.x, 10, 1e-4);
    // The segment runs above the box. On a miss the outputs take the segment's own ends, replacing
    // the points left from the hit before.
    EXPECT_FALSE(R::IntersectsLine(box, {-10, 20, 0}, {20, 20, 0}, a, b));
    EXPECT_EQ(a, glm::vec3(-10, 20, 0));
    EXPECT_EQ(b, glm::vec3(20, 20, 0));
}

TEST(RectExtensions, GrowsAnOverlapToTheMinimumSizeWhereItCan) {
    const Rect bounds{0, 0, 100, 100};
    Rect out;
    // The rectangle spans x from -50 to -30 and misses the bounds altogether, yet the result is
    // set against the left edge at the minimum width of 30.
    EXPECT_EQ(R::ClosestIntersectionThatMeetsConstraints({-50, 10, 20, 50}, bounds, out, 30, 30),
              RectConstraintsAdjustment::ADJUSTED_TO_MEET_CONSTRAINTS);
    ExpectRect(out, {0, 10, 30, 50}, "left of the bounds");
    EXPECT_EQ(R::ClosestIntersectionThatMeetsConstraints({-5, 10, 10, 50}, bounds, out, 30, 30),
              RectConstraintsAdjustment::ADJUSTED_TO_MEET_CONSTRAINTS);
    ExpectRect(out, {0, 10, 30, 50}, "narrow against the left edge");
    EXPECT_EQ(R::ClosestIntersectionThatMeetsConstraints({70, 10, 10, 50}, bounds, out, 30, 30),
              RectConstraintsAdjustment::ADJUSTED_BUT_FAILED_TO_MEET_CONSTRAINTS);
    EXPECT_FLOAT_EQ(out.width, 10);
    EXPECT_EQ(R::ClosestIntersectionThatMeetsConstraints({10, 10, 50, 50}, bounds, out, 30, 30),
              RectConstraintsAdjustment::NONE);

    // A width of 150 cannot fit into 100, so only the right edge is checked. The low box hangs 5
    // below the bounds and is brought up to y = 0.
    Rect wide{-20, 5, 150, 10};
    R::Constrain(bounds, wide);
    EXPECT_FLOAT_EQ(wide.XMax(), 100);
    Rect low{20, -5, 10, 10};
    R::Constrain(bounds, low);
    EXPECT_FLOAT_EQ(low.y, 0);
}

} // namespace
} // namespace zuviva
