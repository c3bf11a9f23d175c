/*
 * Derives a rectangle from the parent's rectangle, the anchors, the pivot, the size delta and the
 * anchored position, and places the node to match. Queries climb through the parents and compute
 * the rectangle afresh, while layout runs downwards, handing each rectangle to the children so
 * that they need not climb again. Setters store their value and then lay out the subtree at once.
 */
#include "engine/scene/RectTransform.h"

#include "engine/scene/Node.h"

namespace engine {

void RectTransform::Describe(ComponentDescription<RectTransform>& description) {
    description.Field("anchorMin", &RectTransform::_anchorMin)
        .Field("anchorMax", &RectTransform::_anchorMax)
        .Field("pivot", &RectTransform::_pivot)
        .Field("sizeDelta", &RectTransform::_sizeDelta)
        .Field("anchoredPosition", &RectTransform::_anchoredPosition);
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
    SetAnchors(anchor, _anchorMax);
}

void RectTransform::SetAnchorMax(glm::vec2 anchor) {
    SetAnchors(_anchorMin, anchor);
}

// The size delta and anchored position stay as they are, so new anchors can move and resize the
// rectangle.
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    _anchorMin = min;
    _anchorMax = max;
    Layout();
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    _pivot = pivot;
    Layout();
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
    _sizeDelta = sizeDelta;
    Layout();
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    _anchoredPosition = position;
    Layout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    // Solves the size formula of `LocalRectIn` for the delta: in a parent 200 wide with anchors
    // 0.25 and 0.75, a size of 150 gives 150 - 100 = 50.
    _sizeDelta[i] = size - ParentRect().Size()[i] * (_anchorMax[i] - _anchorMin[i]);
    Layout();
}

Rect RectTransform::ParentRect() const {
    // Climbs to the root for every rectangle asked for, so it takes no hold of the components on the way.
    auto node = GetNode().Lock();
    auto parent = node ? node->Parent().Lock() : nullptr;
    const auto* parentRect = parent ? parent->FindComponent<RectTransform>() : nullptr;
    // With an empty parent rectangle the size is the size delta alone and the anchor reference is
    // the origin.
    return parentRect ? parentRect->LocalRect() : Rect{};
}

Rect RectTransform::LocalRect() const {
    return LocalRectIn(ParentRect());
}

Rect RectTransform::LocalRectIn(const Rect& parent) const {
    const glm::vec2 size = parent.Size() * (_anchorMax - _anchorMin) + _sizeDelta;
    // The pivot is the origin of local space: a width of 100 with pivot 0.5 runs from -50 to 50.
    const glm::vec2 min = -_pivot * size;
    return {min.x, min.y, size.x, size.y};
}

std::array<glm::vec3, 4> RectTransform::LocalCorners() const {
    const Rect rect = LocalRect();
    // `WorldRect` relies on this order, taking corners 0 and 2 as opposite ones.
    return {glm::vec3(rect.XMin(), rect.YMin(), 0), glm::vec3(rect.XMin(), rect.YMax(), 0),
            glm::vec3(rect.XMax(), rect.YMax(), 0), glm::vec3(rect.XMax(), rect.YMin(), 0)};
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    auto corners = LocalCorners();
    if (auto node = GetNode().Lock())
        for (auto& corner : corners)
            corner = node->TransformPoint(corner);
    return corners;
}

Rect RectTransform::WorldRect() const {
    const auto corners = WorldCorners();
    return Rect::FromMinMax(glm::vec2(corners[0]), glm::vec2(corners[2]));
}

glm::vec2 RectTransform::AnchorReference() const {
    return AnchorReferenceIn(ParentRect());
}

glm::vec2 RectTransform::AnchorReferenceIn(const Rect& parent) const {
    // The pivot picks the point between the anchors: a parent from -100 to 100, anchors 0.5 and 1
    // and pivot 0.5 give -100 + 200 * 0.75 = 50.
    return parent.Min() + parent.Size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

void RectTransform::Layout() {
    LayoutIn(ParentRect());
}

void RectTransform::LayoutIn(const Rect& parent) {
    if (auto node = GetNode().Lock()) {
        // Only x and y are laid out; z keeps the value set on the node.
        node->SetLocalPosition({AnchorReferenceIn(parent) + _anchoredPosition, node->LocalPosition().z});
        LayoutChildrenIn(LocalRectIn(parent));
    }
}

// The inverse of `LayoutIn`: the node stays put and the anchored position is worked out from it.
void RectTransform::AdoptPosition() {
    if (auto node = GetNode().Lock()) {
        _anchoredPosition = glm::vec2(node->LocalPosition()) - AnchorReference();
        LayoutChildren();
    }
}

void RectTransform::LayoutChildren() {
    LayoutChildrenIn(LocalRect());
}

// A child without a `RectTransform` is skipped together with everything below it.
void RectTransform::LayoutChildrenIn(const Rect& own) {
    auto node = GetNode().Lock();
    if (!node)
        return;
    // By index: a moving panel lays its children out every frame, and a list of them would be allocated each time.
    for (std::size_t i = 0; i < node->ChildCount(); ++i)
        if (auto* child = node->ChildIfPresent(i))
            if (auto* rect = child->FindComponent<RectTransform>())
                rect->LayoutIn(own);
}

void RectTransform::OnParentChanged(bool keptWorldPose) {
    // The node already has the local position that keeps its pose; `Layout` would overwrite it
    // from the old anchored position.
    if (keptWorldPose)
        AdoptPosition();
    else
        Layout();
}

} // namespace engine
