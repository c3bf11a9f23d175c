#pragma once

#include <memory>

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

namespace engine {
class Texture;
}

namespace zuviva {

/// A picture that came from the content server or its disk cache. The texture is made on first use, on the thread
/// that draws, and from then on the card holds the only copy: the decoded pixels are let go, and read back from the
/// card should anyone ask for them again.
class DownloadedImage {
public:
    explicit DownloadedImage(engine::Image image) : _image(std::move(image)) {}
    /// A PNG file kept as it is and decoded only when its texture is first drawn or read; none when its header is
    /// not a PNG's. Bundles hold many pictures that a screen never shows.
    static std::shared_ptr<const DownloadedImage> Deferred(std::string png);

    const engine::Image& Pixels() const;
    int Width() const { return _size.x; }
    int Height() const { return _size.y; }
    /// Whether the decoded pixels are still held beside the texture.
    bool HoldsPixels() const { return !_image.pixels.empty(); }

    std::shared_ptr<engine::Texture> Texture() const;
    /// The whole picture, pivot at its centre.
    engine::Sprite Sprite() const;

private:
    /// The halved copies a deferred picture may be held as, down to a quarter of its size: the lobby's banners are
    /// drawn at about a sixth of theirs.
    static constexpr int SMALLER_COPIES = 2;

    DownloadedImage() = default;

    mutable engine::Image _image;
    glm::ivec2 _size{_image.width, _image.height};
    mutable std::shared_ptr<engine::Texture> _texture;
};

using ImagePtr = std::shared_ptr<const DownloadedImage>;

} // namespace zuviva
