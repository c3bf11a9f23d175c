/*
 * Compares and grows boxes by their corners, leaving the boxes passed in as they were; a
 * Directions value picks which side moves.
 */
#include "dormant/zuviva/screen/board/Bounds.h"

#include <glm/vector_relational.hpp>

namespace zuviva::Helper {

bool ContainBounds(const Bounds& outer, const Bounds& inner) {
    return glm::all(glm::lessThanEqual(outer.Min, inner.Min)) && glm::all(glm::lessThanEqual(inner.Max, outer.Max));
}

Bounds ExpandBoundsFromSpecificSide(const Bounds& box, Directions direction, float amount) {
    Bounds expanded = box;
    switch (direction) {
    case Directions::Up:
        expanded.Max.y += amount;
        break;
    case Directions::Right:
        expanded.Max.x += amount;
        break;
    // Down and Left lower Min: with Min.y at 2, an amount of 3 gives -1.
    case Directions::Down:
        expanded.Min.y -= amount;
        break;
    case Directions::Left:
        expanded.Min.x -= amount;
        break;
    case Directions::None:
        break;
    }
    return expanded;
}

} // namespace zuviva::Helper
