/*
 * Puts pictures of one size and format on the card as the layers of a single GL array texture, and
 * reads a layer back. The pictures are checked before any GL object exists, then sent in order, so
 * a picture's index is its layer number. The finished object owns the texture name and frees it
 * when destroyed. Making, reading and freeing all call GL, so each needs the context current on
 * its thread.
 */
#include "engine/render/TextureArray.h"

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
    // One storage call below sets the size and format for every layer, so a differing picture must
    // be refused here, while there is no texture name to free.
    for (std::size_t i = 1; i < layers.size(); ++i)
        if (layers[i].Size() != size || layers[i].format != format)
            throw ImageError("layer " + std::to_string(i) + " differs in size or format from the first");
    const bool alpha = format == PixelFormat::Alpha8;
    const auto count = static_cast<GLsizei>(layers.size());
    GLuint handle = 0;
    glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D_ARRAY, handle);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Alpha goes into the red channel, which `ReadLayer` relies on. The single level suits
    // `GL_LINEAR` above, which reads no smaller copies.
    glTexStorage3D(GL_TEXTURE_2D_ARRAY, 1, alpha ? GL_R8 : GL_RGBA8, size.x, size.y, count);
    // Rows are packed without padding. Under GL's default alignment of 4, an alpha picture 5
    // pixels wide would be read at 8 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (GLsizei layer = 0; layer < count; ++layer)
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, size.x, size.y, 1, alpha ? GL_RED : GL_RGBA,
                        GL_UNSIGNED_BYTE, layers[static_cast<std::size_t>(layer)].pixels.data());
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    return std::shared_ptr<TextureArray>(new TextureArray(handle, size, count, format));
}

TextureArray::~TextureArray() {
    glDeleteTextures(1, &_handle);
}

Image TextureArray::ReadLayer(int layer) const {
    if (layer < 0 || layer >= _layers)
        throw std::out_of_range("no layer " + std::to_string(layer));
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, _handle, 0, layer);
    // Every colour buffer reads back as RGBA; an alpha layer keeps its red channel.
    Image rgba(_size.x, _size.y, PixelFormat::Rgba8);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
    // Uploads keep the rows as given, so the first row read is the picture's top row.
    if (_format == PixelFormat::Rgba8)
        return rgba;
    Image alpha(_size.x, _size.y, PixelFormat::Alpha8);
    // Keeps the first byte of each four: pixel 3 comes from byte 12.
    for (std::size_t i = 0; i < alpha.pixels.size(); ++i)
        alpha.pixels[i] = rgba.pixels[i * 4];
    return alpha;
}

} // namespace engine
