#include "engine/ui/canvas/CanvasTree.h"
#include "engine/ui/canvas/CanvasGroup.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TreeVersion.h"
#include "engine/ui/Ui.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Selectable.h"

#include <algorithm>
#include <numeric>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::ui {
namespace {

/// The state of `node` below `state`, the state of its parent, given the node's world matrix and rectangle.
NodeState Apply(const Node& node, NodeState state, const glm::mat4& world, const Rect& rect) {
    state.offset = state.childOffset;
    state.world = world;
    state.rect = rect;
    if (const auto* group = node.FindComponent<CanvasGroup>(); group && group->IsActiveAndEnabled()) {
        if (group->IgnoreParentGroups()) {
            state.alpha = group->Alpha();
            state.blocksRaycasts = group->BlocksRaycasts();
        } else {
            state.alpha *= group->Alpha();
            state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
        }
    }
    node.ForEachComponent<Selectable>([&](const Selectable& selectable) {
        if (selectable.IsActiveAndEnabled() && selectable.SinkOffset() != 0) {
            const glm::vec3 down = world * glm::vec4(0, -selectable.SinkOffset(), 0, 0);
            const glm::mat4 sink = glm::translate(glm::mat4(1), down);
            state.childOffset = sink * state.childOffset;
            if (!selectable.ShowsPressBySprite())
                state.offset = sink * state.offset;
        }
    });
    return state;
}

Rect RectOf(const Node& node) {
    const auto* rect = node.FindComponent<RectTransform>();
    return rect ? rect->LocalRect() : Rect{};
}

/// The groups above a nested canvas count for it, though it is walked on its own.
NodeState StateAbove(const Node& node) {
    // From the root down, by recursion rather than a list of the chain: nested canvases are walked every frame.
    const auto parent = node.Parent().Lock();
    return parent ? Apply(*parent, StateAbove(*parent), parent->WorldMatrix(), RectOf(*parent)) : NodeState{};
}

void WalkNode(Node& node, const NodeState& above, bool layerRoot, const CanvasTree::Visitor& visitor) {
    if (!node.ActiveSelf())
        return;
    if (!layerRoot) {
        const auto* canvas = node.FindComponent<Canvas>();
        if (canvas && canvas->IsActiveAndEnabled() && canvas->OverrideSorting())
            return;
    }
    // The matrix and rectangle come down from the parent's, which is what the node's own would work out again by
    // climbing to the root; the layer's root, whose parent was not walked, works them out so.
    const auto* rectTransform = node.FindComponent<RectTransform>();
    const glm::mat4 world = layerRoot ? node.WorldMatrix() : above.world * node.LocalMatrix();
    const Rect rect = !rectTransform ? Rect{}
                      : layerRoot    ? rectTransform->LocalRect()
                                     : rectTransform->LocalRectIn(above.rect);
    const NodeState state = Apply(node, above, world, rect);
    if (visitor.enter(node, state))
        for (std::size_t i = 0; i < node.ChildCount(); ++i)
            if (Node* live = node.ChildIfPresent(i))
                WalkNode(*live, state, false, visitor);
    if (visitor.leave)
        visitor.leave(node);
}

} // namespace

std::shared_ptr<Canvas> CanvasTree::RootOf(const Canvas& canvas) {
    auto node = canvas.GetNode().Lock();
    const Canvas* root = &canvas;
    for (auto parent = node ? node->Parent().Lock() : nullptr; parent; parent = parent->Parent().Lock())
        if (const auto* above = parent->FindComponent<Canvas>(); above && above->IsActiveAndEnabled())
            root = above;
    return std::static_pointer_cast<Canvas>(const_cast<Canvas&>(*root).SharedFromThis());
}

std::vector<CanvasLayer> CanvasTree::Layers() {
    std::vector<CanvasLayer> layers;
    Layers(layers);
    return layers;
}

void CanvasTree::Layers(std::vector<CanvasLayer>& layers) {
    layers.clear();
    // The canvases of the live trees, in tree order, found by a walk of every tree only after the trees changed:
    // the draw, the layout and the pointer each ask for them in every frame.
    static std::vector<std::weak_ptr<Canvas>> canvases;
    static std::uint64_t version = 0;
    if (version != TreeVersion()) {
        canvases.clear();
        Scene::ForEachComponent<Canvas>(
            [](Canvas& canvas) { canvases.push_back(std::static_pointer_cast<Canvas>(canvas.SharedFromThis())); });
        version = TreeVersion();
    }
    for (const auto& weak : canvases) {
        const auto canvas = weak.lock();
        if (!canvas || !canvas->IsActiveAndEnabled())
            continue;
        auto root = RootOf(*canvas);
        if (root == canvas || canvas->OverrideSorting())
            layers.push_back({canvas, std::move(root)});
    }
    auto before = [](const CanvasLayer& a, const CanvasLayer& b) {
        const bool aOverlay = a.root->Mode() == RenderMode::Overlay;
        const bool bOverlay = b.root->Mode() == RenderMode::Overlay;
        if (aOverlay != bOverlay)
            return !aOverlay;
        if (!aOverlay && a.root->GetCamera().order != b.root->GetCamera().order)
            return a.root->GetCamera().order < b.root->GetCamera().order;
        return a.canvas->SortingOrder() < b.canvas->SortingOrder();
    };
    // Equal layers keep their tree order. An insertion sort: there are a handful, and it needs no buffer.
    for (std::size_t i = 1; i < layers.size(); ++i)
        for (std::size_t j = i; j > 0 && before(layers[j], layers[j - 1]); --j)
            std::swap(layers[j], layers[j - 1]);
}

void CanvasTree::Walk(const CanvasLayer& layer, const Visitor& visitor) {
    auto node = layer.canvas->GetNode().Lock();
    if (node && node->IsLive())
        WalkNode(*node, layer.canvas == layer.root ? NodeState{} : StateAbove(*node), true, visitor);
}

std::optional<glm::vec2> CanvasTree::LocalPoint(const Node& node, const glm::mat4& offset, const engine::Camera& camera,
                                                glm::ivec2 screen, glm::vec2 point) {
    return LocalPoint(offset * node.WorldMatrix(), camera.ScreenPointToRay(point, screen));
}

std::optional<glm::vec2> CanvasTree::LocalPoint(const glm::mat4& world, const Ray& ray) {
    const glm::mat4 inverse = glm::inverse(world);
    const glm::vec3 origin = inverse * glm::vec4(ray.origin, 1);
    const glm::vec3 direction = inverse * glm::vec4(ray.direction, 0);
    if (std::abs(direction.z) < 1e-6f)
        return std::nullopt;
    const float distance = -origin.z / direction.z;
    if (distance < 0)
        return std::nullopt;
    const glm::vec3 hit = origin + direction * distance;
    return glm::vec2(hit);
}

std::optional<glm::vec2> CanvasTree::ScreenToLocal(const Node& node, glm::vec2 point) {
    auto canvas = node.GetComponentInParent<Canvas>().Lock();
    if (!canvas)
        return std::nullopt;
    const glm::ivec2 screen = Service<Ui>().ScreenSize();
    return LocalPoint(node, glm::mat4(1), RootOf(*canvas)->ViewCamera(screen), screen, point);
}

} // namespace engine::ui
