#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

namespace engine {

/// A picture of laid-out text drawn on the processor, to test layouts and look at them.
struct TextImage {
    int width = 0;
    int height = 0;
    /// Straight RGBA, row by row from the top.
    std::vector<std::uint8_t> rgba;

    /// Blends the quads over `background`, with `origin` as the box's top left. Sprites show as gold discs.
    static TextImage Draw(const TextLayout& layout, std::span<const GlyphPage> pages, int width, int height,
                          glm::vec4 background = {0, 0, 0, 0}, glm::vec2 origin = {0, 0});

    /// Adds another layout to the picture.
    void Paint(const TextLayout& layout, std::span<const GlyphPage> pages, glm::vec2 origin);
    /// Outlines a box, to see a layout against the box it was given.
    void Frame(glm::vec2 origin, glm::vec2 size, glm::vec4 colour);

    glm::vec4 At(int x, int y) const;
    /// Throws FileError.
    void WritePng(const std::filesystem::path& path) const;
};

} // namespace engine
