#pragma once

#include "dormant/engine/render/TextureArray.h"
#include "engine/render/Image.h"

#include <memory>
#include <span>

namespace zuviva {

/// Stacks pictures of one size into a texture array, one layer each in list order.
class Texture2DArrayGenerator {
public:
    /// Each picture is turned into `format` first. Throws `engine::ImageError` for no pictures or one whose size
    /// differs from the first's.
    static std::shared_ptr<engine::TextureArray> Generate(std::span<const engine::Image> textures,
                                                          engine::PixelFormat format);
};

} // namespace zuviva
