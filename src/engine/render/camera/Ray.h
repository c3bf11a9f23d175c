#pragma once

#include <optional>
#include <span>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

/// A half line; `direction` has unit length, so distances along it are world units.
struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, -1};

    glm::vec3 At(float distance) const { return origin + direction * distance; }
};

/// An axis-aligned box in world space.
struct Bounds {
    glm::vec3 min{0};
    glm::vec3 max{0};

    /// The box around a local box of `size` at `centre`, once `transform` has moved, turned and scaled it.
    static Bounds Of(const glm::mat4& transform, glm::vec3 centre, glm::vec3 size);
    glm::vec3 Centre() const { return (min + max) * 0.5F; }
    glm::vec3 Size() const { return max - min; }
    bool Contains(glm::vec3 point) const;
};

/// A box that rays can hit, in the local space of `transform`.
struct BoxCollider {
    glm::mat4 transform{1};
    glm::vec3 centre{0};
    glm::vec3 size{1};

    /// The distance along the ray to where it enters the box, or 0 from inside; none when it misses.
    std::optional<float> Intersect(const Ray& ray) const;
};

struct RayHit {
    std::size_t index = 0;
    float distance = 0;
    glm::vec3 point{0};
};

/// The nearest collider that the ray hits, by its index in `colliders`.
std::optional<RayHit> Raycast(const Ray& ray, std::span<const BoxCollider> colliders, float maxDistance = INFINITY);

} // namespace engine
