#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

/// A rectangle in pixels, y down from the top left of the text's box.
struct TextRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool operator==(const TextRect&) const = default;
};

/// A rectangle of pixels on a glyph page.
struct PageRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PageRect&) const = default;
};

/// Quads are listed layer by layer, shadows first, so drawing them in order is correct.
enum class TextLayer : std::uint8_t { Shadow, Outline, Fill };

/// One glyph image to draw: the page's alpha tinted by `colour`.
struct TextQuad {
    int page = 0;
    PageRect source;
    TextRect destination;
    glm::vec4 colour{1};
    TextLayer layer = TextLayer::Fill;
};

/// Room left in the line for an inline sprite, which the renderer fills from its atlas. The tag names it by `name`,
/// or by `index` (-1 when not given) in `atlas` (empty for the default set).
struct TextSprite {
    std::string name;
    std::string atlas;
    int index = -1;
    TextRect destination;
    /// The tint of the text around it; a sprite is usually drawn untinted.
    glm::vec4 colour{1};
};

/// A text laid out in a box: what to draw and how it came out.
struct TextLayout {
    std::vector<TextQuad> quads;
    std::vector<TextSprite> sprites;
    /// The size used, which auto-size chooses.
    float fontSize = 0;
    /// The lines' extent, from the first line's top to the last line's bottom.
    TextRect bounds;
    int lineCount = 0;
    /// Some of the text lies outside the box, or was cut off.
    bool overflows = false;
};

} // namespace engine
