#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace engine {

/// `Justified` widens the spaces of every line but a paragraph's last to fill the box.
enum class HorizontalAlign { Left, Center, Right, Justified };
/// `Midline` centres the drawn glyphs rather than the lines' full height.
enum class VerticalAlign { Top, Middle, Bottom, Midline };
/// `Auto` takes each paragraph's direction from its first strong character.
enum class TextDirection { Auto, LeftToRight, RightToLeft };
/// What happens to lines that do not fit the box's height, and to an unwrapped line wider than the box.
enum class TextOverflow { Visible, Truncate, Ellipsis };

/// A soft copy of the text drawn under it.
struct TextShadow {
    glm::vec4 colour{0, 0, 0, 0.5f};
    /// Pixels, y down.
    glm::vec2 offset{0, 3};
    /// Blur radius in pixels.
    float softness = 3;

    bool operator==(const TextShadow&) const = default;
};

/// How a text is shaped and laid out. Lengths are in pixels.
struct TextStyle {
    /// A key of the font table.
    std::string font = "main";
    float size = 32;
    glm::vec4 colour{1, 1, 1, 1};
    bool bold = false;
    /// Off: the text is shown exactly as given, so that names typed by players can hold "<b>".
    bool richText = true;
    TextDirection direction = TextDirection::Auto;
    HorizontalAlign horizontal = HorizontalAlign::Left;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wrap = false;
    /// A multiple of the font's own line height.
    float lineSpacing = 1;
    TextOverflow overflow = TextOverflow::Visible;
    /// The largest whole size between the two at which the text fits its box. `<size=N>` tags then scale with the
    /// chosen size as they would with `size`.
    bool autoSize = false;
    float minSize = 12;
    float maxSize = 32;
    float outlineWidth = 0;
    glm::vec4 outlineColour{0, 0, 0, 1};
    std::optional<TextShadow> shadow;

    bool operator==(const TextStyle&) const = default;
};

} // namespace engine
