/*
 * Draws a sprite, or a plain colour, within its node's rectangle. The sprite is held by name and
 * looked up on first need through CurrentSprite, which sizing, layout and drawing all share. Draw
 * fits the rectangle to the sprite's proportions if asked, then picks the simple, sliced or filled
 * style.
 */
#include "engine/ui/graphics/Image.h"

#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Ui.h"

#include <algorithm>

namespace engine::ui {

void Image::Describe(ComponentDescription<Image>& description) {
    DescribeGraphic(description);
    description.Field("sprite", &Image::_sprite)
        .Field("type", &Image::_type)
        .Field("sliced", &Image::_sliced)
        .Field("fillMethod", &Image::_fillMethod)
        .Field("fillAmount", &Image::_fillAmount)
        .Field("fillOrigin", &Image::_fillOrigin)
        .Field("clockwise", &Image::_clockwise)
        .Field("preserveAspect", &Image::_preserveAspect)
        .Field("nativeSize", &Image::_nativeSize);
}

void Image::OnStart() {
    if (_nativeSize)
        SetNativeSize();
}

// Only forgets the old sprite; the new one is looked up at the next CurrentSprite call. The node's
// size is left alone.
void Image::SetSprite(std::string key) {
    _sprite.name = std::move(key);
    _resolved.reset();
    _resolvedTried = false;
}

void Image::SetSprite(Sprite sprite) {
    // The key is copied before the sprite is moved away.
    _sprite.name = sprite.key;
    _resolved = std::move(sprite);
    _resolvedTried = true;
}

const Sprite* Image::CurrentSprite() {
    if (!_resolvedTried) {
        // Marked before the lookup, so a name that is not found is not searched for again at every
        // draw; SetSprite allows a new try.
        _resolvedTried = true;
        if (!_sprite.name.empty())
            _resolved = Service<Ui>().FindSprite(_sprite.name);
    }
    // Points into this image's own storage, so it must not be kept across a SetSprite call.
    return _resolved ? &*_resolved : nullptr;
}

void Image::SetFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    auto node = GetNode().Lock();
    auto rect = node ? node->GetComponent<RectTransform>().Lock() : nullptr;
    if (const auto* sprite = CurrentSprite(); sprite && rect) {
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite->size.x);
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite->size.y);
    }
}

glm::vec2 Image::PreferredSize() {
    const auto* sprite = CurrentSprite();
    return sprite ? sprite->size : glm::vec2(0);
}

// Shrinks one side to the sprite's proportions and centres the result. With a 200 by 100 sprite, a
// 300 by 100 rectangle becomes 200 wide and moves right by 50, while a 200 by 200 one becomes 100
// high and moves up by 50.
Rect Image::DrawRect(Rect rect) {
    const auto* sprite = CurrentSprite();
    if (!_preserveAspect || !sprite || sprite->size.x <= 0 || sprite->size.y <= 0 || rect.height <= 0)
        return rect;
    const float aspect = sprite->size.x / sprite->size.y;
    if (rect.width / rect.height > aspect) {
        const float width = rect.height * aspect;
        rect.x += (rect.width - width) / 2;
        rect.width = width;
    } else {
        const float height = rect.width / aspect;
        rect.y += (rect.height - height) / 2;
        rect.height = height;
    }
    return rect;
}

void Image::Draw(DrawContext& context) {
    const Rect rect = DrawRect(context.rect);
    const glm::vec4 color = DrawColor(context);
    if (color.a <= 0 || rect.width <= 0 || rect.height <= 0)
        return;
    const auto* sprite = CurrentSprite();
    if (!sprite) {
        // An image without a sprite is a plain coloured rectangle, as backdrops and dimmers are.
        if (_sprite.name.empty())
            context.renderer.DrawTexture(nullptr, context.transform, rect.Min(), rect.Max(), color);
        // A sprite that is named but not found draws nothing, rather than a coloured block.
        return;
    }
    SpriteStyle style{.colour = color};
    // `sliced` only promotes the simple type, so a filled image stays filled. A sliced image whose
    // sprite has no border keeps the default style.
    const ImageType type = _sliced && _type == ImageType::Simple ? ImageType::Sliced : _type;
    if (type == ImageType::Sliced && sprite->HasBorder())
        style.mode = SpriteMode::Sliced;
    else if (type == ImageType::Filled) {
        style.mode = SpriteMode::Filled;
        style.fill = Fill{.method = _fillMethod, .amount = _fillAmount, .origin = _fillOrigin, .clockwise = _clockwise};
    }
    context.renderer.DrawSprite(*sprite, context.transform, rect.Min(), rect.Max(), style);
}

} // namespace engine::ui
