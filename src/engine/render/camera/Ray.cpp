/*
 * Tests rays against boxes that may be moved, turned and scaled, and measures the world-space box
 * around such a box. `Raycast` asks each collider's `Intersect` for a distance and keeps the
 * smallest. `Intersect` carries the ray into the box's local space, where each axis is just a pair
 * of planes.
 */
#include "engine/render/camera/Ray.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace engine {

Bounds Bounds::Of(const glm::mat4& transform, glm::vec3 centre, glm::vec3 size) {
    Bounds bounds{glm::vec3{INFINITY}, glm::vec3{-INFINITY}};
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of `corner` choose the side on x, y and z: corner 5 (binary 101) gives
        // (0.5, -0.5, 0.5).
        glm::vec3 sign{corner & 1 ? 0.5F : -0.5F, corner & 2 ? 0.5F : -0.5F, corner & 4 ? 0.5F : -0.5F};
        auto point = glm::vec3(transform * glm::vec4(centre + sign * size, 1));
        bounds.min = glm::min(bounds.min, point);
        bounds.max = glm::max(bounds.max, point);
    }
    return bounds;
}

bool Bounds::Contains(glm::vec3 point) const {
    return glm::all(glm::greaterThanEqual(point, min)) && glm::all(glm::lessThanEqual(point, max));
}

std::optional<float> BoxCollider::Intersect(const Ray& ray) const {
    // An affine map keeps the ray's parameter, so the local hit is at the same distance as the world one.
    auto inverse = glm::inverse(transform);
    auto origin = glm::vec3(inverse * glm::vec4(ray.origin, 1)) - centre;
    auto direction = glm::vec3(inverse * glm::vec4(ray.direction, 0));
    auto half = glm::abs(size) * 0.5F;
    float near = -INFINITY;
    float far = INFINITY;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these two planes never crosses them: it misses if it starts outside
        // them, and otherwise this axis sets no limit.
        if (std::abs(direction[axis]) < 1e-12F) {
            if (std::abs(origin[axis]) > half[axis])
                return std::nullopt;
            continue;
        }
        auto a = (-half[axis] - origin[axis]) / direction[axis];
        auto b = (half[axis] - origin[axis]) / direction[axis];
        // With half 1, origin 3 and direction -1, `a` is 4 and `b` is 2, so the ray is between
        // these planes from 2 to 4.
        near = std::max(near, std::min(a, b));
        far = std::min(far, std::max(a, b));
    }
    // A hit needs a stretch common to the three axes; a negative `far` puts the box wholly behind
    // the origin.
    if (near > far || far < 0)
        return std::nullopt;
    return std::max(near, 0.0F);
}

std::optional<RayHit> Raycast(const Ray& ray, std::span<const BoxCollider> colliders, float maxDistance) {
    std::optional<RayHit> best;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        auto distance = colliders[i].Intersect(ray);
        // The strict comparison lets the lower index win when two colliders are equally near.
        if (distance && *distance <= maxDistance && (!best || *distance < best->distance))
            best = RayHit{i, *distance, ray.At(*distance)};
    }
    return best;
}

} // namespace engine
