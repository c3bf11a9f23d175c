#include "engine/render/Texture.h"

#include "engine/log/Log.h"
#include "engine/render/frame/FrameRecord.h"

#include <GLES3/gl3.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

#include <glm/common.hpp>

namespace engine {
namespace {

/// Every texture made or written, for the renderer's test of whether a frame is the same as the last one drawn.
std::uint64_t textureChanges = 0;

/// An alpha picture is sampled as white with that alpha.
void Swizzle(PixelFormat format) {
    const bool alpha = format == PixelFormat::Alpha8;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, alpha ? GL_ONE : GL_RED);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, alpha ? GL_ONE : GL_GREEN);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, alpha ? GL_ONE : GL_BLUE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, alpha ? GL_RED : GL_ALPHA);
}

void Upload(const Image& image) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool alpha = image.format == PixelFormat::Alpha8;
    ++textureChanges;
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, image.width, image.height, 0, alpha ? GL_RED : GL_RGBA,
                 GL_UNSIGNED_BYTE, image.pixels.data());
    Swizzle(image.format);
}

GLuint NewHandle(GLint minify, GLint magnify) {
    return NewTextureHandle(GL_TEXTURE_2D, minify, magnify);
}

std::atomic<std::uint64_t> glContext{0};

/// Names that a picture made anew gave up, with their contexts: calls of the frame under way may still draw them.
std::vector<std::pair<GLuint, std::uint64_t>> retired;

} // namespace

void FreeRetiredTextures() {
    for (const auto& [name, context] : std::exchange(retired, {}))
        if (context == CurrentGlContext())
            glDeleteTextures(1, &name);
}

std::uint64_t CurrentGlContext() {
    return glContext.load();
}

void ChangeGlContext() {
    ++glContext;
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image, bool smooth) {
    if (image.Empty())
        throw ImageError("a texture needs a picture of at least one pixel");
    const auto filter = smooth ? GL_LINEAR : GL_NEAREST;
    const GLuint handle = NewHandle(filter, filter);
    Upload(image);
    return std::shared_ptr<Texture>(new Texture(handle, image.Size(), image.format));
}

std::shared_ptr<Texture> Texture::FromImage(const Image& image, std::span<const Image> mipmaps) {
    if (mipmaps.empty())
        return FromImage(image);
    if (image.Empty())
        throw ImageError("a texture needs a picture of at least one pixel");
    auto size = image.Size();
    for (const auto& level : mipmaps) {
        size = glm::max(size / 2, glm::ivec2(1));
        if (level.format != image.format || level.Size() != size)
            throw ImageError("a texture's mipmaps must be of its format, each half the size of the one before");
    }
    const GLuint handle = NewHandle(GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR);
    const auto levels = static_cast<GLsizei>(mipmaps.size() + 1);
    glTexStorage2D(GL_TEXTURE_2D, levels, image.format == PixelFormat::Alpha8 ? GL_R8 : GL_RGBA8, image.width,
                   image.height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    Swizzle(image.format);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (GLint level = 0; level < levels; ++level) {
        const auto& picture = level == 0 ? image : mipmaps[static_cast<std::size_t>(level - 1)];
        ++textureChanges;
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, picture.width, picture.height,
                        picture.format == PixelFormat::Alpha8 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                        picture.pixels.data());
    }
    auto texture = std::shared_ptr<Texture>(new Texture(handle, image.Size(), image.format));
    texture->_fixed = true;
    return texture;
}

std::shared_ptr<Texture> Texture::FromPng(const std::filesystem::path& path, bool smooth) {
    return FromImage(Image::LoadPng(path), smooth);
}

std::shared_ptr<Texture> Texture::FromPngBands(std::span<const std::uint8_t> png, int mipmapLevels, int skip) {
    PngRows rows(png);
    mipmapLevels = std::max(mipmapLevels, 0);
    skip = std::clamp(skip, 0, mipmapLevels);
    if (rows.Interlaced()) {
        // Its rows come in passes over the whole picture; only the whole picture can be had.
        Image image = Image::DecodePng(png);
        std::vector<Image> mipmaps;
        for (int level = 0; level < mipmapLevels; ++level)
            mipmaps.push_back((level == 0 ? image : mipmaps.back()).Halved());
        if (skip == 0)
            return FromImage(image, mipmaps);
        image = std::move(mipmaps[static_cast<std::size_t>(skip - 1)]);
        return FromImage(image, std::span(mipmaps).subspan(static_cast<std::size_t>(skip)));
    }
    const glm::ivec2 size = rows.Size();
    if (size.x <= 0 || size.y <= 0)
        throw ImageError("a texture needs a picture of at least one pixel");
    const glm::ivec2 halfSize = glm::max(size / 2, glm::ivec2(1));
    const bool full = skip == 0;
    // The levels on the card: the picture and its copies, or the copies from the skipped ones down.
    const auto levels = static_cast<GLsizei>(mipmapLevels + 1 - skip);
    glm::ivec2 stored = size;
    for (int level = 0; level < skip; ++level)
        stored = glm::max(stored / 2, glm::ivec2(1));
    const GLuint handle = NewHandle(levels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR, GL_LINEAR);
    // Owned from here, so that a damaged file leaves no texture behind.
    auto texture = std::shared_ptr<Texture>(new Texture(handle, stored, PixelFormat::Rgba8));
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, stored.x, stored.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    texture->_fixed = true;
    Swizzle(PixelFormat::Rgba8);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    // The first smaller copy is made as the rows pass, two at a time; the rest from it once it is whole.
    constexpr int BAND = 64;
    const auto row = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> band(row * BAND);
    std::vector<Image> mipmaps;
    if (mipmapLevels > 0)
        mipmaps.emplace_back(halfSize.x, halfSize.y, PixelFormat::Rgba8);
    const auto halfRow = static_cast<std::size_t>(halfSize.x) * 4;
    const std::span<const std::uint8_t> pixels(band);
    for (int top = 0; top < size.y; top += BAND) {
        // An even band keeps each pair of rows in one band.
        const int count = std::min(BAND, size.y - top);
        rows.Read(band, count);
        if (full) {
            ++textureChanges;
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, size.x, count, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
        }
        if (mipmapLevels == 0)
            continue;
        auto& half = mipmaps.front();
        for (int y = top / 2; y < half.height && 2 * y < top + count; ++y) {
            const auto y0 = static_cast<std::size_t>(std::min(2 * y, size.y - 1) - top);
            const auto y1 = static_cast<std::size_t>(std::min(2 * y + 1, size.y - 1) - top);
            Image::HalveRows(pixels.subspan(y0 * row, row), pixels.subspan(y1 * row, row), size.x, PixelFormat::Rgba8,
                             std::span(half.pixels).subspan(static_cast<std::size_t>(y) * halfRow, halfRow));
        }
    }
    band = {};
    for (int level = 1; level < mipmapLevels; ++level)
        mipmaps.push_back(mipmaps.back().Halved());
    // The card's level n is the picture's copy n + skip, and the picture's copy n is `mipmaps[n - 1]`.
    for (GLint level = full ? 1 : 0; level < levels; ++level) {
        auto& picture = mipmaps[static_cast<std::size_t>(level + skip - 1)];
        ++textureChanges;
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        picture.pixels.data());
    }
    return texture;
}

std::shared_ptr<Texture> Texture::Deferred(glm::ivec2 size, std::function<Image()> decode) {
    if (size.x <= 0 || size.y <= 0 || !decode)
        throw ImageError("a texture needs a picture of at least one pixel");
    auto texture = std::shared_ptr<Texture>(new Texture(0, size, PixelFormat::Rgba8));
    texture->_make = [decode = std::move(decode)](int) {
        Image image = decode();
        if (image.Empty())
            throw ImageError("the picture has no pixels");
        auto made = FromImage(image);
        image = {};
        ReleaseFreedMemory();
        return made;
    };
    return texture;
}

std::shared_ptr<Texture> Texture::DeferredWithMipmaps(glm::ivec2 size, int levels, Maker make) {
    if (size.x <= 0 || size.y <= 0 || !make)
        throw ImageError("a texture needs a picture of at least one pixel");
    auto texture = std::shared_ptr<Texture>(new Texture(0, size, PixelFormat::Rgba8));
    texture->_make = std::move(make);
    texture->_levels = std::max(levels, 0);
    return texture;
}

void Texture::Realise(int finest) const {
    const int skip = std::clamp(finest, 0, _levels);
    std::shared_ptr<Texture> made;
    try {
        made = _make(skip);
        if (!made)
            throw ImageError("the picture was not made");
    } catch (const ImageError& error) {
        LogError("A picture could not be decoded and is drawn clear: {}", error.what());
        made = FromImage(Image(1, 1, PixelFormat::Rgba8));
    }
    if (_handle != 0)
        retired.emplace_back(_handle, _context);
    _handle = std::exchange(made->_handle, 0);
    _context = made->_context;
    _format = made->_format;
    _fixed = made->_fixed;
    // Drawing and reading go by the whole picture's size; the card's copy without its largest sizes is that size
    // halved as many times. A maker may make the whole picture all the same.
    glm::ivec2 reduced = _size;
    for (int level = 0; level < skip; ++level)
        reduced = glm::max(reduced / 2, glm::ivec2(1));
    if (skip == 0 || made->_size != reduced) {
        _size = made->_size;
        _make = nullptr;
        _skipped = 0;
    } else {
        _skipped = skip;
    }
}

std::shared_ptr<Texture> Texture::Blank(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0)
        throw ImageError("a texture needs a picture of at least one pixel");
    const GLuint handle = NewHandle(GL_LINEAR, GL_LINEAR);
    ++textureChanges;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    Swizzle(PixelFormat::Rgba8);
    return std::shared_ptr<Texture>(new Texture(handle, size, PixelFormat::Rgba8));
}

std::shared_ptr<Texture> Texture::White() {
    Image image(1, 1, PixelFormat::Rgba8);
    std::ranges::fill(image.pixels, 255);
    return FromImage(image, false);
}

Texture::~Texture() {
    if (_handle != 0 && _context == CurrentGlContext())
        glDeleteTextures(1, &_handle);
}

void Texture::Update(const Image& image) {
    if (image.Empty())
        throw ImageError("a texture needs a picture of at least one pixel");
    Handle();
    if (_fixed) {
        // Room set aside once cannot change; the picture takes a name of its own.
        if (_context == CurrentGlContext())
            glDeleteTextures(1, &_handle);
        _handle = NewHandle(GL_LINEAR, GL_LINEAR);
        _context = CurrentGlContext();
        _fixed = false;
    }
    glBindTexture(GL_TEXTURE_2D, _handle);
    Upload(image);
    _size = image.Size();
    _format = image.format;
}

void Texture::UpdateRows(std::span<const std::uint8_t> pixels, int top, int rows) {
    const auto row = static_cast<std::size_t>(_size.x) * static_cast<std::size_t>(Image::BytesPerPixel(_format));
    if (pixels.size() != row * static_cast<std::size_t>(_size.y))
        throw ImageError("a texture's rows are replaced only from a picture of its size and format");
    Handle();
    top = std::clamp(top, 0, _size.y);
    rows = std::clamp(rows, 0, _size.y - top);
    if (rows == 0)
        return;
    glBindTexture(GL_TEXTURE_2D, _handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    ++textureChanges;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, _size.x, rows, _format == PixelFormat::Alpha8 ? GL_RED : GL_RGBA,
                    GL_UNSIGNED_BYTE, pixels.data() + static_cast<std::size_t>(top) * row);
}

Image ReadAttachedTexture(glm::ivec2 size, PixelFormat format, const std::function<void()>& attach) {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    attach();
    // Every colour buffer reads back as RGBA, an alpha one in its red channel, and the rows come back in the order
    // they were uploaded.
    Image rgba(size.x, size.y, PixelFormat::Rgba8);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
    if (format == PixelFormat::Rgba8)
        return rgba;
    Image alpha(size.x, size.y, PixelFormat::Alpha8);
    for (std::size_t i = 0; i < alpha.pixels.size(); ++i)
        alpha.pixels[i] = rgba.pixels[i * 4];
    return alpha;
}

Image Texture::ReadPixels() const {
    Handle();
    return ReadAttachedTexture(_size, _format, [this] {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _handle, 0);
    });
}

void ReleaseFreedMemory() {
    malloc_trim(0);
}

bool TextureCache::Holds(const std::string& key) const {
    auto found = _textures.find(key);
    return found != _textures.end() && !found->second.expired();
}

unsigned NewTextureHandle(unsigned target, int minify, int magnify) {
    GLuint handle = 0;
    ++textureChanges;
    glGenTextures(1, &handle);
    glBindTexture(target, handle);
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return handle;
}

std::uint64_t TextureChanges() {
    return textureChanges;
}

} // namespace engine
