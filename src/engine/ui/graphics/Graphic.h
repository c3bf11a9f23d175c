#pragma once

#include "engine/anim/AnimTargets.h"
#include "engine/scene/Component.h"
#include "engine/scene/RectTransform.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Renderer;
}

namespace engine::ui {

/// What a graphic draws with: the renderer, and the alpha of the canvas groups above it.
struct DrawContext {
    Renderer& renderer;
    float alpha = 1;
    /// The node's world matrix, moved by any pressed button above it.
    glm::mat4 transform{1};
    /// The node's rectangle, as `Graphic::LocalRect` gives it.
    Rect rect;
};

/// A member of a base class as a member of `T`, so that a base can list its fields in a derived class's description.
template <typename T, typename M, typename B>
constexpr M T::* Inherited(M B::* member) {
    return member;
}

/// Something of the UI that draws within its node's rectangle and can be hit: images and texts. Its colour is the
/// content's colour times a tint that buttons set for their states.
class Graphic : public Component, public ColorTarget, public AlphaTarget {
public:
    glm::vec4 GetColor() const override { return {_color.r, _color.g, _color.b, _color.a}; }
    void SetColor(glm::vec4 color) override { _color = {color.r, color.g, color.b, color.a}; }
    float Alpha() const override { return _color.a; }
    void SetAlpha(float alpha) override { _color.a = alpha; }
    glm::vec4 Tint() const { return _tint; }
    void SetTint(glm::vec4 tint) { _tint = tint; }

    /// Whether the hit-test sees it; its alpha plays no part, so a clear graphic still blocks.
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    /// The rectangle of its node; none while the node has no rectangle.
    Rect LocalRect() const;

    virtual void Draw(DrawContext& context) = 0;
    /// The size it would take on its own, for layouts; negative where it has no preference.
    virtual glm::vec2 PreferredSize() { return {-1, -1}; }

protected:
    template <typename T>
    static void DescribeGraphic(ComponentDescription<T>& description) {
        description.Field("color", Inherited<T>(&Graphic::_color))
            .Field("raycastTarget", Inherited<T>(&Graphic::_raycastTarget));
    }
    /// Colour times tint times the groups' alpha.
    glm::vec4 DrawColor(const DrawContext& context) const;

    Color _color;
    bool _raycastTarget = true;
    glm::vec4 _tint{1};
};

} // namespace engine::ui
