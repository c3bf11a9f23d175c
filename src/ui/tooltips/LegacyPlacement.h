#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"

#include <glm/vec3.hpp>

namespace zuviva::legacy {

/// Puts a node of the older popups at a local position. A UI node's rectangle owns its x and y, so they go to its
/// anchored position too, or the next layout would move it back; the older popups and toasts are anchored in the
/// middle of their layer.
inline void PlaceLocal(engine::Node& node, glm::vec3 position) {
    if (auto rect = node.GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({position.x, position.y});
    node.SetLocalPosition(position);
}

} // namespace zuviva::legacy
