/*
 * Checks the camera's conversions between world, viewport and screen by sending points through and
 * back, and the box picking and bounds beside them. The picking test turns a world point into a
 * screen point with the camera, makes a ray from it and casts that against a list of boxes, so an
 * error in a conversion also shows up as a missed or wrong box.
 */
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/camera/Camera.h"

namespace engine {
namespace {

constexpr glm::ivec2 Screen{1280, 720};

// Off centre, tilted and confined to the middle half of the screen, so a conversion that leaves
// out position, rotation or viewport gives a wrong point. The viewport starts at x 0.25 * 1280 =
// 320 and is 640 pixels wide.
Camera Perspective() {
    Camera camera;
    camera.projection = Projection::Perspective;
    camera.fieldOfView = 45;
    camera.position = {1, -8, 12};
    camera.rotation = glm::angleAxis(glm::radians(30.0F), glm::vec3{1, 0, 0});
    camera.viewport = {0.25F, 0, 0.5F, 1};
    return camera;
}

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(CameraTest, ScreenAndWorldConvertBothWays) {
    auto overlay = Camera::Overlay(Screen);
    ExpectNear(overlay.WorldToScreen({100, 200, 0}, Screen), {100, 200, 100}, 1e-3F);

    for (const auto& camera : {overlay, Perspective()}) {
        for (auto world : {glm::vec3{0, 0, 0}, {3, 2, -1}, {-2, 5, 1.5F}}) {
            auto screen = camera.WorldToScreen(world, Screen);
            ExpectNear(camera.ScreenToWorld(screen, Screen), world, 1e-3F);
            auto viewportPoint = camera.WorldToViewport(world, Screen);
            // ViewportToScreen gives only x and y, so the depth is put back from the viewport
            // point before comparing.
            ExpectNear(glm::vec3(camera.ViewportToScreen(viewportPoint, Screen), viewportPoint.z), screen, 1e-2F);
        }
    }
    auto camera = Perspective();
    EXPECT_EQ(camera.ViewportToScreen({0, 0}, Screen), glm::vec2(320, 0)) << "the viewport is half the screen";
    EXPECT_EQ(camera.ScreenToViewport({960, 720}, Screen), glm::vec2(1, 1));
}

TEST(CameraTest, WiderFieldOfViewShowsMoreAndLayersAreMasked) {
    auto camera = Perspective();
    camera.viewport = {0, 0, 1, 1};
    auto narrow = camera.WorldToScreen({3, 0, 0}, Screen).x;
    camera.fieldOfView = 70;
    auto wide = camera.WorldToScreen({3, 0, 0}, Screen).x;
    EXPECT_LT(std::abs(wide - 640), std::abs(narrow - 640));

    camera.layerMask = 1U << 5;
    EXPECT_TRUE(camera.Sees(5));
    EXPECT_FALSE(camera.Sees(0));
    // Layer 40 lies past the bits of a 32-bit value, where a plain shift would be undefined; the
    // answer must still be false.
    EXPECT_FALSE(camera.Sees(40));
}

TEST(CameraTest, ALensShiftMovesThePictureAndTheConversionsFollowIt) {
    for (auto camera : {Camera::Overlay(Screen), Perspective()}) {
        const glm::vec3 world{2, 1, -1};
        const auto before = camera.WorldToViewport(world, Screen);
        camera.lensShift = {-0.2F, 0.1F};
        const auto after = camera.WorldToViewport(world, Screen);
        // The shift counts in fractions of the viewport: -0.2 moves the point 128 pixels left in
        // the 640 pixel wide perspective viewport.
        EXPECT_NEAR(after.x, before.x - 0.2F, 1e-4F);
        EXPECT_NEAR(after.y, before.y + 0.1F, 1e-4F);
        EXPECT_NEAR(after.z, before.z, 1e-4F) << "the camera has not moved";
        ExpectNear(camera.ScreenToWorld(camera.WorldToScreen(world, Screen), Screen), world, 1e-3F);
    }
}

TEST(CameraTest, RayFromAScreenPointPicksTheNearestBoxUnderIt) {
    auto camera = Perspective();
    std::vector<BoxCollider> colliders{
        {glm::translate(glm::mat4{1}, {0, 0, 0}), {}, {2, 2, 0.5F}},
        {glm::translate(glm::mat4{1}, {0, 0, 3}), {}, {1, 1, 1}},
        {glm::rotate(glm::translate(glm::mat4{1}, {5, 0, 0}), glm::radians(45.0F), glm::vec3{0, 0, 1}),
         {},
         {1, 3, 0.5F}},
    };
    auto at = [&](glm::vec3 world) {
        return Raycast(camera.ScreenPointToRay(glm::vec2(camera.WorldToScreen(world, Screen)), Screen), colliders);
    };

    auto hit = at({0, 0, 3});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->index, 1U) << "the box in front hides the one behind";
    hit = at({0.9F, -0.9F, 0.25F});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->index, 0U);
    ExpectNear(hit->point, {0.9F, -0.9F, 0.25F}, 1e-2F);
    // The turned box covers its centre's diagonal but not the corner of its unturned outline.
    hit = at({4.3F, 0.7F, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->index, 2U);
    // Offset from the turned box's centre by (0.45, -1.4), this point is within the unturned half
    // sizes of 0.5 and 1.5, but turned back by 45 degrees its local x is about -0.67, so the ray
    // misses.
    EXPECT_FALSE(Raycast({{5.45F, -1.4F, 10}, {0, 0, -1}}, colliders));
    EXPECT_FALSE(at({-3, 0, 0}));

    Ray inside{{0, 0, 3}, {0, 0, -1}};
    // A ray that starts inside a box hits it at distance 0, not at the far face.
    EXPECT_EQ(colliders[1].Intersect(inside), 0.0F);
    // The first box's front face is at z 0.25, so it lies 3 - 0.25 = 2.75 along the ray.
    EXPECT_FALSE(Raycast(inside, std::span(colliders).subspan(0, 1), 2.5F)) << "beyond the longest distance";
}

TEST(CameraTest, BoundsHoldATurnedBox) {
    auto transform = glm::rotate(glm::translate(glm::mat4{1}, {10, 0, 0}), glm::radians(90.0F), glm::vec3{0, 0, 1});
    auto bounds = Bounds::Of(transform, {1, 0, 0}, {2, 4, 1});
    // The local centre (1, 0, 0) turns to (0, 1, 0) and moves to (10, 1, 0), while the quarter
    // turn swaps width and height. The bounds thus run from 8 to 12 in x and from 0 to 2 in y.
    ExpectNear(bounds.Centre(), {10, 1, 0}, 1e-4F);
    ExpectNear(bounds.Size(), {4, 2, 1}, 1e-4F);
    EXPECT_TRUE(bounds.Contains({11.9F, 1.9F, 0}));
    EXPECT_FALSE(bounds.Contains({10, 2.5F, 0}));
}

} // namespace
} // namespace engine
