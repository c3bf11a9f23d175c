#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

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
    /// The texels within `rect` (x, y, width, height); those outside the picture stay clear.
    Image Cut(glm::ivec4 rect) const;
    /// The next smaller mipmap level: half the size, rounded down (at least one pixel), each pixel the mean of the
    /// two by two it covers. The texture's own levels are made this way, so that they can be made off the GL thread.
    Image Halved() const;
    /// One row of `Halved`: the row of a picture `width` pixels wide, in `format`, made of its rows `top` and
    /// `bottom`, written to `out` (`max(1, width / 2)` pixels).
    static void HalveRows(std::span<const std::uint8_t> top, std::span<const std::uint8_t> bottom, int width,
                          PixelFormat format, std::span<std::uint8_t> out);
};

/// Reads a PNG file's rows in order as RGBA, a band at a time, so that a large picture can go to the card without
/// ever being whole in memory. Throws `ImageError` when the file is no PNG or is damaged.
class PngRows {
public:
    explicit PngRows(std::span<const std::uint8_t> bytes);
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;
    ~PngRows();

    glm::ivec2 Size() const { return _size; }
    /// Whether the rows come in several passes, so that they can only be read whole (`Image::DecodePng`).
    bool Interlaced() const { return _interlaced; }
    /// Reads the next `rows` rows into `out`, which holds at least that many rows of RGBA pixels.
    void Read(std::span<std::uint8_t> out, int rows);

    struct State;

private:
    State* _state = nullptr;
    glm::ivec2 _size{};
    bool _interlaced = false;
    int _read = 0;
};

struct ImageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace engine
