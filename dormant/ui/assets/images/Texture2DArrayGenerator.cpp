/*
 * Both conversions work byte by byte on four-channel pixels whose alpha is the last byte. Each
 * picture is converted into its own layer first, and the array is then built from the whole list
 * at once.
 */
#include "dormant/ui/assets/images/Texture2DArrayGenerator.h"

#include <vector>

namespace zuviva {
namespace {

// An alpha picture becomes white with its alpha; a colour picture keeps only its alpha.
engine::Image Converted(const engine::Image& image, engine::PixelFormat format) {
    // A picture already in the target format is returned as an unchanged copy.
    if (image.format == format)
        return image;
    engine::Image result(image.width, image.height, format);
    // The cast comes before the multiplication, so the product is computed in size_t.
    const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
    for (std::size_t i = 0; i < count; ++i) {
        if (format == engine::PixelFormat::Alpha8) {
            // Pixel 2 takes its value from byte 2 * 4 + 3 = 11.
            result.pixels[i] = image.pixels[i * 4 + 3];
        } else {
            result.pixels[i * 4] = result.pixels[i * 4 + 1] = result.pixels[i * 4 + 2] = 255;
            result.pixels[i * 4 + 3] = image.pixels[i];
        }
    }
    return result;
}

} // namespace

std::shared_ptr<engine::TextureArray> Texture2DArrayGenerator::Generate(std::span<const engine::Image> textures,
                                                                        engine::PixelFormat format) {
    std::vector<engine::Image> layers;
    layers.reserve(textures.size());
    for (const auto& texture : textures)
        layers.push_back(Converted(texture, format));
    return engine::TextureArray::FromImages(layers);
}

} // namespace zuviva
