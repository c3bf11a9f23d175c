/*
 * Uploads equally shaped pictures into one GL array texture and reads single layers back.
 * FromImages checks every layer before it creates a GL object, so a rejected input leaves nothing
 * to clean up. The object remembers the context it was made in, which the destructor consults.
 */
#include "dormant/engine/render/TextureArray.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <GLES3/gl3.h>

namespace engine {

std::shared_ptr<TextureArray> TextureArray::FromImages(std::span<const Image> layers) {
    if (layers.empty() || layers.front().Empty())
        throw ImageError("a texture array needs at least one picture of at least one pixel");
    const glm::ivec2 size = layers.front().Size();
    const PixelFormat format = layers.front().format;
    for (std::size_t i = 1; i < layers.size(); ++i)
        if (layers[i].Size() != size || layers[i].format != format)
            throw ImageError("layer " + std::to_string(i) + " differs in size or format from the first");
    const bool alpha = format == PixelFormat::Alpha8;
    const auto count = static_cast<GLsizei>(layers.size());
    const GLuint handle = NewTextureHandle(GL_TEXTURE_2D_ARRAY, GL_LINEAR, GL_LINEAR);
    // Storage is immutable with a single mip level. Alpha8 goes into the red channel, so shaders
    // find its value in red.
    glTexStorage3D(GL_TEXTURE_2D_ARRAY, 1, alpha ? GL_R8 : GL_RGBA8, size.x, size.y, count);
    // Rows are tightly packed. With GL's default alignment of 4, an Alpha8 row 5 pixels wide would
    // be read as 8 bytes long.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (GLsizei layer = 0; layer < count; ++layer)
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, size.x, size.y, 1, alpha ? GL_RED : GL_RGBA,
                        GL_UNSIGNED_BYTE, layers[static_cast<std::size_t>(layer)].pixels.data());
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    return std::shared_ptr<TextureArray>(new TextureArray(handle, size, count, format));
}

TextureArray::~TextureArray() {
    // A handle has meaning only in its own context; elsewhere the same number could name another
    // texture.
    if (_context == CurrentGlContext())
        glDeleteTextures(1, &_handle);
}

Image TextureArray::ReadLayer(int layer) const {
    if (layer < 0 || layer >= _layers)
        throw std::out_of_range("no layer " + std::to_string(layer));
    return ReadAttachedTexture(_size, _format, [this, layer] {
        glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, _handle, 0, layer);
    });
}

} // namespace engine
