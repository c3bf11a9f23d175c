#pragma once

#include "zuviva/match/model/board/Orientation.h"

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

namespace Helper {

/// Whether the inner box lies wholly inside the outer one, sides included.
bool ContainBounds(const Bounds& outer, const Bounds& inner);

/// Grows the box by the amount towards one side only, so that the opposite side stays where it was.
Bounds ExpandBoundsFromSpecificSide(const Bounds& box, Directions direction, float amount);

} // namespace Helper

} // namespace zuviva
