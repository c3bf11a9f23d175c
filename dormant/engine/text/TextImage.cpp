/*
 * Rasterises laid-out text on the processor into a byte buffer. Draw fills the background and
 * calls Paint, which lays down glyphs first and sprites after them; Paint and Frame both write
 * through Blend, so later calls lie on top of earlier ones. Pixel (x, y) starts at byte (y * width
 * + x) * 4, so `width`, `height` and `rgba` must change together.
 */
#include "dormant/engine/text/TextImage.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/storage/Files.h"

namespace engine {

namespace {

// Source-over blending for straight alpha: the weighted colours are divided by the resulting alpha
// because the buffer is not premultiplied. White at alpha 0.5 over opaque black gives out 1 and
// grey 128; over a fully transparent pixel it gives white 255 with alpha 128.
void Blend(std::uint8_t* pixel, glm::vec4 colour, float coverage) {
    float alpha = std::clamp(colour.a * coverage, 0.0f, 1.0f);
    // Besides saving work, this keeps `out` above zero for the division below, even where the
    // pixel is fully transparent.
    if (alpha <= 0)
        return;
    float below = static_cast<float>(pixel[3]) / 255.0f;
    float out = alpha + below * (1 - alpha);
    for (int channel = 0; channel < 3; ++channel) {
        float mixed =
            (colour[channel] * alpha + static_cast<float>(pixel[channel]) / 255.0f * below * (1 - alpha)) / out;
        pixel[channel] = static_cast<std::uint8_t>(std::lround(std::clamp(mixed, 0.0f, 1.0f) * 255));
    }
    pixel[3] = static_cast<std::uint8_t>(std::lround(out * 255));
}

} // namespace

TextImage TextImage::Draw(const TextLayout& layout, std::span<const GlyphPage> pages, int width, int height,
                          glm::vec4 background, glm::vec2 origin) {
    TextImage image;
    // Negative sizes become 0, which gives an empty buffer that the bounds tests elsewhere keep
    // from being indexed.
    image.width = std::max(width, 0);
    image.height = std::max(height, 0);
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4)
        for (int channel = 0; channel < 4; ++channel)
            image.rgba[i + channel] =
                static_cast<std::uint8_t>(std::lround(std::clamp(background[channel], 0.0f, 1.0f) * 255));
    image.Paint(layout, pages, origin);
    return image;
}

void TextImage::Paint(const TextLayout& layout, std::span<const GlyphPage> pages, glm::vec2 origin) {
    for (const auto& quad : layout.quads) {
        // A quad whose page was not passed in is skipped, and the rest of the layout is still
        // drawn.
        if (quad.page < 0 || static_cast<std::size_t>(quad.page) >= pages.size())
            continue;
        const auto& page = pages[quad.page];
        // Glyph quads are drawn at their own size, so a whole-pixel offset is all that sampling needs.
        int left = static_cast<int>(std::lround(origin.x + quad.destination.x));
        int top = static_cast<int>(std::lround(origin.y + quad.destination.y));
        for (int y = 0; y < quad.source.height; ++y)
            for (int x = 0; x < quad.source.width; ++x) {
                int px = left + x;
                int py = top + y;
                // Clipping is done per pixel, so glyphs partly outside the picture show their
                // visible part.
                if (px < 0 || py < 0 || px >= width || py >= height)
                    continue;
                // The page stores coverage as 0 to 255, which is scaled to 0 to 1 and then
                // multiplies the quad's own alpha.
                float coverage = static_cast<float>(page.At(quad.source.x + x, quad.source.y + y)) / 255.0f;
                Blend(&rgba[(static_cast<std::size_t>(py) * width + px) * 4], quad.colour, coverage);
            }
    }
    for (const auto& sprite : layout.sprites) {
        glm::vec2 centre = origin + glm::vec2(sprite.destination.x + sprite.destination.width / 2,
                                              sprite.destination.y + sprite.destination.height / 2);
        // Only the width sets the radius, so a sprite that is not square still shows as a circle
        // about its centre.
        float radius = sprite.destination.width / 2;
        // One extra pixel on each side leaves room for the soft edge.
        for (int y = static_cast<int>(centre.y - radius) - 1; y <= static_cast<int>(centre.y + radius) + 1; ++y)
            for (int x = static_cast<int>(centre.x - radius) - 1; x <= static_cast<int>(centre.x + radius) + 1; ++x) {
                if (x < 0 || y < 0 || x >= width || y >= height)
                    continue;
                float distance = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - centre);
                // The edge fades over one pixel, measured from pixel centres: with radius 8,
                // distance 7.5 gives 1, 8 gives 0.5 and 8.5 gives 0.
                float coverage = std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
                // The inner 70 percent of the radius is paler: with radius 10, pixels nearer than
                // 7 to the centre.
                glm::vec4 gold =
                    distance < radius * 0.7f ? glm::vec4(1, 0.89f, 0.48f, 1) : glm::vec4(0.96f, 0.65f, 0.14f, 1);
                Blend(&rgba[(static_cast<std::size_t>(y) * width + x) * 4], gold, coverage);
            }
    }
}

void TextImage::Frame(glm::vec2 origin, glm::vec2 size, glm::vec4 colour) {
    int left = static_cast<int>(origin.x);
    int top = static_cast<int>(origin.y);
    // The last column and row are inclusive: origin 10 and size 20 cover 10 to 29.
    int right = static_cast<int>(origin.x + size.x) - 1;
    int bottom = static_cast<int>(origin.y + size.y) - 1;
    auto dot = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < width && y < height)
            Blend(&rgba[(static_cast<std::size_t>(y) * width + x) * 4], colour, 1);
    };
    for (int x = left; x <= right; ++x) {
        dot(x, top);
        dot(x, bottom);
    }
    // The sides leave out the corner rows, which the horizontal lines have already drawn; blending
    // a translucent colour there again would make the corners stronger.
    for (int y = top + 1; y < bottom; ++y) {
        dot(left, y);
        dot(right, y);
    }
}

glm::vec4 TextImage::At(int x, int y) const {
    // Points outside read as transparent black, just like a pixel that is all zeros.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {};
    const auto* pixel = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return glm::vec4(pixel[0], pixel[1], pixel[2], pixel[3]) / 255.0f;
}

void TextImage::WritePng(const std::filesystem::path& path) const {
    // An empty picture throws before the writer is called. The last argument is the row length in
    // bytes, four per pixel.
    if (width <= 0 || height <= 0 || !stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4))
        throw FileError("Cannot write the picture " + path.string());
}

} // namespace engine
