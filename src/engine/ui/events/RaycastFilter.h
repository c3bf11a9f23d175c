#pragma once

#include <glm/vec2.hpp>

namespace engine::ui {

/// A graphic that takes hits in only part of its rectangle derives from this as well: the hit-test asks it about
/// every point inside the rectangle, so that a point it declines reaches whatever lies below it.
class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    /// Whether a point, in screen pixels from the bottom-left, hits this graphic.
    virtual bool IsRaycastLocationValid(glm::vec2 screenPoint) const = 0;
};

} // namespace engine::ui
