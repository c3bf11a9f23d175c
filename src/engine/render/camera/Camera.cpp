/*
 * Builds a camera's matrices and turns points between world, viewport and screen. World to screen
 * passes through the viewport, and the way back takes the same steps in reverse. The z carried
 * along is a distance on the forward axis, not clip depth. Nothing is cached, so a round trip
 * needs the same target size and unchanged camera fields both ways.
 */
#include "engine/render/camera/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Camera Camera::Overlay(glm::ivec2 size) {
    Camera camera;
    // For a 1280 x 720 target this gives a half height of 360 around the centre (640, 360), so y
    // runs from 0 to 720 and, by the aspect, x from 0 to 1280.
    camera.orthographicSize = static_cast<float>(size.y) / 2;
    camera.position = {static_cast<float>(size.x) / 2, static_cast<float>(size.y) / 2, 100};
    camera.farPlane = 200;
    return camera;
}

glm::vec4 Camera::PixelViewport(glm::ivec2 targetSize) const {
    glm::vec2 size = targetSize;
    return {viewport.x * size.x, viewport.y * size.y, viewport.z * size.x, viewport.w * size.y};
}

glm::mat4 Camera::View() const {
    return glm::inverse(glm::translate(glm::mat4{1}, position) * glm::mat4_cast(rotation));
}

glm::mat4 Camera::ProjectionMatrix(glm::ivec2 targetSize) const {
    auto pixels = PixelViewport(targetSize);
    // A target or viewport of no height gets an aspect of 1 instead of a division by zero.
    auto aspect = pixels.w > 0 ? pixels.z / pixels.w : 1.0F;
    // The viewport spans 2 in clip space, so a share of it is twice that there.
    const glm::mat4 shift = glm::translate(glm::mat4{1}, {lensShift.x * 2, lensShift.y * 2, 0});
    // Applied after the projection, the shift is scaled by w and so survives the perspective
    // divide unchanged at every depth.
    if (projection == Projection::Perspective)
        return shift * glm::perspective(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
    auto halfWidth = orthographicSize * aspect;
    return shift * glm::ortho(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearPlane, farPlane);
}

glm::vec3 Camera::WorldToViewport(glm::vec3 world, glm::ivec2 targetSize) const {
    auto clip = ViewProjection(targetSize) * glm::vec4(world, 1);
    auto ndc = glm::vec3(clip) / clip.w;
    // Negative for a point behind the camera, which x and y alone don't reveal under perspective.
    auto depth = glm::dot(world - position, Forward());
    return {(ndc.x + 1) / 2, (ndc.y + 1) / 2, depth};
}

glm::vec3 Camera::ViewportToWorld(glm::vec3 viewportPoint, glm::ivec2 targetSize) const {
    auto inverse = glm::inverse(ViewProjection(targetSize));
    glm::vec2 ndc{viewportPoint.x * 2 - 1, viewportPoint.y * 2 - 1};
    auto unproject = [&](float z) {
        auto point = inverse * glm::vec4(ndc, z, 1);
        return glm::vec3(point) / point.w;
    };
    auto near = unproject(-1);
    auto far = unproject(1);
    auto forward = Forward();
    auto nearDepth = glm::dot(near - position, forward);
    auto farDepth = glm::dot(far - position, forward);
    // Depth grows evenly along the line between the two planes, so a plain ratio finds the point,
    // whatever the projection. With planes at 0.1 and 1000, a z of 10 gives 9.9 / 999.9, about
    // 0.0099.
    auto share = (viewportPoint.z - nearDepth) / (farDepth - nearDepth);
    return near + (far - near) * share;
}

glm::vec2 Camera::ScreenToViewport(glm::vec2 screen, glm::ivec2 targetSize) const {
    auto pixels = PixelViewport(targetSize);
    // With a viewport covering the right half of an 800-pixel-wide target, screen x 600 gives (600
    // - 400) / 400 = 0.5.
    return {(screen.x - pixels.x) / pixels.z, (screen.y - pixels.y) / pixels.w};
}

glm::vec2 Camera::ViewportToScreen(glm::vec2 viewportPoint, glm::ivec2 targetSize) const {
    auto pixels = PixelViewport(targetSize);
    return {pixels.x + viewportPoint.x * pixels.z, pixels.y + viewportPoint.y * pixels.w};
}

glm::vec3 Camera::WorldToScreen(glm::vec3 world, glm::ivec2 targetSize) const {
    auto point = WorldToViewport(world, targetSize);
    return {ViewportToScreen(point, targetSize), point.z};
}

glm::vec3 Camera::ScreenToWorld(glm::vec3 screen, glm::ivec2 targetSize) const {
    return ViewportToWorld({ScreenToViewport(screen, targetSize), screen.z}, targetSize);
}

Ray Camera::ScreenPointToRay(glm::vec2 screen, glm::ivec2 targetSize) const {
    auto near = ScreenToWorld({screen, nearPlane}, targetSize);
    auto far = ScreenToWorld({screen, farPlane}, targetSize);
    return {near, glm::normalize(far - near)};
}

} // namespace engine
