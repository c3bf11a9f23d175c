/*
 * Keeps a list of the covers that are enabled and works out from it what a frame need not draw.
 * `FirstDrawn` looks for the topmost cover that fills the screen, and `HiddenRects` takes its
 * result and gathers the rectangles of the opaque covers from there upward. Both place a cover by
 * the index of its canvas in `layers` and then by its place in the tree, so one frame must pass
 * the same `layers` to both. Their results hold plain node pointers and last no longer than those
 * nodes.
 */
#include "engine/ui/canvas/ScreenCover.h"

#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Mask.h"
#include "engine/ui/graphics/Graphic.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine::ui {
namespace {

/// The covers that are on; few, and only their coming and going changes the list.
std::vector<ScreenCover*>& Live() {
    static std::vector<ScreenCover*> live;
    return live;
}

/// The canvas whose layer draws the node: the nearest above it (or on it) that sorts apart, else the root.
Canvas* LayerCanvasOf(Node& node) {
    // The climb goes on past a canvas that does not override sorting, so `found` ends as the
    // highest active one when none does. A disabled canvas is passed over as if it were not there.
    // Null means that no active canvas lies at or above the node.
    Canvas* found = nullptr;
    for (auto at = Ref<Node>::From(node).Lock(); at; at = at->Parent().Lock()) {
        auto canvas = at->GetComponent<Canvas>().Lock();
        if (!canvas || !canvas->IsActiveAndEnabled())
            continue;
        found = canvas.get();
        if (canvas->OverrideSorting())
            break;
    }
    return found;
}

std::size_t Depth(const Node& node) {
    std::size_t depth = 0;
    for (auto at = node.Parent().Lock(); at; at = at->Parent().Lock())
        ++depth;
    return depth;
}

/// Whether `a` is drawn after `b` in a walk of their canvas: below it, or after it among the children of the node
/// where their lines from the root part.
bool DrawnAfter(Node& a, Node& b) {
    // Both lines are first brought to the same depth, then climbed in step until they are children
    // of one parent. With `a` at depth 5 and `b` at depth 3, `upper` climbs two parents before the
    // two are compared.
    auto upper = Ref<Node>::From(a).Lock();
    auto lower = Ref<Node>::From(b).Lock();
    std::size_t depthA = Depth(a), depthB = Depth(b);
    const bool aDeeper = depthA > depthB;
    for (; depthA > depthB; --depthA)
        upper = upper->Parent().Lock();
    for (; depthB > depthA; --depthB)
        lower = lower->Parent().Lock();
    // Meeting here means that one node lies above the other, or that they are the same. A parent
    // is drawn before its children, so the deeper one comes later. A node is not after itself,
    // which the sort in `HiddenRects` needs from a strict order.
    if (upper == lower)
        return aDeeper;
    while (upper->Parent().Lock() != lower->Parent().Lock()) {
        upper = upper->Parent().Lock();
        lower = lower->Parent().Lock();
    }
    return upper->SiblingIndex() > lower->SiblingIndex();
}

/// The alpha of the canvas groups at and above the node, as drawing multiplies them.
float GroupAlpha(Node& node) {
    // Groups of 0.5 and 0.8 on the way up give 0.4. A group that ignores its parents still counts
    // itself before the climb stops, while a disabled one neither fades the node nor stops the
    // climb.
    float alpha = 1;
    for (auto at = Ref<Node>::From(node).Lock(); at; at = at->Parent().Lock()) {
        auto group = at->GetComponent<CanvasGroup>().Lock();
        if (!group || !group->IsActiveAndEnabled())
            continue;
        alpha *= group->Alpha();
        if (group->IgnoreParentGroups())
            break;
    }
    return alpha;
}

} // namespace

bool ScreenCover::IntoTexture(const CanvasLayer& layer) {
    // The root is asked, not the layer's own canvas, because a nested canvas is drawn through the
    // camera of its root.
    return layer.root->Mode() == RenderMode::Camera && layer.root->GetCamera().target;
}

bool ScreenCover::Leads(const Node& node, const Node& cover) {
    // Starts at the parent, so a cover does not lead to itself.
    for (auto at = cover.Parent().Lock(); at; at = at->Parent().Lock())
        if (at.get() == &node)
            return true;
    return false;
}

ScreenCover::~ScreenCover() {
    // The list holds bare pointers, so a cover must not outlive its entry. Erasing one that
    // `OnDisabled` has already taken out does nothing.
    std::erase(Live(), this);
}

void ScreenCover::OnEnabled() {
    // A cover is listed once at most, however often it is enabled.
    if (std::ranges::find(Live(), this) == Live().end())
        Live().push_back(this);
}

void ScreenCover::OnDisabled() {
    std::erase(Live(), this);
}

void ScreenCover::Describe(ComponentDescription<ScreenCover>& description) {
    description.Field("inset", &ScreenCover::_inset);
}

bool ScreenCover::Opaque() const {
    // Just below 1, to leave room for rounding when alphas are multiplied. A single step of an
    // 8-bit alpha, 254/255 or about 0.996, already counts as faded.
    constexpr float OPAQUE = 0.999f;
    auto node = GetNode().Lock();
    if (!node || !node->GetComponent<RectTransform>() || !node->ActiveInHierarchy() || GroupAlpha(*node) < OPAQUE)
        return false;
    // A node without graphics of its own passes, since its children may do the painting.
    bool faded = false;
    node->ForEachComponent<Graphic>([&faded](const Graphic& graphic) {
        faded = faded || (graphic.IsActiveAndEnabled() && graphic.GetColor().a < OPAQUE);
    });
    if (faded)
        return false;
    // A mask above it cuts away some of what it paints.
    for (auto at = node->Parent().Lock(); at; at = at->Parent().Lock())
        if (auto mask = at->GetComponent<Mask>().Lock(); mask && mask->IsActiveAndEnabled())
            return false;
    return true;
}

// Needs a live node with a `RectTransform`. `Opaque` checks both, so callers ask it first.
std::array<glm::vec2, 4> ScreenCover::ScreenCorners(const Canvas& root, glm::ivec2 screen) const {
    auto node = GetNode().Lock();
    const Rect rect = node->GetComponent<RectTransform>()->LocalRect();
    const glm::mat4 world = node->WorldMatrix();
    const Camera camera = root.ViewCamera(screen);
    // The inset is taken off in the node's own space, before the world matrix, so it scales and
    // turns with the node. A side from 0 to 100 with an inset of 8 runs from 8 to 92.
    const glm::vec2 low = rect.Min() + _inset, high = rect.Max() - _inset;
    // The corners go round the rectangle, so neighbours in the array share an edge. The edge tests
    // in `CoversScreen` and the squareness test in `HiddenRects` rely on this order.
    std::array<glm::vec2, 4> corners{glm::vec2{low.x, low.y}, {high.x, low.y}, {high.x, high.y}, {low.x, high.y}};
    for (auto& corner : corners)
        corner = glm::vec2(camera.WorldToScreen(glm::vec3(world * glm::vec4(corner, 0, 1)), screen));
    return corners;
}

bool ScreenCover::CoversScreen(const Canvas& root, glm::ivec2 screen) const {
    if (!Opaque())
        return false;
    const auto corners = ScreenCorners(root, screen);
    // Every corner of the screen must lie inside the drawn quad, within half a pixel, whichever way round it turns.
    constexpr float SLACK = 0.5f;
    const glm::vec2 size(screen);
    for (const glm::vec2 point : {glm::vec2{0, 0}, {size.x, 0}, size, {0, size.y}}) {
        int inside = 0, outside = 0;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const glm::vec2 from = corners[i], edge = corners[(i + 1) % corners.size()] - from;
            const float length = glm::length(edge);
            // An edge without length has no side to be on, and the division below would fail.
            if (length <= 0)
                return false;
            const glm::vec2 to = point - from;
            // The cross product over the edge's length is the distance in pixels from the edge's
            // line, with its sign telling the side. A screen corner 0.3 pixels beyond an edge is
            // still let through, one 0.6 beyond is not.
            const float side = (edge.x * to.y - edge.y * to.x) / length;
            inside += side >= -SLACK;
            outside += side <= SLACK;
        }
        // A quad that runs one way round has the point on the inner side of all four edges as
        // `inside`, one that runs the other way as `outside`. A point within the slack of a line
        // counts for both.
        if (inside < 4 && outside < 4)
            return false;
    }
    return true;
}

ScreenCover::Start ScreenCover::FirstDrawn(const std::vector<CanvasLayer>& layers, glm::ivec2 screen) {
    Start start;
    for (ScreenCover* cover : Live()) {
        auto node = cover->GetNode().Lock();
        Canvas* canvas = node ? LayerCanvasOf(*node) : nullptr;
        if (!canvas)
            continue;
        const auto layer =
            std::ranges::find_if(layers, [canvas](const CanvasLayer& each) { return each.canvas.get() == canvas; });
        // A canvas that is not among `layers` is not drawn this frame, so its cover hides nothing.
        if (layer == layers.end() || IntoTexture(*layer))
            continue;
        const auto index = static_cast<std::size_t>(layer - layers.begin());
        // The list is in the order of enabling, not of drawing, so each cover is compared with the
        // best so far. The corners are worked out only for one that would take its place.
        const bool above =
            !start.node || index > start.layer || (index == start.layer && DrawnAfter(*node, *start.node));
        if (above && cover->CoversScreen(*layer->root, screen))
            start = {index, node.get()};
    }
    return start;
}

void ScreenCover::HiddenRects(const std::vector<CanvasLayer>& layers, glm::ivec2 screen, const Start& start,
                              std::vector<Hidden>& hidden) {
    hidden.clear();
    for (ScreenCover* cover : Live()) {
        auto node = cover->GetNode().Lock();
        Canvas* canvas = node ? LayerCanvasOf(*node) : nullptr;
        // A null canvas matches no layer, so a cover without one falls out at the next test.
        const auto layer = std::ranges::find_if(
            layers, [canvas](const CanvasLayer& each) { return canvas && each.canvas.get() == canvas; });
        if (layer == layers.end() || IntoTexture(*layer) || !cover->Opaque())
            continue;
        // One beneath the full-screen cover is not drawn, and hides nothing.
        const auto index = static_cast<std::size_t>(layer - layers.begin());
        // The full-screen cover itself is let through and adds its own rectangle.
        if (start.node && node.get() != start.node &&
            (index < start.layer || (index == start.layer && !DrawnAfter(*node, *start.node))))
            continue;
        const auto corners = cover->ScreenCorners(*layer->root, screen);
        // Only a rectangle square to the screen, as a popup's panel is at rest or while it grows; a turned one
        // hides nothing.
        constexpr float SLACK = 0.5f;
        // Two cases are square: the first edge level and the next upright, or the reverse after a
        // quarter turn.
        const bool square =
            (std::abs(corners[0].y - corners[1].y) <= SLACK && std::abs(corners[1].x - corners[2].x) <= SLACK) ||
            (std::abs(corners[0].x - corners[1].x) <= SLACK && std::abs(corners[1].y - corners[2].y) <= SLACK);
        if (!square)
            continue;
        // The lowest and highest of the corners are taken, because a mirrored or turned node need
        // not have its first corner at the lower left.
        glm::vec2 low = corners[0], high = corners[0];
        for (const glm::vec2 corner : corners) {
            low = glm::min(low, corner);
            high = glm::max(high, corner);
        }
        if (high.x - low.x <= 0 || high.y - low.y <= 0)
            continue;
        hidden.push_back({index, node.get(), {low, high}});
    }
    // In one layer `a` goes first when `b` is drawn after it, hence the swapped arguments.
    std::ranges::sort(hidden, [](const Hidden& a, const Hidden& b) {
        return a.layer != b.layer ? a.layer < b.layer : DrawnAfter(*b.node, *a.node);
    });
}

} // namespace engine::ui
