#pragma once

#include "engine/render/Sprite.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"
#include "engine/ui/graphics/Graphic.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// A field that content may leave out, so that the value comes from elsewhere, such as a text style.
template <typename T>
struct FieldCodec<std::optional<T>> {
    static std::optional<T> Parse(std::string_view text, BindContext& context) {
        return FieldCodec<T>::Parse(text, context);
    }
};

} // namespace engine

namespace engine::ui {

/// Names text styles of the style sheet in content.
struct TextStyleAsset {
    static constexpr const char* kind = "style";
};
using TextStyleKey = AssetKey<TextStyleAsset>;

/// A text of the UI, laid out by the text engine in its node's rectangle. A named style gives the font, size,
/// colour and outline; the component's own fields override them one by one. `rich` off shows the text exactly as
/// given, which is how names that players typed are shown.
class Text : public Graphic {
public:
    static void Describe(ComponentDescription<Text>& description);

    const std::string& Value() const { return _text; }
    void SetText(std::string text);
    void SetStyle(std::string name);
    const std::string& StyleName() const { return _style.name; }
    /// The size it is drawn at: its own, else its style's; auto-sizing may draw it smaller.
    float FontSize() const { return _size.value_or(EffectiveStyle().size); }
    void SetFontSize(float size);
    void SetFont(std::string key) { _font = std::move(key); }
    void SetWrap(bool wrap) { _wrap = wrap; }
    void SetAutoSize(bool autoSize) { _autoSize = autoSize; }
    /// The sizes between which auto-sizing picks the largest that fits.
    void SetAutoSizeRange(float minSize, float maxSize) {
        _minSize = minSize;
        _maxSize = maxSize;
    }
    void SetDirection(TextDirection direction) { _direction = direction; }
    void SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical = VerticalAlign::Middle);
    void SetRich(bool rich);
    /// The style after the component's overrides, with the graphic's colour.
    TextStyle EffectiveStyle() const;

    /// The layout as last drawn or measured, in the node's box.
    const TextLayout& Layout();
    /// The same in a box of `rect`, the node's rectangle, for callers that have it at hand.
    const TextLayout& Layout(const Rect& rect);

    /// Shows a caret before the character at `caret` (in code points) and highlights `[selectionStart,
    /// selectionEnd)`; a negative caret shows none. Input fields draw through this.
    void SetEditing(int caret, int selectionStart = 0, int selectionEnd = 0);
    /// The x of the gap before the character at `index`, in the node's space.
    float CaretX(int index);

    void Draw(DrawContext& context) override;
    glm::vec2 PreferredSize() override;
    /// The height that the text takes at `width`.
    float PreferredHeight(float width);

private:
    std::string _text;
    TextStyleKey _style;
    std::optional<std::string> _font;
    std::optional<float> _size;
    std::optional<Color> _textColor;
    std::optional<HorizontalAlign> _align;
    std::optional<VerticalAlign> _valign;
    std::optional<bool> _wrap;
    std::optional<bool> _autoSize;
    std::optional<float> _minSize;
    std::optional<float> _maxSize;
    std::optional<float> _outline;
    std::optional<Color> _outlineColor;
    bool _rich = true;
    TextDirection _direction = TextDirection::Auto;

    TextLayout _layout;
    /// What `_layout` was made from.
    bool _laidOut = false;
    std::string _laidOutText;
    TextStyle _laidOutStyle;
    glm::vec2 _laidOutSize{0};
    /// The pictures of the layout's inline sprites, found once for each layout rather than in every frame.
    std::vector<std::optional<Sprite>> _inlineSprites;
    bool _inlineSpritesFound = false;
    int _caret = -1;
    int _selectionStart = 0;
    int _selectionEnd = 0;
};

} // namespace engine::ui

namespace engine {
template <>
struct EnumNames<HorizontalAlign> {
    static constexpr std::array values{
        std::pair{"left", HorizontalAlign::Left}, std::pair{"center", HorizontalAlign::Center},
        std::pair{"right", HorizontalAlign::Right}, std::pair{"justified", HorizontalAlign::Justified}};
};
template <>
struct EnumNames<TextDirection> {
    static constexpr std::array values{std::pair{"auto", TextDirection::Auto},
                                       std::pair{"ltr", TextDirection::LeftToRight},
                                       std::pair{"rtl", TextDirection::RightToLeft}};
};
template <>
struct EnumNames<VerticalAlign> {
    static constexpr std::array values{std::pair{"top", VerticalAlign::Top}, std::pair{"middle", VerticalAlign::Middle},
                                       std::pair{"bottom", VerticalAlign::Bottom},
                                       std::pair{"midline", VerticalAlign::Midline}};
};
} // namespace engine
