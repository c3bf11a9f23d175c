#pragma once

#include <cstdint>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/camera/Ray.h"

namespace engine {

class RenderTexture;

enum class Projection : std::uint8_t { Orthographic, Perspective };
/// `Colour` clears depth too; `Depth` keeps what earlier cameras drew.
enum class ClearFlags : std::uint8_t { Colour, Depth, Nothing };

/// How one view of the world is drawn: from where, onto which part of which target, and which layers it sees.
/// It looks along its local -z. Screen points are in target pixels from the bottom-left; viewport points run from
/// 0 to 1 across the camera's own viewport.
struct Camera {
    Projection projection = Projection::Orthographic;
    /// Vertical, in degrees.
    float fieldOfView = 60;
    /// Half the visible height, in world units.
    float orthographicSize = 360;
    float nearPlane = 0.1F;
    float farPlane = 1000;
    glm::vec3 position{0, 0, 10};
    glm::quat rotation{1, 0, 0, 0};
    std::uint32_t layerMask = ~0U;
    /// Lower orders draw first.
    int order = 0;
    ClearFlags clear = ClearFlags::Colour;
    glm::vec4 clearColour{0, 0, 0, 1};
    /// x, y, width and height as shares of the target.
    glm::vec4 viewport{0, 0, 1, 1};
    /// Slides the picture across the viewport, as a share of its width and height, without turning the camera: what
    /// it sees keeps its perspective and only shows elsewhere.
    glm::vec2 lensShift{0, 0};
    /// Draws into the window when empty.
    std::shared_ptr<RenderTexture> target;

    /// An orthographic camera whose world units are the pixels of a target of `size`, origin at its bottom-left.
    static Camera Overlay(glm::ivec2 size);

    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (layerMask >> layer & 1U) != 0; }
    glm::vec3 Forward() const { return rotation * glm::vec3{0, 0, -1}; }

    /// The viewport in pixels of a target of `targetSize`: x, y, width, height.
    glm::vec4 PixelViewport(glm::ivec2 targetSize) const;
    glm::mat4 View() const;
    glm::mat4 ProjectionMatrix(glm::ivec2 targetSize) const;
    glm::mat4 ViewProjection(glm::ivec2 targetSize) const { return ProjectionMatrix(targetSize) * View(); }

    /// z is the distance in front of the camera, along its forward axis.
    glm::vec3 WorldToScreen(glm::vec3 world, glm::ivec2 targetSize) const;
    glm::vec3 ScreenToWorld(glm::vec3 screen, glm::ivec2 targetSize) const;
    glm::vec3 WorldToViewport(glm::vec3 world, glm::ivec2 targetSize) const;
    glm::vec3 ViewportToWorld(glm::vec3 viewportPoint, glm::ivec2 targetSize) const;
    glm::vec2 ScreenToViewport(glm::vec2 screen, glm::ivec2 targetSize) const;
    glm::vec2 ViewportToScreen(glm::vec2 viewportPoint, glm::ivec2 targetSize) const;
    /// From the near plane through the screen point.
    Ray ScreenPointToRay(glm::vec2 screen, glm::ivec2 targetSize) const;
};

} // namespace engine
