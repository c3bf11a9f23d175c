#include "assets/images/DownloadedImage.h"

#include "engine/render/Texture.h"

#include <cstdint>
#include <string_view>

namespace zuviva {

std::shared_ptr<const DownloadedImage> DownloadedImage::Deferred(std::string png) {
    // The signature, then the header chunk's length and name, then its width and height, big-endian.
    static constexpr std::string_view SIGNATURE{"\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16};
    if (png.size() < 24 || std::string_view(png).substr(0, 16) != SIGNATURE)
        return nullptr;
    const auto number = [&png](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<std::uint8_t>(png[at + i]);
        return value;
    };
    const auto width = number(16);
    const auto height = number(20);
    // No card takes a larger picture.
    constexpr std::uint32_t LARGEST = 1U << 14;
    if (width == 0 || height == 0 || width > LARGEST || height > LARGEST)
        return nullptr;
    auto image = std::shared_ptr<DownloadedImage>(new DownloadedImage());
    image->_size = {static_cast<int>(width), static_cast<int>(height)};
    // Sent to the card a band of rows at a time as they are decoded, so that the picture never lies whole in memory
    // beside the card's copy. Banners are drawn at a small part of their size: until one is drawn larger, the card
    // holds only the smallest of its halved copies that is no smaller than its drawing.
    image->_texture =
        engine::Texture::DeferredWithMipmaps(image->_size, SMALLER_COPIES, [png = std::move(png)](int skip) {
            auto texture = engine::Texture::FromPngBands(
                std::span(reinterpret_cast<const std::uint8_t*>(png.data()), png.size()), skip, skip);
            engine::ReleaseFreedMemory();
            return texture;
        });
    return image;
}

std::shared_ptr<engine::Texture> DownloadedImage::Texture() const {
    if (!_texture) {
        _texture = engine::Texture::FromImage(_image);
        // A banner's picture is megabytes; a second copy in memory would only wait for a disk save that came first.
        std::vector<std::uint8_t>().swap(_image.pixels);
        engine::ReleaseFreedMemory();
    }
    return _texture;
}

const engine::Image& DownloadedImage::Pixels() const {
    if (_texture && _image.pixels.empty())
        _image = _texture->ReadPixels();
    return _image;
}

engine::Sprite DownloadedImage::Sprite() const {
    auto sprite = engine::Sprite::OfTexture(Texture());
    sprite.pivot = {0.5F, 0.5F};
    return sprite;
}

} // namespace zuviva
