/*
 * Builds one texture from the kept pixels at the first request, and later sprites share it through
 * the mutable cache.
 */
#include "assets/DownloadedImage.h"

#include "engine/render/Texture.h"

namespace zuviva {

std::shared_ptr<engine::Texture> DownloadedImage::Texture() const {
    if (!_texture)
        _texture = engine::Texture::FromImage(_image);
    return _texture;
}

engine::Sprite DownloadedImage::Sprite() const {
    auto sprite = engine::Sprite::OfTexture(Texture());
    sprite.pivot = {0.5F, 0.5F};
    return sprite;
}

} // namespace zuviva
