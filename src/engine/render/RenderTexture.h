#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

namespace engine {

class Texture;

/// A picture that cameras draw into, and that can be drawn or read back in turn.
class RenderTexture {
public:
    /// Whether the texture keeps depth for the quads drawn with a depth test. A flat world, drawn in order, needs
    /// none and saves a buffer as large as its picture.
    enum class Depth { Kept, None };

    static std::shared_ptr<RenderTexture> Create(glm::ivec2 size, Depth depth = Depth::Kept);
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;
    ~RenderTexture();

    glm::ivec2 Size() const { return _size; }
    const std::shared_ptr<Texture>& ColourTexture() const { return _colour; }
    /// Its picture as a sprite the right way up.
    Sprite AsSprite() const;
    std::uint32_t Framebuffer() const { return _framebuffer; }
    /// Rows from the top, as pictures are stored.
    Image ReadPixels() const;

    /// Reads any framebuffer, 0 being the window's.
    static Image ReadFramebuffer(std::uint32_t framebuffer, glm::ivec2 size);

private:
    RenderTexture() = default;

    glm::ivec2 _size{};
    std::shared_ptr<Texture> _colour;
    std::uint32_t _framebuffer = 0;
    std::uint32_t _depth = 0;
    std::uint64_t _context = 0;
};

} // namespace engine
