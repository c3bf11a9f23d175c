#include "assets/images/DownloadedImage.h"

#include "engine/render/Texture.h"

namespace zuviva {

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
