#pragma once

#include "zuviva/match/model/board/Orientation.h"
#include "zuviva/screen/board/Bounds.h"

namespace zuviva::Helper {

/// Whether the inner box lies wholly inside the outer one, sides included.
bool ContainBounds(const Bounds& outer, const Bounds& inner);

/// Grows the box by the amount towards one side only, so that the opposite side stays where it was.
Bounds ExpandBoundsFromSpecificSide(const Bounds& box, Directions direction, float amount);

} // namespace zuviva::Helper
