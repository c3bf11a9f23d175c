#pragma once

#include "engine/scene/Rect.h"

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace zuviva {

/// Which edges of a rectangle a point lies on, as flags.
enum class EdgeFlags : int { None = 0, Left = 1, Top = 2, Right = 4, Bottom = 8 };
constexpr EdgeFlags operator|(EdgeFlags a, EdgeFlags b) {
    return EdgeFlags(int(a) | int(b));
}

/// How `ClosestIntersectionThatMeetsConstraints` had to change the overlap to reach the minimum size.
enum class RectConstraintsAdjustment {
    NONE = 0,
    ADJUSTED_TO_MEET_CONSTRAINTS = 1,
    ADJUSTED_BUT_FAILED_TO_MEET_CONSTRAINTS = 2
};

/// Measuring and comparing screen rectangles (y up) for drag areas, overlaps and layout checks. The boundary rules
/// are those of `engine::Rect`: minimum edges inside, maximum edges outside, touching is no overlap.
namespace RectExtensions {

using engine::Rect;

Rect LerpTo(const Rect& r, const Rect& r2, float pct);
Rect LerpToUnclamped(const Rect& r, const Rect& r2, float pct);
float Area(const Rect& r);
/// Both corners of `r2` pass the point test, so an `r2` reaching `r`'s right or top edge is not contained.
bool Contains(const Rect& r, const Rect& r2);
Rect ToRect(glm::vec4 v);
/// Bottom-left, top-left, top-right, bottom-right.
void GetCorners(const Rect& r, std::array<glm::vec2, 4>& corners);
std::array<glm::vec3, 4> Get3DCorners(const Rect& r);
EdgeFlags GetEdges(const Rect& r, glm::vec2 p);
/// `r` in `r2`'s unit space; (0, 0, 1, 1) with a warning when `r2` has no area.
Rect InViewportCoordinatesOf(const Rect& r, const Rect& r2);
Rect Encapsulate(const Rect& r, const Rect& r2);
/// NaN with a warning when the height is not positive.
float GetAspect(const Rect& r);
bool GetAspect(const Rect& r, float& aspect);
bool Intersects(const Rect& r, const Rect& r2, Rect& intersection);
bool Covers(const Rect& r, const Rect& r2, float epsilon);
bool Covers(const Rect& r, glm::vec2 p, float epsilon);
/// Moves a point outside `r` onto it and returns true. A point on the right or top edge counts as outside.
bool Clamp(const Rect& r, glm::vec3& p);
/// Clips the segment to `r`; the outputs are the inputs where no end had to move.
bool IntersectsLine(const Rect& r, glm::vec3 p1, glm::vec3 p2, glm::vec3& p1WithinRect, glm::vec3& p2WithinRect);
bool IsOnEdge(const Rect& r, glm::vec2 p, float epsilon);
bool Approximately(const Rect& r, const Rect& r2, float epsilon);
RectConstraintsAdjustment ClosestIntersectionThatMeetsConstraints(const Rect& r, const Rect& bounds, Rect& intersect,
                                                                  float minWidth, float minHeight);
/// Slides `rect` back inside `bounds` keeping its size; one larger than `bounds` ends flush right or top.
void Constrain(const Rect& bounds, Rect& rect);

/// Float equality within a relative tolerance, as edges are compared.
bool Near(float a, float b);

} // namespace RectExtensions
} // namespace zuviva
