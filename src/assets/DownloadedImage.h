#pragma once

#include <memory>

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

namespace engine {
class Texture;
}

namespace zuviva {

/// A picture that came from the content server or its disk cache. Its pixels stay in memory; the texture is made on
/// first use, on the thread that draws.
class DownloadedImage {
public:
    explicit DownloadedImage(engine::Image image) : _image(std::move(image)) {}

    const engine::Image& Pixels() const { return _image; }
    int Width() const { return _image.width; }
    int Height() const { return _image.height; }

    std::shared_ptr<engine::Texture> Texture() const;
    /// The whole picture, pivot at its centre.
    engine::Sprite Sprite() const;

private:
    engine::Image _image;
    mutable std::shared_ptr<engine::Texture> _texture;
};

using ImagePtr = std::shared_ptr<const DownloadedImage>;

} // namespace zuviva
