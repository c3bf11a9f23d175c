/*
 * Makes off-screen pictures that can be drawn into, then drawn as sprites or read back. `Create`
 * ties a blank colour texture, and a depth and stencil buffer if asked for, to a framebuffer and
 * clears it; `AsSprite` shares that texture, while `ReadPixels` copies the pixels into an `Image`.
 * GL keeps rows from the bottom and an `Image` from the top, so the first flips texture
 * coordinates and the second flips rows. All of it needs the GL context to be current.
 */
#include "engine/render/RenderTexture.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <array>

#include "engine/render/Texture.h"

namespace engine {
namespace {

/// Clears the bound framebuffer to clear black, as a picture of zeros would have filled it, and leaves the clear
/// values, masks and scissor as they were.
void ClearWhole() {
    std::array<GLfloat, 4> colour{};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, colour.data());
    GLfloat depth = 1;
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &depth);
    GLint stencil = 0;
    glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &stencil);
    std::array<GLboolean, 4> colourMask{};
    glGetBooleanv(GL_COLOR_WRITEMASK, colourMask.data());
    GLboolean depthMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    // `glClear` obeys the scissor and the write masks, so a caller's leftover settings could
    // otherwise keep parts of the new target from being cleared.
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClearDepthf(1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glClearColor(colour[0], colour[1], colour[2], colour[3]);
    glClearDepthf(depth);
    glClearStencil(stencil);
    glColorMask(colourMask[0], colourMask[1], colourMask[2], colourMask[3]);
    glDepthMask(depthMask);
    if (scissor)
        glEnable(GL_SCISSOR_TEST);
}

} // namespace

std::shared_ptr<RenderTexture> RenderTexture::Create(glm::ivec2 size, Depth depth) {
    if (size.x <= 0 || size.y <= 0)
        throw ImageError(fmt::format("a render texture cannot be {} x {}", size.x, size.y));
    std::shared_ptr<RenderTexture> target(new RenderTexture);
    target->_size = size;
    target->_context = CurrentGlContext();
    // The card sets the room aside and clears it itself: a picture of zeros the size of the screen, made here only
    // to be sent, would cost as much memory again while it lasted.
    target->_colour = Texture::Blank(size);

    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &target->_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target->_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->_colour->Handle(), 0);
    if (depth == Depth::Kept) {
        glGenRenderbuffers(1, &target->_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, target->_depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target->_depth);
    }
    auto status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Clearing an incomplete framebuffer is a GL error, so the status is tested first. The earlier
    // binding is put back before the throw below, and `target` then frees the names made so far.
    if (status == GL_FRAMEBUFFER_COMPLETE)
        ClearWhole();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw ImageError(
            fmt::format("the graphics driver refused a render texture of {} x {} ({:#x})", size.x, size.y, status));
    return target;
}

RenderTexture::~RenderTexture() {
    // GL names belong to the context they were made in. Once another is current, the same numbers
    // may name objects of its own, so nothing is deleted.
    if (_context != CurrentGlContext())
        return;
    glDeleteFramebuffers(1, &_framebuffer);
    if (_depth != 0)
        glDeleteRenderbuffers(1, &_depth);
}

// The sprite holds a share of the colour texture, so it can still be drawn after the render
// texture is gone.
Sprite RenderTexture::AsSprite() const {
    return Sprite::OfTexture(_colour, true);
}

Image RenderTexture::ReadPixels() const {
    return ReadFramebuffer(_framebuffer, _size);
}

Image RenderTexture::ReadFramebuffer(std::uint32_t framebuffer, glm::ivec2 size) {
    Image image(size.x, size.y, PixelFormat::Rgba8);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Rows arrive without padding, as `Image` packs them. The setting stays in force after the
    // call.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // GL reads from the bottom row up.
    auto row = static_cast<std::size_t>(size.x) * 4;
    // Swaps rows in pairs: of 5 rows, 0 with 4 and 1 with 3, while the middle one stays.
    for (int y = 0; y < size.y / 2; ++y)
        std::swap_ranges(image.pixels.begin() + y * row, image.pixels.begin() + (y + 1) * row,
                         image.pixels.begin() + (size.y - 1 - y) * row);
    return image;
}

} // namespace engine
