#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class PixelFormat : std::uint8_t { Alpha8, Rgba8 };

/// Pixels in memory, rows from the top, tightly packed. Textures are made from it and read back into it.
struct Image {
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::Rgba8;
    std::vector<std::uint8_t> pixels;

    Image() = default;
    Image(int width, int height, PixelFormat format);

    static int BytesPerPixel(PixelFormat format) { return format == PixelFormat::Alpha8 ? 1 : 4; }
    glm::ivec2 Size() const { return {width, height}; }
    bool Empty() const { return width == 0 || height == 0; }
    std::span<std::uint8_t> Pixel(int x, int y);
    std::span<const std::uint8_t> Pixel(int x, int y) const;

    /// Throws `ImageError` with the file's name when it is missing or no PNG.
    static Image LoadPng(const std::filesystem::path& path);
    static Image DecodePng(std::span<const std::uint8_t> bytes);
    /// Throws `ImageError` when the file cannot be written.
    void SavePng(const std::filesystem::path& path) const;
    /// The next smaller mipmap level: half the size, rounded down (at least one pixel), each pixel the mean of the
    /// two by two it covers. The texture's own levels are made this way, so that they can be made off the GL thread.
    Image Halved() const;
};

struct ImageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace engine
