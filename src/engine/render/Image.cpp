#include "engine/render/Image.h"

#include <fmt/format.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/storage/Files.h"

#include <algorithm>

namespace engine {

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
    auto* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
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

} // namespace engine
