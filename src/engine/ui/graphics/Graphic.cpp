/*
 * Finds a graphic's rectangle through its node and mixes its drawing colour, multiplying colour by
 * tint and alpha by the context's alpha.
 */
#include "engine/ui/graphics/Graphic.h"

#include "engine/scene/Node.h"

namespace engine::ui {

Rect Graphic::LocalRect() const {
    auto node = GetNode().Lock();
    auto rect = node ? node->GetComponent<RectTransform>().Lock() : nullptr;
    return rect ? rect->LocalRect() : Rect{};
}

glm::vec4 Graphic::DrawColor(const DrawContext& context) const {
    glm::vec4 color = GetColor() * _tint;
    color.a *= context.alpha;
    return color;
}

} // namespace engine::ui
