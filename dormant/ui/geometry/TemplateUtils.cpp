/*
 * Finds canvases, animators and emitters below a node and changes their order or switches them
 * off. Exact, by-name and quieting operations share Walk, the limited offset recurses by itself,
 * and the two bound operations share ShiftToBound. A reference whose node is gone makes each
 * operation do nothing.
 */
#include "dormant/ui/geometry/TemplateUtils.h"

#include "engine/anim/animator/Animator.h"
#include "engine/anim/particles/ParticleEmitter.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Canvas.h"

#include <functional>
#include <optional>

namespace zuviva::TemplateUtils {

namespace {

/// The node, then each child in order, depth first.
void Walk(const NodeRef& node, const std::function<void(engine::Node&)>& visit) {
    // The lock keeps the node alive while it and its children are visited; a child that is gone is
    // skipped with its subtree.
    auto held = node.Lock();
    if (!held)
        return;
    visit(*held);
    for (const auto& child : held->Children())
        Walk(child, visit);
}

/// Brings the lowest (or highest) order among the active canvases to `target`, shifting the rest alike.
void ShiftToBound(const NodeRef& parent, int target, bool lowest) {
    auto node = parent.Lock();
    if (!node)
        return;
    const auto canvases = node->GetComponentsInChildren<engine::ui::Canvas>(true);
    std::optional<int> reference;
    for (const auto& canvas : canvases)
        if (canvas->GetNode()->ActiveInHierarchy()) {
            const int order = canvas->SortingOrder();
            if (!reference || (lowest ? order < *reference : order > *reference))
                reference = order;
        }
    // With nothing active to measure there is no bound to move; shifting by the search's start would throw every
    // order tens of thousands away.
    if (!reference)
        return;
    // Active orders 3 and 5, an inactive 1 and a lowest target of 10 give a shift of 7, so the
    // orders become 10, 12 and 8. The inactive canvas moves along without being measured, so it
    // may end up outside the bound.
    const int shift = target - *reference;
    for (const auto& canvas : canvases)
        canvas->SetSortingOrder(canvas->SortingOrder() + shift);
}

} // namespace

std::string GetObjectPath(const NodeRef& node) {
    auto held = node.Lock();
    return held ? "/" + held->Path() : "";
}

void SetExactSortingOffset(const NodeRef& parent, int sortingLayer) {
    Walk(parent, [&](engine::Node& node) {
        if (auto canvas = node.GetComponent<engine::ui::Canvas>())
            canvas->SetSortingOrder(sortingLayer);
    });
}

void SetSortingOffset(const NodeRef& parent, int sortOffset, bool withLimitation) {
    auto node = parent.Lock();
    if (!node)
        return;
    // The limit looks at the order before the shift: with an offset of 50, 100 becomes 150 while
    // 101 stays.
    if (auto canvas = node->GetComponent<engine::ui::Canvas>())
        if (!withLimitation || canvas->SortingOrder() < 101)
            canvas->SetSortingOrder(canvas->SortingOrder() + sortOffset);
    // Passing true puts every level below the first call under the limit, whatever the caller
    // chose for the node itself.
    for (const auto& child : node->Children())
        SetSortingOffset(child, sortOffset, true);
}

void ResetSortingOrderToOriginal(const NodeRef& parent, const std::string& name, int sortOffset) {
    Walk(parent, [&](engine::Node& node) {
        if (auto canvas = node.GetComponent<engine::ui::Canvas>(); canvas && node.Name() == name)
            canvas->SetSortingOrder(sortOffset);
    });
}

void SetMinimumSortingOrder(const NodeRef& parent, int minimumLayerOrder) {
    ShiftToBound(parent, minimumLayerOrder, true);
}

void SetMaximumSortingOrder(const NodeRef& parent, int maximumLayerOrder) {
    ShiftToBound(parent, maximumLayerOrder, false);
}

void DisableAnimations(const NodeRef& parent) {
    Walk(parent, [](engine::Node& node) {
        if (auto animator = node.GetComponent<engine::Animator>())
            animator->SetEnabled(false);
        // The whole node goes inactive, so whatever else it carries disappears with the particles,
        // whereas an animator's node stays visible.
        if (node.GetComponent<engine::ParticleEmitter>())
            node.SetActive(false);
    });
}

} // namespace zuviva::TemplateUtils
