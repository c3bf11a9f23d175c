#include "ui/geometry/RowScaleFitter.h"

#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/graphics/Graphic.h"

#include <algorithm>
#include <cmath>

namespace zuviva {
namespace {

/// Widens `reach` to the rectangle of `node`, measured from the pivot of `row`.
void ReachOfRect(const engine::Node& row, const engine::Node& node, float& reach) {
    if (auto rect = node.GetComponent<engine::RectTransform>().Lock())
        for (const glm::vec3& corner : rect->LocalCorners())
            reach = std::max(reach, std::abs(row.InverseTransformPoint(node.TransformPoint(corner)).x));
}

/// Widens `reach` to the graphics at and below `node` that show, measured from the pivot of `row`.
void Reach(const engine::Node& row, const engine::Node& node, float& reach) {
    if (!node.ActiveSelf())
        return;
    if (node.GetComponent<engine::ui::Graphic>())
        ReachOfRect(row, node, reach);
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        if (auto child = node.Child(i).Lock())
            Reach(row, *child, reach);
}

} // namespace

void RowScaleFitter::Describe(engine::ComponentDescription<RowScaleFitter>& description) {
    description.Field("margin", &RowScaleFitter::_margin).Field("childRects", &RowScaleFitter::_childRects);
}

float RowScaleFitter::Fit(float halfWidth, float room, float margin) {
    // A parent without a width yet (before its first layout), or a row that draws nothing, keeps its size.
    if (!(room > 0) || !(halfWidth > 0))
        return 1;
    return std::clamp((room - 2 * margin) / (2 * halfWidth), 0.0f, 1.0f);
}

float RowScaleFitter::HalfWidth() const {
    float reach = 0;
    if (auto node = GetNode().Lock())
        for (std::size_t i = 0; i < node->ChildCount(); ++i)
            if (auto child = node->Child(i).Lock(); child && child->ActiveSelf()) {
                if (_childRects)
                    ReachOfRect(*node, *child, reach);
                else
                    Reach(*node, *child, reach);
            }
    return reach;
}

void RowScaleFitter::OnLateUpdate() {
    auto node = GetNode().Lock();
    auto parent = node ? node->Parent().Lock() : nullptr;
    auto room = parent ? parent->GetComponent<engine::RectTransform>().Lock() : nullptr;
    if (!room)
        return;
    const float scale = Fit(HalfWidth(), room->Size().x, _margin);
    const glm::vec3 current = node->LocalScale();
    if (current.x != scale || current.y != scale)
        node->SetLocalScale({scale, scale, current.z});
}

} // namespace zuviva
