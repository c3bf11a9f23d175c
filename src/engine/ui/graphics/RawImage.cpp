/*
 * Draws one shared texture, or the part between two UV corners, over the node's rectangle in the
 * graphic's colour.
 */
#include "engine/ui/graphics/RawImage.h"

#include "engine/render/Renderer.h"

namespace engine::ui {

void RawImage::SetTexture(std::shared_ptr<Texture> texture, glm::vec2 uvMin, glm::vec2 uvMax) {
    _texture = std::move(texture);
    _uvMin = uvMin;
    _uvMax = uvMax;
}

void RawImage::Draw(DrawContext& context) {
    const Rect rect = context.rect;
    const glm::vec4 color = DrawColor(context);
    // A fully transparent graphic costs no draw call.
    if (color.a <= 0 || !_texture)
        return;
    context.renderer.DrawTexture(_texture, context.transform, rect.Min(), rect.Max(), color, _uvMin, _uvMax);
}

} // namespace engine::ui
