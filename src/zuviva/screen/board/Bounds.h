#pragma once

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace zuviva {

/// A box whose sides run along the axes, as the board measures tiles and the space they fill.
struct Bounds {
    glm::vec3 Min{0};
    glm::vec3 Max{0};

    static Bounds FromCenterAndSize(glm::vec3 center, glm::vec3 size) {
        return {.Min = center - size / 2.0F, .Max = center + size / 2.0F};
    }

    glm::vec3 Center() const { return (Min + Max) / 2.0F; }
    glm::vec3 Size() const { return Max - Min; }

    /// Grows to take in the other box.
    void Encapsulate(const Bounds& other) {
        Min = glm::min(Min, other.Min);
        Max = glm::max(Max, other.Max);
    }

    bool operator==(const Bounds&) const = default;
};

} // namespace zuviva
