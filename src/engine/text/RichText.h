#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

/// A text with its tags taken out: the characters to shape, and what the tags said about each.
struct RichText {
    /// What the tags set for a character; unset fields take the style's.
    struct Format {
        bool bold = false;
        /// `<size=N>` in the style's units, or `<size=N%>` as a fraction.
        std::optional<float> size;
        bool sizeIsFraction = false;
        std::optional<glm::vec4> colour;
        /// An index into `sprites` for the stand-in character of `<sprite>`, else -1.
        int sprite = -1;

        bool operator==(const Format&) const = default;
    };
    struct Sprite {
        std::string name;
        std::string atlas;
        int index = -1;
    };

    /// The character that stands for a sprite: shaped like any neutral character, drawn as the sprite.
    static constexpr char32_t SpriteCharacter = U'\uFFFC';

    std::u32string characters;
    /// One for each character.
    std::vector<Format> formats;
    std::vector<Sprite> sprites;

    /// Reads `<b>`, `<size=N>`, `<size=N%>`, `<color=#rgb[a]>` or `#rrggbb[aa]` or a plain colour name, `<br>`, and
    /// `<sprite=N>`, `<sprite name="coin">`, `<sprite="atlas" index=N>`, with their closing tags. A tag it does not
    /// know, or cannot read, stays in the text as written. Bytes that are not UTF-8 become U+FFFD.
    static RichText Parse(std::string_view text);
    /// The same into `into`, whose room is reused: a text no longer than those before it allocates nothing.
    static void Parse(std::string_view text, RichText& into);
    /// Every character as written.
    static RichText Literal(std::string_view text);
    static void Literal(std::string_view text, RichText& into);
};

/// True when the text holds a right-to-left letter.
bool HasRightToLeft(std::string_view text);

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

} // namespace engine
