#pragma once

#include <filesystem>
#include <limits>
#include <memory>
#include <span>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/text/FontTable.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"

namespace engine {

/// Shapes and lays out texts, and keeps the glyph pages that their quads point into.
///
/// Right-to-left text is put in visual order here, once: callers pass text in logical order and never reverse it.
/// Shaped runs are kept by text and style, so laying the same text out in another box costs only the line breaking.
/// Main thread only.
class TextEngine {
public:
    /// `fontFolder` holds the files that the table names. A file that is missing or unreadable is logged and left
    /// out of its family; a family with none left draws nothing.
    explicit TextEngine(std::filesystem::path fontFolder, FontTable fonts = FontTable::Default());
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    /// What a layout keeps for the next one: the text's parse and shaped runs, for a text that is laid out again
    /// (in another box, or measured and then drawn), or nothing, for one that is soon replaced, such as a countdown's
    /// each second. A text laid out keeping nothing allocates nothing once the engine's working room has grown to it.
    enum class Keep { Shaping, Nothing };

    /// Lays the text out in a box of `box` pixels. An unknown font key is logged and drawn with "main".
    TextLayout Layout(std::string_view text, const TextStyle& style, glm::vec2 box);
    /// The same into `layout`, whose lists keep their room.
    void Layout(std::string_view text, const TextStyle& style, glm::vec2 box, TextLayout& layout,
                Keep keep = Keep::Shaping);

    /// The size that the text takes at the style's size (the largest, when auto-sized), wrapped at `width` when the
    /// style wraps. Draws nothing.
    glm::vec2 Measure(std::string_view text, const TextStyle& style,
                      float width = std::numeric_limits<float>::infinity(), Keep keep = Keep::Shaping);

    /// Whether the font table has this key.
    bool HasFont(std::string_view key) const;
    /// Adds a font, or lets a name stand for a key the table has, for the texts laid out from now on.
    void AddFont(std::string key, FontFamily family);
    void AliasFont(std::string name, std::string_view key);

    const GlyphAtlas& Atlas() const;
    std::span<const GlyphPage> Pages() const { return Atlas().Pages(); }
    /// Empties the pages' bands of changed rows, once their textures hold them.
    void ForgetPageChanges();

    /// Left-to-right plain Latin in one face, most of what a screen shows, is shaped by the face's kept shaper alone;
    /// any other text takes the full bidirectional path. With `full` every text takes it, as a check on the other.
    void ShapeEveryTextInFull(bool full);

    /// The shaping and layout that the engine keeps, emptied when it grows past its bounds.
    std::size_t CachedRuns() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

/// The content folder's fonts beside the running program.
std::filesystem::path DefaultFontFolder();

} // namespace engine
