#include "engine/ui/layout/LayoutRebuilder.h"

#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/TreeVersion.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/text/Text.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

/// Layout asks it of every laid out node each frame, so it takes no hold: the node keeps its rectangle.
RectTransform* RectOf(const Node& node) {
    return node.FindComponent<RectTransform>();
}

/// What a node lays out along one axis: its fitter's size, then its group's children.
void Arrange(Node& node, int axis) {
    if (auto* fitter = node.FindComponent<ContentSizeFitter>(); fitter && fitter->IsActiveAndEnabled()) {
        const FitMode mode = axis == 0 ? fitter->Horizontal() : fitter->Vertical();
        auto rect = RectOf(node);
        if (mode != FitMode::Unconstrained && rect) {
            const LayoutSizes sizes = LayoutRebuilder::SizesOf(node, axis);
            const float size = mode == FitMode::Min ? sizes.min : sizes.preferred;
            if (std::abs(rect->Size()[axis] - size) > 1e-3f)
                rect->SetSizeWithCurrentAnchors(
                    axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
        }
    }
    if (auto* group = node.FindComponent<LayoutGroup>(); group && group->IsActiveAndEnabled())
        group->Arrange(axis);
}

/// The nodes of a tree that hold a fitter or a group, active all the way down from its root, in the order a walk
/// meets them, as they stood at a version of the trees. Most of a screen lays nothing out, so each frame's layout
/// visits only these until a node moves, turns on or off, or gains or loses a component.
struct LayoutNodes {
    const Node* root = nullptr;
    std::weak_ptr<Node> held;
    std::uint64_t version = 0;
    std::vector<std::weak_ptr<Node>> nodes;
};

void Collect(Node& node, std::vector<std::weak_ptr<Node>>& nodes) {
    if (!node.ActiveSelf())
        return;
    if (node.GetComponent<ContentSizeFitter>() || node.GetComponent<LayoutGroup>())
        nodes.push_back(std::static_pointer_cast<Node>(node.SharedFromThis()));
    // By index: a list of the children is what the walk would otherwise allocate most.
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
        if (auto live = node.Child(i).Lock())
            Collect(*live, nodes);
}

LayoutNodes& LayoutNodesOf(Node& root) {
    // The screen's canvases, and the few trees that views lay out at once.
    constexpr std::size_t MaxTrees = 64;
    static std::vector<std::unique_ptr<LayoutNodes>> trees;
    auto found =
        std::ranges::find_if(trees, [&root](const auto& tree) { return tree->root == &root && !tree->held.expired(); });
    if (found == trees.end()) {
        std::erase_if(trees, [](const auto& tree) { return tree->held.expired(); });
        if (trees.size() >= MaxTrees)
            trees.clear();
        trees.push_back(std::make_unique<LayoutNodes>());
        found = trees.end() - 1;
        (*found)->root = &root;
        (*found)->held = std::static_pointer_cast<Node>(root.SharedFromThis());
    }
    LayoutNodes& tree = **found;
    if (tree.version != TreeVersion()) {
        tree.nodes.clear();
        Collect(root, tree.nodes);
        tree.version = TreeVersion();
    }
    return tree;
}

void Pass(Node& root, int axis) {
    LayoutNodes& tree = LayoutNodesOf(root);
    // By index: a group that lays out a tree of its own at once may walk this one again.
    for (std::size_t i = 0; i < tree.nodes.size(); ++i)
        if (const auto node = tree.nodes[i].lock(); node && node->IsPresent())
            Arrange(*node, axis);
}

} // namespace

bool LayoutRebuilder::Ignored(Node& node) {
    const auto* element = node.FindComponent<LayoutElement>();
    return element && element->IsActiveAndEnabled() && element->IgnoreLayout();
}

LayoutSizes LayoutRebuilder::SizesOf(Node& node, int axis) {
    LayoutSizes sizes;
    auto rect = RectOf(node);
    if (auto* group = node.FindComponent<LayoutGroup>(); group && group->IsActiveAndEnabled()) {
        sizes = group->Measure(axis);
    } else {
        node.ForEachComponent<Graphic>([&](Graphic& graphic) {
            if (!graphic.IsActiveAndEnabled())
                return;
            float preferred = graphic.PreferredSize()[axis];
            // A wrapping text is as tall as its lines at the width it has been given.
            if (auto* text = dynamic_cast<Text*>(&graphic); text && axis == 1 && rect)
                preferred = text->PreferredHeight(rect->Size().x);
            sizes.preferred = std::max(sizes.preferred, preferred);
        });
    }
    if (const auto* element = node.FindComponent<LayoutElement>(); element && element->IsActiveAndEnabled()) {
        if (element->MinSize()[axis] >= 0)
            sizes.min = element->MinSize()[axis];
        if (element->PreferredSize()[axis] >= 0)
            sizes.preferred = element->PreferredSize()[axis];
        if (element->FlexibleSize()[axis] >= 0)
            sizes.flexible = element->FlexibleSize()[axis];
    }
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

void LayoutRebuilder::ForceRebuild(Node& root) {
    Pass(root, 0);
    Pass(root, 1);
}

} // namespace engine::ui
