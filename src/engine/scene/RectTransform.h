#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Rect.h"

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

/// The rectangle of a UI node, anchored to its parent's rectangle (y up). The anchors are fractions of the
/// parent's rectangle; the size is the anchors' span plus `SizeDelta`; the pivot, a fraction of the node's own
/// rectangle, sits `AnchoredPosition` away from the point between the anchors. It owns the x and y of its node's
/// local position, and lays out the rectangles below it again whenever its own changes.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    static void Describe(ComponentDescription<RectTransform>& description);

    glm::vec2 AnchorMin() const { return _anchorMin; }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    glm::vec2 Pivot() const { return _pivot; }
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    glm::vec2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchorMin(glm::vec2 anchor);
    void SetAnchorMax(glm::vec2 anchor);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 pivot);
    void SetSizeDelta(glm::vec2 sizeDelta);
    void SetAnchoredPosition(glm::vec2 position);
    /// Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// The rectangle in the node's own space: its pivot is at the origin.
    Rect LocalRect() const;
    /// The same inside a parent whose rectangle is `parent` (empty for a parent without one), for walks that come
    /// down the tree with it.
    Rect LocalRectIn(const Rect& parent) const;
    glm::vec2 Size() const { return LocalRect().Size(); }
    /// Bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> LocalCorners() const;
    std::array<glm::vec3, 4> WorldCorners() const;
    /// The rectangle from the first world corner to the third.
    Rect WorldRect() const;

    /// Places the node from its anchors, and then every rectangle below it.
    void Layout();
    /// Takes the anchored position from where the node now stands, as after a move that kept its world pose.
    void AdoptPosition();

protected:
    void OnParentChanged(bool keptWorldPose) override;

private:
    Rect ParentRect() const;
    /// The point between the anchors, in the parent's space, from which the anchored position counts.
    glm::vec2 AnchorReference() const;
    glm::vec2 AnchorReferenceIn(const Rect& parent) const;
    /// `Layout` within a parent's rectangle already known: a subtree is laid out from the top down, each rectangle
    /// found once, and not again from the root up for every node in it.
    void LayoutIn(const Rect& parent);
    void LayoutChildren();
    void LayoutChildrenIn(const Rect& own);

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _sizeDelta{100};
    glm::vec2 _anchoredPosition{0};
};

} // namespace engine
