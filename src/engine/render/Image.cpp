#include "engine/render/Image.h"

#include <fmt/format.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/storage/Files.h"

#include <algorithm>

namespace engine {
namespace {

// The most pixels that a picture may have to be decoded: four times the largest page the app ships. A file of a few
// kilobytes can hold a picture of gigabytes, which would take all the memory there is.
constexpr std::int64_t MAX_DECODED_PIXELS = std::int64_t{4096} * 4096;

} // namespace

Image::Image(int width, int height, PixelFormat format)
    : width(width),
      height(height),
      format(format),
      pixels(static_cast<std::size_t>(width) * height * BytesPerPixel(format)) {}

std::span<std::uint8_t> Image::Pixel(int x, int y) {
    auto size = BytesPerPixel(format);
    return std::span(pixels).subspan((static_cast<std::size_t>(y) * width + x) * size, size);
}

std::span<const std::uint8_t> Image::Pixel(int x, int y) const {
    auto size = BytesPerPixel(format);
    return std::span(pixels).subspan((static_cast<std::size_t>(y) * width + x) * size, size);
}

Image Image::DecodePng(std::span<const std::uint8_t> bytes) {
    int width = 0;
    int height = 0;
    int channels = 0;
    const auto size = static_cast<int>(bytes.size());
    if (stbi_info_from_memory(bytes.data(), size, &width, &height, &channels) == 0)
        throw ImageError(fmt::format("not a picture: {}", stbi_failure_reason()));
    if (std::int64_t{width} * height > MAX_DECODED_PIXELS)
        throw ImageError(fmt::format("a picture of {} x {} pixels is larger than any the app decodes", width, height));
    auto* data = stbi_load_from_memory(bytes.data(), size, &width, &height, &channels, 4);
    if (data == nullptr)
        throw ImageError(fmt::format("not a picture: {}", stbi_failure_reason()));
    Image image(width, height, PixelFormat::Rgba8);
    std::copy_n(data, image.pixels.size(), image.pixels.begin());
    stbi_image_free(data);
    return image;
}

Image Image::LoadPng(const std::filesystem::path& path) {
    std::optional<std::string> bytes;
    try {
        bytes = ReadFile(path);
    } catch (const FileError& error) {
        throw ImageError(error.what());
    }
    if (!bytes)
        throw ImageError(fmt::format("no picture at {}", path.string()));
    try {
        return DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
    } catch (const ImageError& error) {
        throw ImageError(fmt::format("{}: {}", path.string(), error.what()));
    }
}

void Image::SavePng(const std::filesystem::path& path) const {
    auto channels = BytesPerPixel(format);
    if (Empty() || stbi_write_png(path.c_str(), width, height, channels, pixels.data(), width * channels) == 0)
        throw ImageError(fmt::format("cannot write the picture {}", path.string()));
}

Image Image::Halved() const {
    Image half(std::max(1, width / 2), std::max(1, height / 2), format);
    const int channels = BytesPerPixel(format);
    for (int y = 0; y < half.height; ++y) {
        const int y0 = std::min(2 * y, height - 1);
        const int y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < half.width; ++x) {
            const int x0 = std::min(2 * x, width - 1);
            const int x1 = std::min(2 * x + 1, width - 1);
            const auto a = Pixel(x0, y0), b = Pixel(x1, y0), c = Pixel(x0, y1), d = Pixel(x1, y1);
            auto out = half.Pixel(x, y);
            for (int i = 0; i < channels; ++i)
                out[i] = static_cast<std::uint8_t>((a[i] + b[i] + c[i] + d[i] + 2) / 4);
        }
    }
    return half;
}

} // namespace engine
