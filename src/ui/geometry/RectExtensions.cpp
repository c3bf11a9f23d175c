/*
 * Answers geometric questions about axis-aligned rectangles through free functions that keep no
 * state between calls. Two internal steps carry the harder work: a ray test finds where
 * IntersectsLine cuts a segment, and a one-axis widening lets
 * ClosestIntersectionThatMeetsConstraints enlarge an overlap that Intersects found too small. Top
 * is YMax, so y grows upwards. Results come back by value or through reference parameters, often
 * beside a bool or enum that says how they were reached.
 */
#include "ui/geometry/RectExtensions.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/glm.hpp>

namespace zuviva::RectExtensions {
namespace {

std::string Describe(const Rect& r) {
    return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", r.x, r.y, r.width, r.height);
}

void SetXMin(Rect& r, float value) {
    // The width is worked out first, while XMax() still reflects the old x; this keeps the right
    // edge in place.
    r.width = r.XMax() - value;
    r.x = value;
}
void SetXMax(Rect& r, float value) {
    r.width = value - r.x;
}
void SetYMin(Rect& r, float value) {
    r.height = r.YMax() - value;
    r.y = value;
}
void SetYMax(Rect& r, float value) {
    r.height = value - r.y;
}

/// Where a ray in the plane first meets the box, by the slab test; none when it misses or points away.
std::optional<float> RayHit(glm::vec2 origin, glm::vec2 direction, const Rect& box) {
    const float length = std::hypot(direction.x, direction.y);
    // A zero direction can't be normalised, and callers rely on getting no hit for it.
    if (length == 0)
        return std::nullopt;
    // At unit length, the returned value is a distance in the rect's own units, which
    // IntersectsLine compares with the segment's length.
    direction /= length;
    // Starting at 0 rejects a box behind the origin and gives 0 for an origin inside. From -5, 5
    // towards +x, a box from 0 to 10 on both axes is hit at 5.
    float near = 0, far = std::numeric_limits<float>::infinity();
    const glm::vec2 min = box.Min(), max = box.Max();
    for (int axis = 0; axis < 2; ++axis) {
        // A ray parallel to this axis's edges would divide by zero; it can hit only if it already
        // lies between them.
        if (direction[axis] == 0) {
            if (origin[axis] < min[axis] || origin[axis] > max[axis])
                return std::nullopt;
            continue;
        }
        float t1 = (min[axis] - origin[axis]) / direction[axis];
        float t2 = (max[axis] - origin[axis]) / direction[axis];
        if (t1 > t2)
            std::swap(t1, t2);
        near = std::max(near, t1);
        far = std::min(far, t2);
        // The ray is inside the box only where its spans on both axes overlap; an entry beyond the
        // exit means they don't.
        if (near > far)
            return std::nullopt;
    }
    return near;
}

/// Widens one axis of the overlap towards the bound it leans on; `min`/`max` are the overlap's edges on that axis.
void Widen(float& min, float& max, float boundMin, float boundMax, float minSize) {
    if (max - min >= minSize)
        return;
    // An overlap flush with a bound keeps that edge and grows inwards: 0 to 10 in bounds 0 to 100
    // with minSize 30 becomes 0 to 30. The opposite bound is not consulted here.
    if (Near(min, boundMin)) {
        max = boundMin + minSize;
    } else if (Near(max, boundMax)) {
        min = boundMax - minSize;
    } else if (std::abs(min - boundMin) < std::abs(boundMax - max)) {
        min = std::clamp(max - minSize, boundMin, boundMax);
        if (max - min < minSize)
            max = boundMax;
    }
}

} // namespace

// The tolerance grows with the values: 1000 and 1000.0005 are near, but 0 and 0.0000001 are not.
// Compared with 0, only 0 itself or a vanishingly small value passes.
bool Near(float a, float b) {
    return std::abs(b - a) <
           std::max(0.000001f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::denorm_min());
}

// Position and size are blended separately, and t outside 0 to 1 extrapolates: widths 100 and 50
// at t = 3 give -50.
Rect LerpToUnclamped(const Rect& r, const Rect& r2, float t) {
    auto lerp = [t](float a, float b) { return a + (b - a) * t; };
    return {lerp(r.x, r2.x), lerp(r.y, r2.y), lerp(r.width, r2.width), lerp(r.height, r2.height)};
}

Rect LerpTo(const Rect& r, const Rect& r2, float pct) {
    return LerpToUnclamped(r, r2, std::clamp(pct, 0.0f, 1.0f));
}

float Area(const Rect& r) {
    return r.width * r.height;
}

bool Contains(const Rect& r, const Rect& r2) {
    return r.Contains(r2.Min()) && r.Contains(r2.Max());
}

Rect ToRect(glm::vec4 v) {
    // The last two components are a size, not the far corner.
    return {v.x, v.y, v.z, v.w};
}

void GetCorners(const Rect& r, std::array<glm::vec2, 4>& corners) {
    // Order is bottom-left, top-left, top-right, bottom-right; Get3DCorners keeps it.
    corners = {glm::vec2{r.XMin(), r.YMin()}, glm::vec2{r.XMin(), r.YMax()}, glm::vec2{r.XMax(), r.YMax()},
               glm::vec2{r.XMax(), r.YMin()}};
}

std::array<glm::vec3, 4> Get3DCorners(const Rect& r) {
    std::array<glm::vec2, 4> flat;
    GetCorners(r, flat);
    return {glm::vec3(flat[0], 0), glm::vec3(flat[1], 0), glm::vec3(flat[2], 0), glm::vec3(flat[3], 0)};
}

EdgeFlags GetEdges(const Rect& r, glm::vec2 p) {
    // Flags add up, so a corner gets two, and a rect of zero width gives Left and Right together.
    int flags = 0;
    if (Near(p.x, r.XMin()))
        flags |= int(EdgeFlags::Left);
    if (Near(p.x, r.XMax()))
        flags |= int(EdgeFlags::Right);
    if (Near(p.y, r.YMax()))
        flags |= int(EdgeFlags::Top);
    if (Near(p.y, r.YMin()))
        flags |= int(EdgeFlags::Bottom);
    return EdgeFlags(flags);
}

Rect InViewportCoordinatesOf(const Rect& r, const Rect& r2) {
    // A collapsed r2 would divide by zero, so the whole unit square is returned with a warning.
    if (r2.width <= 0 || r2.height <= 0) {
        engine::LogWarning("[{}]RectExtensions::InViewportCoordinatesOf r2 is collapsed: {}",
                           engine::Time::FrameCount(), Describe(r2));
        return {0, 0, 1, 1};
    }
    // A rect at 50, 20 sized 100 by 40 inside one at 0, 0 sized 200 by 100 gives 0.25, 0.2, 0.5,
    // 0.4.
    return {(r.x - r2.x) / r2.width, (r.y - r2.y) / r2.height, r.width / r2.width, r.height / r2.height};
}

Rect Encapsulate(const Rect& r, const Rect& r2) {
    return Rect::FromMinMax(glm::min(r.Min(), r2.Min()), glm::max(r.Max(), r2.Max()));
}

float GetAspect(const Rect& r) {
    float aspect = 0;
    if (!GetAspect(r, aspect))
        engine::LogWarning("[{}] RectExtensions::GetAspect height is not positive", engine::Time::FrameCount());
    // For a height that is not positive this is NaN, not the initial 0, because the other overload
    // overwrites it before returning false.
    return aspect;
}

bool GetAspect(const Rect& r, float& aspect) {
    if (r.height <= 0) {
        aspect = std::numeric_limits<float>::quiet_NaN();
        return false;
    }
    aspect = r.width / r.height;
    return true;
}

bool Covers(const Rect& r, const Rect& r2, float e) {
    // A positive e pushes r's edges outwards, so r2 may stick out by that much on each side.
    return r2.XMin() >= r.XMin() - e && r2.XMax() <= r.XMax() + e && r2.YMin() >= r.YMin() - e &&
           r2.YMax() <= r.YMax() + e;
}

bool Covers(const Rect& r, glm::vec2 p, float e) {
    return r.XMin() - e <= p.x && p.x <= r.XMax() + e && r.YMin() - e <= p.y && p.y <= r.YMax() + e;
}

bool Intersects(const Rect& r, const Rect& r2, Rect& intersection) {
    // Containment comes first and hands back the inner rect unchanged, without rebuilding it from
    // corners. Because of the tolerance it may reach 0.0001 past the outer one.
    if (Covers(r, r2, 0.0001f)) {
        intersection = r2;
        return true;
    }
    if (Covers(r2, r, 0.0001f)) {
        intersection = r;
        return true;
    }
    if (!r.Overlaps(r2)) {
        intersection = {};
        return false;
    }
    intersection = Rect::FromMinMax(glm::max(r.Min(), r2.Min()), glm::min(r.Max(), r2.Max()));
    return true;
}

bool Clamp(const Rect& r, glm::vec3& p) {
    if (r.Contains(glm::vec2(p)))
        return false;
    // Needs a width and height that are not negative, as clamp requires ordered limits. z is left
    // alone.
    p.x = std::clamp(p.x, r.XMin(), r.XMax());
    p.y = std::clamp(p.y, r.YMin(), r.YMax());
    return true;
}

bool IntersectsLine(const Rect& r, glm::vec3 p1, glm::vec3 p2, glm::vec3& p1WithinRect, glm::vec3& p2WithinRect) {
    // Both outputs start as the given ends, so an end that is inside, or a segment that misses,
    // comes back unclipped.
    p1WithinRect = p1;
    p2WithinRect = p2;
    const bool in1 = r.Contains(glm::vec2(p1));
    const bool in2 = r.Contains(glm::vec2(p2));
    if (in1 && in2)
        return true;
    const glm::vec2 a(p1), b(p2);
    const float d = std::hypot(b.x - a.x, b.y - a.y);
    bool result = false;
    if (!in1) {
        if (auto t1 = RayHit(a, b - a, r); t1 && d >= *t1) {
            // For a rect from 0 to 10 and a segment from -5, 5 to 15, 5, the hit at 5 of length 20
            // gives 0.25 and the point 0, 5. z follows the same fraction. d can't be 0 here, since
            // RayHit finds nothing for a zero direction.
            p1WithinRect = p1 + (p2 - p1) * std::clamp(*t1 / d, 0.0f, 1.0f);
            result = true;
        }
    }
    if (in2)
        return result;
    // The same cut from the other end, cast backwards so that its first hit is where the segment
    // leaves the rect.
    if (auto t2 = RayHit(b, a - b, r); t2 && d >= *t2) {
        p2WithinRect = p2 + (p1 - p2) * std::clamp(*t2 / d, 0.0f, 1.0f);
        return true;
    }
    return result;
}

bool IsOnEdge(const Rect& r, glm::vec2 p, float e) {
    return std::abs(p.x - r.XMin()) <= e || std::abs(p.x - r.XMax()) <= e || std::abs(p.y - r.YMin()) <= e ||
           std::abs(p.y - r.YMax()) <= e;
}

bool Approximately(const Rect& r, const Rect& r2, float e) {
    // Sizes are compared rather than far edges, so those may differ by up to twice e.
    return std::abs(r.x - r2.x) <= e && std::abs(r.y - r2.y) <= e && std::abs(r.width - r2.width) <= e &&
           std::abs(r.height - r2.height) <= e;
}

RectConstraintsAdjustment ClosestIntersectionThatMeetsConstraints(const Rect& r, const Rect& bounds, Rect& intersect,
                                                                  float minWidth, float minHeight) {
    // An overlap that is already large enough is returned as it is; otherwise each axis is widened
    // on its own and the result checked again, since widening may fall short.
    if (Intersects(r, bounds, intersect)) {
        if (intersect.width >= minWidth && intersect.height >= minHeight)
            return RectConstraintsAdjustment::NONE;
        float xMin = intersect.XMin(), xMax = intersect.XMax(), yMin = intersect.YMin(), yMax = intersect.YMax();
        Widen(xMin, xMax, bounds.XMin(), bounds.XMax(), minWidth);
        Widen(yMin, yMax, bounds.YMin(), bounds.YMax(), minHeight);
        intersect = Rect::FromMinMax({xMin, yMin}, {xMax, yMax});
        return intersect.width >= minWidth && intersect.height >= minHeight
                   ? RectConstraintsAdjustment::ADJUSTED_TO_MEET_CONSTRAINTS
                   : RectConstraintsAdjustment::ADJUSTED_BUT_FAILED_TO_MEET_CONSTRAINTS;
    }
    intersect = r;
    // With no overlap, an axis lying beyond the bounds is placed flush inside the nearer edge at
    // the minimum size: 150 to 180 against bounds 0 to 100 with minWidth 30 becomes 70 to 100. An
    // axis not beyond them keeps r's extent.
    if (r.XMin() >= bounds.XMax()) {
        SetXMin(intersect, bounds.XMax() - minWidth);
        SetXMax(intersect, bounds.XMax());
    } else if (r.XMax() <= bounds.XMin()) {
        SetXMin(intersect, bounds.XMin());
        SetXMax(intersect, bounds.XMin() + minWidth);
    }
    if (r.YMin() >= bounds.YMax()) {
        SetYMin(intersect, bounds.YMax() - minHeight);
        SetYMax(intersect, bounds.YMax());
    } else if (r.YMax() <= bounds.YMin()) {
        SetYMin(intersect, bounds.YMin());
        SetYMax(intersect, bounds.YMin() + minHeight);
    }
    return RectConstraintsAdjustment::ADJUSTED_TO_MEET_CONSTRAINTS;
}

void Constrain(const Rect& bounds, Rect& rect) {
    // Moves the rect without resizing it: x 90 with width 30 in bounds 0 to 100 goes to 70. One
    // correction is made per axis, so a wider rect that passes the right edge ends flush there and
    // overhangs the left.
    if (rect.XMax() > bounds.XMax())
        rect.x = bounds.XMax() - rect.width;
    else if (rect.x < bounds.XMin())
        rect.x = bounds.XMin();
    if (rect.YMax() > bounds.YMax())
        rect.y = bounds.YMax() - rect.height;
    else if (rect.y < bounds.YMin())
        rect.y = bounds.YMin();
}

} // namespace zuviva::RectExtensions
