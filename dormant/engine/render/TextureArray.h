#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include <glm/vec2.hpp>

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

/// Pictures of one size stacked as the layers of one texture, which shaders sample by layer. No mipmaps.
class TextureArray {
public:
    /// Throws `ImageError` for no layers, an empty picture or a layer whose size differs from the first's.
    static std::shared_ptr<TextureArray> FromImages(std::span<const Image> layers);

    TextureArray(const TextureArray&) = delete;
    TextureArray& operator=(const TextureArray&) = delete;
    ~TextureArray();

    glm::ivec2 Size() const { return _size; }
    int Layers() const { return _layers; }
    PixelFormat Format() const { return _format; }
    std::uint32_t Handle() const { return _handle; }
    /// One layer read back, rows from the top, in the array's format.
    Image ReadLayer(int layer) const;

private:
    TextureArray(std::uint32_t handle, glm::ivec2 size, int layers, PixelFormat format)
        : _handle(handle), _size(size), _layers(layers), _format(format), _context(CurrentGlContext()) {}

    std::uint32_t _handle = 0;
    glm::ivec2 _size{};
    int _layers = 0;
    PixelFormat _format = PixelFormat::Rgba8;
    std::uint64_t _context = 0;
};

} // namespace engine
