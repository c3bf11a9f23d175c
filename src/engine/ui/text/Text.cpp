/*
 * Resolves a text's style, lays it out through the TextEngine and draws the resulting glyphs,
 * inline sprites, selection and caret. Setters only store values; Layout finds out what changed by
 * comparing the text, style and size with those of its last run. Draw, CaretX and outside callers
 * share that one kept layout. Measuring goes to the engine separately and leaves the layout alone.
 * Without an engine, layouts are empty and measured sizes are zero.
 */
#include "engine/ui/text/Text.h"

#include "engine/render/Atlas.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/text/RichText.h"
#include "engine/text/TextEngine.h"
#include "engine/time/Time.h"
#include "engine/ui/Ui.h"

#include <algorithm>
#include <limits>

namespace engine::ui {

namespace {

/// A text that changed since it was last laid out, such as a countdown's, is likely to change again: its shaping is
/// not worth keeping, and laying it out or measuring it then allocates nothing.
TextEngine::Keep Keeps(bool laidOut, const std::string& laidOutText, const std::string& text) {
    // A first layout keeps its shaping, and so does the same text at another size or style.
    return laidOut && laidOutText != text ? TextEngine::Keep::Nothing : TextEngine::Keep::Shaping;
}

} // namespace

void Text::Describe(ComponentDescription<Text>& description) {
    description.Field("text", &Text::_text)
        .Field("style", &Text::_style)
        .Field("font", &Text::_font)
        .Field("size", &Text::_size)
        .Field("color", &Text::_textColor)
        .Field("align", &Text::_align)
        .Field("valign", &Text::_valign)
        .Field("wrap", &Text::_wrap)
        .Field("autoSize", &Text::_autoSize)
        .Field("minSize", &Text::_minSize)
        .Field("outline", &Text::_outline)
        .Field("outlineColor", &Text::_outlineColor)
        .Field("rich", &Text::_rich)
        .Field("direction", &Text::_direction)
        .Field("raycastTarget", Inherited<Text>(&Text::_raycastTarget));
}

void Text::SetText(std::string text) {
    // Nothing needs marking as changed: the next Layout sees that the text differs from the one it
    // laid out.
    _text = std::move(text);
}

void Text::SetStyle(std::string name) {
    _style.name = std::move(name);
}

void Text::SetFontSize(float size) {
    _size = size;
}

void Text::SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical) {
    _align = horizontal;
    _valign = vertical;
}

void Text::SetRich(bool rich) {
    _rich = rich;
}

// Starts from the named style and lets each value set on this text replace the style's own.
TextStyle Text::EffectiveStyle() const {
    TextStyle style = Service<Ui>().Styles().Get(_style.name);
    if (_font)
        style.font = *_font;
    // A set size is also the upper limit, unless _maxSize replaces that further down.
    if (_size) {
        style.size = *_size;
        style.maxSize = *_size;
    }
    if (_textColor)
        style.colour = {_textColor->r, _textColor->g, _textColor->b, _textColor->a};
    // Unset alignment means centre and middle here, not what the named style says.
    style.horizontal = _align.value_or(HorizontalAlign::Center);
    style.vertical = _valign.value_or(VerticalAlign::Middle);
    if (_wrap)
        style.wrap = *_wrap;
    if (_autoSize)
        style.autoSize = *_autoSize;
    if (_minSize)
        style.minSize = *_minSize;
    if (_maxSize)
        style.maxSize = *_maxSize;
    if (_outline)
        style.outlineWidth = *_outline;
    if (_outlineColor)
        style.outlineColour = {_outlineColor->r, _outlineColor->g, _outlineColor->b, _outlineColor->a};
    style.richText = _rich;
    style.direction = _direction;
    // The graphic's colour tints the style's, so that tweens of colour and alpha reach texts as they do images.
    style.colour *= GetColor();
    return style;
}

const TextLayout& Text::Layout() {
    return Layout(LocalRect());
}

// Returns the kept layout, which a later call may overwrite. Only the rectangle's size is
// compared, so a text that merely moves is not laid out again.
const TextLayout& Text::Layout(const Rect& rect) {
    auto* engine = Service<Ui>().GetTextEngine();
    if (!engine) {
        _layout = {};
        return _layout;
    }
    TextStyle style = EffectiveStyle();
    // Colour plays no part in the shapes, so a fade does not lay the text out again.
    style.colour = glm::vec4(1);
    const glm::vec2 size{rect.width, rect.height};
    // Compared in place, as this runs for every text in every frame: a key made each time would allocate.
    if (!_laidOut || _laidOutText != _text || _laidOutStyle != style || _laidOutSize != size) {
        // Keeps has to compare with the previous text, so _laidOutText is updated only after this
        // call.
        engine->Layout(_text, style, size, _layout, Keeps(_laidOut, _laidOutText, _text));
        _laidOut = true;
        _laidOutText = _text;
        _laidOutStyle = std::move(style);
        _laidOutSize = size;
        // The sprites found belong to the former layout, so Draw must look them up anew.
        _inlineSpritesFound = false;
    }
    return _layout;
}

// Sorts the selection's ends, so a selection dragged backwards works too. A negative caret hides
// both caret and selection in Draw.
void Text::SetEditing(int caret, int selectionStart, int selectionEnd) {
    _caret = caret;
    _selectionStart = std::min(selectionStart, selectionEnd);
    _selectionEnd = std::max(selectionStart, selectionEnd);
}

// Gives the x, in the node's local rectangle, before the character at `index`, by measuring the
// text ahead of it as a single line.
float Text::CaretX(int index) {
    auto* engine = Service<Ui>().GetTextEngine();
    const Rect rect = LocalRect();
    const auto& layout = Layout();
    if (!engine)
        return rect.x;
    TextStyle style = EffectiveStyle();
    // Measures at the size the layout settled on, with automatic sizing off, so that the prefix is
    // not fitted afresh to a size of its own.
    style.size = layout.fontSize > 0 ? layout.fontSize : style.size;
    style.autoSize = false;
    style.wrap = false;
    // The index counts characters left after markup is parsed, not bytes of _text, and is clamped
    // to their range.
    const std::u32string characters = _rich ? RichText::Parse(_text).characters : RichText::Literal(_text).characters;
    const auto count = static_cast<int>(characters.size());
    const std::u32string before = characters.substr(0, static_cast<std::size_t>(std::clamp(index, 0, count)));
    const float whole = layout.bounds.width;
    float start = rect.x + layout.bounds.x;
    // An empty text has no bounds to start from, so the caret goes where the alignment would put
    // the first character.
    if (characters.empty()) {
        if (style.horizontal == HorizontalAlign::Center)
            start = rect.x + rect.width / 2;
        else if (style.horizontal == HorizontalAlign::Right)
            start = rect.XMax();
        else
            start = rect.x;
    }
    // The markup is already gone, so characters that look like tags must now be measured as they
    // are.
    style.richText = false;
    // Measuring drops trailing spaces, so a mark after the prefix keeps them, and its own width comes off again.
    const float width =
        before.empty() ? 0 : engine->Measure(EncodeUtf8(before) + "|", style).x - engine->Measure("|", style).x;
    // The caret does not pass the laid out width: a prefix measured at 52 in bounds of 50 ends at
    // 50.
    return start + std::min(width, whole > 0 ? whole : width);
}

glm::vec2 Text::PreferredSize() {
    auto* engine = Service<Ui>().GetTextEngine();
    if (!engine)
        return {0, 0};
    TextStyle style = EffectiveStyle();
    // Without wrapping or a width limit, this is the room the text takes with only its own line
    // breaks.
    style.wrap = false;
    return engine->Measure(_text, style, std::numeric_limits<float>::infinity(), Keeps(_laidOut, _laidOutText, _text));
}

// Keeps the style's wrapping, unlike PreferredSize; LayoutRebuilder calls it in the height pass,
// with the width already given.
float Text::PreferredHeight(float width) {
    auto* engine = Service<Ui>().GetTextEngine();
    if (!engine)
        return 0;
    return engine->Measure(_text, EffectiveStyle(), width, Keeps(_laidOut, _laidOutText, _text)).y;
}

// Paints from back to front: selection, glyphs, inline sprites, then caret.
void Text::Draw(DrawContext& context) {
    auto& ui = Service<Ui>();
    const Rect rect = context.rect;
    // Every text in every frame: of its whole style, which the layout works out for itself, the drawing needs only
    // the colour, and the size where a caret shows.
    const glm::vec4 colour = (_textColor ? glm::vec4{_textColor->r, _textColor->g, _textColor->b, _textColor->a}
                                         : ui.Styles().Get(_style.name).colour) *
                             GetColor();
    const glm::vec4 tint = _tint * glm::vec4(1, 1, 1, context.alpha);
    const auto& layout = Layout(rect);

    // Layouts count y down from the box's top-left; the UI counts it up from the bottom-left.
    auto corners = [&](const TextRect& box) {
        // A box at y 0, 20 high, in a rectangle from 0 to 100 spans 80 to 100. Points run from
        // bottom left to bottom right, top right and top left, an order the UVs below must match,
        // and come out already transformed.
        const float left = rect.x + box.x;
        const float top = rect.YMax() - box.y;
        const float bottom = top - box.height;
        const float right = left + box.width;
        std::array<glm::vec3, 4> points{glm::vec3(left, bottom, 0), glm::vec3(right, bottom, 0),
                                        glm::vec3(right, top, 0), glm::vec3(left, top, 0)};
        for (auto& point : points)
            point = glm::vec3(context.transform * glm::vec4(point, 1));
        return points;
    };

    if (_caret >= 0 && _selectionEnd > _selectionStart) {
        const float left = CaretX(_selectionStart);
        const float right = CaretX(_selectionEnd);
        const float height = EffectiveStyle().size * 1.2f;
        // The band is centred in the rectangle, then its y is turned to count down from the top,
        // as corners expects.
        const float bottom = rect.y + (rect.height - height) / 2;
        Quad quad{.positions = corners({left - rect.x, rect.YMax() - bottom - height, right - left, height}),
                  .uvs = {glm::vec2(0), glm::vec2(0), glm::vec2(0), glm::vec2(0)},
                  .colour = glm::vec4(0.36f, 0.76f, 1.0f, 0.45f) * glm::vec4(1, 1, 1, context.alpha)};
        context.renderer.DrawQuad(nullptr, quad);
    }

    const auto pages = ui.GetTextEngine() ? ui.GetTextEngine()->Pages() : std::span<const GlyphPage>{};
    // Glyphs come in runs of one page: each run looks its texture up once.
    int texturePage = -1;
    std::shared_ptr<Texture> texture;
    for (const auto& glyph : layout.quads) {
        if (glyph.page < 0 || static_cast<std::size_t>(glyph.page) >= pages.size())
            continue;
        // A page whose texture is missing is remembered as well, so the rest of its run is skipped
        // without another lookup.
        if (glyph.page != texturePage) {
            texture = ui.GlyphTexture(glyph.page);
            texturePage = glyph.page;
        }
        if (!texture)
            continue;
        const auto& page = pages[static_cast<std::size_t>(glyph.page)];
        const float w = static_cast<float>(page.width);
        const float h = static_cast<float>(page.height);
        // Source rows count down, and the first corner is the bottom left, so uvMin takes the
        // lower edge. A 30 by 40 glyph at (10, 20) on a 100 by 200 page gives (0.1, 0.3) and (0.4,
        // 0.1).
        const glm::vec2 uvMin{glyph.source.x / w, (glyph.source.y + glyph.source.height) / h};
        const glm::vec2 uvMax{(glyph.source.x + glyph.source.width) / w, glyph.source.y / h};
        // Layers other than the fill keep their own colour and follow only the graphic's alpha, so
        // that they fade with it.
        glm::vec4 color = glyph.colour * glm::vec4(1, 1, 1, GetColor().a);
        // Layout runs with a white style, so a white fill glyph has no colour of its own and takes
        // the text's; another colour is only tinted by the graphic's.
        if (glyph.layer == TextLayer::Fill)
            color = glyph.colour == glm::vec4(1) ? colour : glyph.colour * GetColor();
        Quad quad{.positions = corners(glyph.destination),
                  .uvs = {uvMin, glm::vec2(uvMax.x, uvMin.y), uvMax, glm::vec2(uvMin.x, uvMax.y)},
                  .colour = color * tint};
        context.renderer.DrawQuad(texture, quad);
    }
    if (!_inlineSpritesFound) {
        _inlineSprites.clear();
        // A sprite that is not found still takes a slot, which keeps the indices equal to the
        // layout's and avoids a search in every frame.
        for (const auto& inline_ : layout.sprites)
            _inlineSprites.push_back(inline_.atlas.empty() ? ui.FindSprite(inline_.name)
                                                           : ui.FindSpriteAsset(inline_.atlas, inline_.index));
        _inlineSpritesFound = true;
    }
    for (std::size_t i = 0; i < layout.sprites.size() && i < _inlineSprites.size(); ++i) {
        const auto& inline_ = layout.sprites[i];
        const auto& sprite = _inlineSprites[i];
        if (!sprite)
            continue;
        const auto points = corners(inline_.destination);
        // DrawSprite applies the transform itself, so the one that corners applied is undone
        // first; points 0 and 2 are the lower left and upper right.
        const glm::vec2 min = glm::inverse(context.transform) * glm::vec4(points[0], 1);
        const glm::vec2 max = glm::inverse(context.transform) * glm::vec4(points[2], 1);
        context.renderer.DrawSprite(*sprite, context.transform, min, max, {.colour = tint});
    }

    // The caret blinks by the parity of half units: a count of 3.2 gives 6 and shows it, 3.7 gives
    // 7 and hides it.
    if (_caret >= 0 && static_cast<long>(Time::Realtime().count() * 2) % 2 == 0) {
        const float x = CaretX(_caret);
        const float height = EffectiveStyle().size * 1.1f;
        const float top = rect.YMax() - (rect.height - height) / 2;
        // The bar is 3 wide and begins 1 to the left of the caret's x.
        Quad quad{.positions = corners({x - rect.x - 1, rect.YMax() - top, 3, height}),
                  .uvs = {glm::vec2(0), glm::vec2(0), glm::vec2(0), glm::vec2(0)},
                  .colour = colour * tint};
        context.renderer.DrawQuad(nullptr, quad);
    }
}

} // namespace engine::ui
