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

/// Sheets whose latest cut-outs wait for their texels.
std::vector<const Texture*> pendingCutOuts;

/// Pictures let go of when undrawn.
std::vector<const Texture*> lettingGo;

/// Names that a picture made anew gave up, with their contexts: calls of the frame under way may still draw them.
std::vector<std::pair<GLuint, std::uint64_t>> retired;

/// Reads a PNG's rows in order, a band at a time, handing each band to `each` (its pixels, its first row and how
/// many rows it holds); with `halve`, makes the picture's copy of half its size as the rows pass, two at a time.
template <class Each>
Image ReadInBands(PngRows& rows, bool halve, Each&& each) {
    const glm::ivec2 size = rows.Size();
    const glm::ivec2 halfSize = glm::max(size / 2, glm::ivec2(1));
    constexpr int BAND = 64;
    const auto row = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> band(row * BAND);
    Image half;
    if (halve)
        half = Image(halfSize.x, halfSize.y, PixelFormat::Rgba8);
    const auto halfRow = static_cast<std::size_t>(halfSize.x) * 4;
    const std::span<const std::uint8_t> pixels(band);
    for (int top = 0; top < size.y; top += BAND) {
        // An even band keeps each pair of rows in one band.
        const int count = std::min(BAND, size.y - top);
        rows.Read(band, count);
        each(pixels.first(row * static_cast<std::size_t>(count)), top, count);
        if (!halve)
            continue;
        for (int y = top / 2; y < half.height && 2 * y < top + count; ++y) {
            const auto y0 = static_cast<std::size_t>(std::min(2 * y, size.y - 1) - top);
            const auto y1 = static_cast<std::size_t>(std::min(2 * y + 1, size.y - 1) - top);
            Image::HalveRows(pixels.subspan(y0 * row, row), pixels.subspan(y1 * row, row), size.x, PixelFormat::Rgba8,
                             std::span(half.pixels).subspan(static_cast<std::size_t>(y) * halfRow, halfRow));
        }
    }
    return half;
}

/// Copies the texels within `rect` (x, y, width, height) of a picture of `size` and `format` to `to` at `at`, as
/// far as both reach.
void Blit(std::span<const std::uint8_t> from, glm::ivec2 size, PixelFormat format, glm::ivec4 rect, Image& to,
          glm::ivec2 at) {
    const int channels = Image::BytesPerPixel(format);
    const int left = std::max({rect.x, 0, rect.x - at.x});
    const int right = std::min({rect.x + rect.z, size.x, rect.x + to.width - at.x});
    const int top = std::max({rect.y, 0, rect.y - at.y});
    const int bottom = std::min({rect.y + rect.w, size.y, rect.y + to.height - at.y});
    if (format != to.format || right <= left)
        return;
    const auto length = static_cast<std::size_t>((right - left) * channels);
    for (int y = top; y < bottom; ++y) {
        const auto source = static_cast<std::size_t>((y * size.x + left) * channels);
        const auto target =
            static_cast<std::size_t>(((y - rect.y + at.y) * to.width + left - rect.x + at.x) * channels);
        std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(source), length,
                    to.pixels.begin() + static_cast<std::ptrdiff_t>(target));
    }
}

/// A sheet's cut-outs lie on texels that every copy of it keeps: their places and sizes in multiples of this many
/// texels halve onto whole texels of the sheet's own copies.
constexpr int SHEET_ALIGNMENT = 4;
/// The texels around a sprite that its drawing, and that of its copies, may sample: the sheet builder's margin.
constexpr int SHEET_MARGIN = 4;
/// No side of a sheet's texture is made longer; a sheet that would need more is made whole.
constexpr int SHEET_LARGEST = 2048;

int AlignDown(int value) {
    return value / SHEET_ALIGNMENT * SHEET_ALIGNMENT;
}

int AlignUp(int value) {
    return AlignDown(value + SHEET_ALIGNMENT - 1);
}

/// A sprite's rectangle widened by its margin to whole steps of the alignment, within the sheet.
glm::ivec4 CutOutSource(glm::ivec2 sheet, glm::ivec4 sprite) {
    const glm::ivec2 from =
        glm::max(glm::ivec2(AlignDown(sprite.x - SHEET_MARGIN), AlignDown(sprite.y - SHEET_MARGIN)), glm::ivec2(0));
    const glm::ivec2 to = glm::min(
        glm::ivec2(AlignUp(sprite.x + sprite.z + SHEET_MARGIN), AlignUp(sprite.y + sprite.w + SHEET_MARGIN)), sheet);
    return {from, to - from};
}

/// Places a cut-out in the row under way or a new one below it, within the layout's size; false where it does not
/// fit.
bool PlaceCutOut(SheetLayout& layout, glm::ivec4 source) {
    const glm::ivec2 extent(AlignUp(source.z), AlignUp(source.w));
    if (layout.next.x > 0 && layout.next.x + extent.x > layout.size.x) {
        layout.next = {0, layout.next.y + layout.rowHeight + SHEET_ALIGNMENT};
        layout.rowHeight = 0;
    }
    if (layout.next.x + extent.x > layout.size.x || layout.next.y + extent.y > layout.size.y)
        return false;
    layout.cutOuts.push_back({source, layout.next});
    layout.rowHeight = std::max(layout.rowHeight, extent.y);
    layout.next.x += extent.x + SHEET_ALIGNMENT;
    return true;
}

/// The sheet's copy of half its size at the top left, then the sprites with their margins in rows below it, no wider
/// than that copy or the widest of them, and room below them for about as many more: the sprites drawn larger come
/// one or a few a frame, and each that finds room goes into the texture already on the card, where the quads
/// batched before it keep their call.
SheetLayout LayOutSheet(glm::ivec2 sheet, std::span<const glm::ivec4> sprites) {
    const glm::ivec2 half = glm::max(sheet / 2, glm::ivec2(1));
    std::vector<glm::ivec4> sources;
    int widest = AlignUp(half.x);
    int area = 0;
    for (const auto& sprite : sprites) {
        const auto& source = sources.emplace_back(CutOutSource(sheet, sprite));
        widest = std::max(widest, AlignUp(source.z));
        area += AlignUp(source.z) * AlignUp(source.w);
    }
    SheetLayout layout;
    layout.next = {0, AlignUp(half.y) + SHEET_ALIGNMENT};
    // Laid out first without a bottom, to find how far the rows reach.
    layout.size = {widest, 1 << 30};
    for (const auto& source : sources)
        PlaceCutOut(layout, source);
    const int room = AlignUp(std::max(area / widest, std::max(half.y / 8, 64)));
    layout.size.y = layout.next.y + layout.rowHeight + SHEET_ALIGNMENT + room;
    return layout;
}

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

    std::vector<Image> mipmaps;
    Image half = ReadInBands(rows, mipmapLevels > 0, [&](std::span<const std::uint8_t> band, int top, int count) {
        if (!full)
            return;
        ++textureChanges;
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, size.x, count, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
    });
    if (mipmapLevels > 0)
        mipmaps.push_back(std::move(half));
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

std::shared_ptr<Texture> Texture::FromSheet(std::span<const Image> mipmaps, std::span<const Image> cutOuts,
                                            const SheetLayout& layout) {
    if (mipmaps.empty() || cutOuts.size() != layout.cutOuts.size() || layout.size.x <= 0 || layout.size.y <= 0)
        throw ImageError("a sheet needs its smaller copies and a picture for each cut-out");
    const auto format = mipmaps.front().format;
    const auto levels = static_cast<GLsizei>(mipmaps.size());
    const GLuint handle = NewHandle(levels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR, GL_LINEAR);
    auto texture = std::shared_ptr<Texture>(new Texture(handle, layout.size, format));
    const bool alpha = format == PixelFormat::Alpha8;
    glTexStorage2D(GL_TEXTURE_2D, levels, alpha ? GL_R8 : GL_RGBA8, layout.size.x, layout.size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    texture->_fixed = true;
    Swizzle(format);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Sent region by region: the texels between them are never sampled, since every sprite's margin lies within
    // its region.
    const auto send = [alpha](GLint level, const Image& from, glm::ivec4 rect, glm::ivec2 at) {
        rect.z = std::min(rect.z, from.width - rect.x);
        rect.w = std::min(rect.w, from.height - rect.y);
        if (rect.z <= 0 || rect.w <= 0)
            return;
        glPixelStorei(GL_UNPACK_ROW_LENGTH, from.width);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, rect.x);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, rect.y);
        ++textureChanges;
        glTexSubImage2D(GL_TEXTURE_2D, level, at.x, at.y, rect.z, rect.w, alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                        from.pixels.data());
    };
    for (GLint level = 0; level < levels; ++level) {
        // The texture's level n holds the sheet's copy n + 1, and each cut-out's texels of the sheet's copy n.
        const auto& copy = mipmaps[static_cast<std::size_t>(level)];
        send(level, copy, {0, 0, copy.width, copy.height}, {0, 0});
        for (std::size_t i = 0; i < cutOuts.size(); ++i) {
            const auto& cut = layout.cutOuts[i];
            if (level == 0) {
                send(level, cutOuts[i], {0, 0, cutOuts[i].width, cutOuts[i].height}, cut.at);
                continue;
            }
            const int scale = 1 << level;
            const glm::ivec2 from = glm::ivec2(cut.source) / scale;
            const glm::ivec2 extent = (glm::ivec2(cut.source.z, cut.source.w) + scale - 1) / scale;
            send(level, mipmaps[static_cast<std::size_t>(level - 1)], {from, extent}, cut.at / scale);
        }
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    return texture;
}

std::shared_ptr<Texture> Texture::SheetFromPngBands(std::span<const std::uint8_t> png, int mipmapLevels,
                                                    const SheetLayout& layout) {
    PngRows rows(png);
    if (rows.Size().x <= 0 || rows.Size().y <= 0)
        throw ImageError("a texture needs a picture of at least one pixel");
    mipmapLevels = std::max(mipmapLevels, 1);
    std::vector<Image> cutOuts;
    for (const auto& cut : layout.cutOuts)
        cutOuts.emplace_back(cut.source.z, cut.source.w, PixelFormat::Rgba8);
    std::vector<Image> mipmaps;
    if (rows.Interlaced()) {
        // Its rows come in passes over the whole picture; only the whole picture can be had.
        const Image image = Image::DecodePng(png);
        for (std::size_t i = 0; i < cutOuts.size(); ++i)
            cutOuts[i] = image.Cut(layout.cutOuts[i].source);
        mipmaps.push_back(image.Halved());
    } else {
        mipmaps.push_back(ReadInBands(rows, true, [&](std::span<const std::uint8_t> band, int top, int count) {
            for (std::size_t i = 0; i < cutOuts.size(); ++i) {
                const auto& source = layout.cutOuts[i].source;
                Blit(band, {rows.Size().x, count}, PixelFormat::Rgba8, {source.x, source.y - top, source.z, source.w},
                     cutOuts[i], {0, 0});
            }
        }));
    }
    for (int level = 1; level < mipmapLevels; ++level)
        mipmaps.push_back(mipmaps.back().Halved());
    return FromSheet(mipmaps, cutOuts, layout);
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

std::shared_ptr<Texture> Texture::DeferredSheet(glm::ivec2 size, int levels, std::vector<glm::ivec4> sprites,
                                                Maker make, SheetMaker makeSheet, CutOutReader read) {
    auto texture = DeferredWithMipmaps(size, levels, std::move(make));
    texture->_sprites = std::move(sprites);
    texture->_makeSheet = std::move(makeSheet);
    texture->_readCutOuts = std::move(read);
    return texture;
}

std::uint32_t Texture::HandleFor(int finest, std::array<glm::vec2, 4>& uvs) const {
    _drawnIn = _frame;
    _drawnAt = _now;
    if (!_make)
        return _handle;
    const glm::vec2 whole(_size);
    if (_makeSheet && finest < 1) {
        glm::vec2 low{INFINITY};
        glm::vec2 high{-INFINITY};
        for (const auto& uv : uvs) {
            low = glm::min(low, uv * whole);
            high = glm::max(high, uv * whole);
        }
        const glm::vec4 bounds(low, high);
        const auto find = [&] {
            return std::ranges::find_if(_layout.cutOuts, [&bounds](const SheetLayout::CutOut& cut) {
                return bounds.x >= cut.source.x && bounds.y >= cut.source.y &&
                       bounds.z <= cut.source.x + cut.source.z && bounds.w <= cut.source.y + cut.source.w;
            });
        };
        auto cut = find();
        if (cut == _layout.cutOuts.end() && CutOut(bounds))
            cut = find();
        if (cut != _layout.cutOuts.end()) {
            const glm::vec2 offset = glm::vec2(cut->at) - glm::vec2(cut->source);
            for (auto& uv : uvs)
                uv = (uv * whole + offset) / glm::vec2(_layout.size);
            return _handle;
        }
    }
    if (_handle == 0 || finest < _skipped)
        Realise(finest);
    if (_make && !_cut.empty()) {
        const glm::vec2 half = glm::max(_size / 2, glm::ivec2(1));
        for (auto& uv : uvs)
            uv = uv * half / glm::vec2(_layout.size);
    }
    return _handle;
}

bool Texture::CutOut(glm::vec4 bounds) const {
    // A quad's corners may miss the sprite's edges by a rounding.
    constexpr float SLACK = 0.5F;
    const auto sprite = std::ranges::find_if(_sprites, [&bounds](const glm::ivec4& rect) {
        return bounds.x >= rect.x - SLACK && bounds.y >= rect.y - SLACK && bounds.z <= rect.x + rect.z + SLACK &&
               bounds.w <= rect.y + rect.w + SLACK;
    });
    // The cut-outs need the copy of half the size below them, which a drawing at nearly their size mixes in.
    if (sprite == _sprites.end() || _levels < 2)
        return false;
    auto cut = _cut;
    cut.push_back(static_cast<std::size_t>(sprite - _sprites.begin()));
    std::vector<glm::ivec4> rects;
    long long area = 0;
    for (const auto index : cut) {
        rects.push_back(_sprites[index]);
        area += static_cast<long long>(_sprites[index].z) * _sprites[index].w;
    }
    if (area * 4 > static_cast<long long>(_size.x) * _size.y)
        return false;
    // Into the room left in the texture on the card, its texels sent before the frame's quads are drawn.
    // Into the room left in the texture on the card, or in that texture grown on the card, its texels sent before
    // the frame's quads are drawn.
    if (_handle != 0 && !_cut.empty() && _readCutOuts) {
        const auto source = CutOutSource(_size, *sprite);
        auto layout = _layout;
        bool placed = PlaceCutOut(layout, source);
        if (!placed) {
            const int room = AlignUp(std::max(_size.y / 16, 64));
            layout.size = {std::max(layout.size.x, AlignUp(source.z)), layout.size.y + AlignUp(source.w) + room};
            placed = layout.size.x <= SHEET_LARGEST && layout.size.y <= SHEET_LARGEST && Grow(layout.size) &&
                     PlaceCutOut(layout, source);
        }
        if (placed) {
            _layout = std::move(layout);
            _cut = std::move(cut);
            if (_pending++ == 0)
                pendingCutOuts.push_back(this);
            return true;
        }
    }
    auto layout = LayOutSheet(_size, rects);
    if (layout.size.x > SHEET_LARGEST || layout.size.y > SHEET_LARGEST)
        return false;
    std::shared_ptr<Texture> made;
    try {
        made = _makeSheet(layout);
    } catch (const ImageError& error) {
        LogError("A sheet's sprites could not be cut out, and it is made whole: {}", error.what());
        return false;
    }
    if (!made || made->_size != layout.size)
        return false;
    TakeOver(*made);
    _skipped = 1;
    _cut = std::move(cut);
    _layout = std::move(layout);
    return true;
}

bool Texture::Grow(glm::ivec2 size) const {
    // The cut-outs that wait go into the texture copied, where quads batched with its name sample them too.
    FlushCutOuts();
    glBindTexture(GL_TEXTURE_2D, _handle);
    GLint levels = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_LEVELS, &levels);
    if (levels <= 0)
        return false;
    const GLuint grown = NewHandle(levels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR, GL_LINEAR);
    glTexStorage2D(GL_TEXTURE_2D, levels, _format == PixelFormat::Alpha8 ? GL_R8 : GL_RGBA8, size.x, size.y);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    Swizzle(_format);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    for (GLint level = 0; level < levels; ++level) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _handle, level);
        ++textureChanges;
        glCopyTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, 0, 0, std::max(_layout.size.x >> level, 1),
                            std::max(_layout.size.y >> level, 1));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
    retired.emplace_back(_handle, _context);
    _handle = grown;
    _context = CurrentGlContext();
    return true;
}

void Texture::FlushCutOuts() const {
    if (_pending == 0)
        return;
    WriteCutOuts();
    std::erase(pendingCutOuts, this);
}

void Texture::TakeOver(Texture& made) const {
    // Quads batched with the name given up sample the cut-outs that wait: they go into it first.
    FlushCutOuts();
    if (_handle != 0)
        retired.emplace_back(_handle, _context);
    _handle = std::exchange(made._handle, 0);
    _context = made._context;
    _format = made._format;
    _fixed = made._fixed;
}

void Texture::ForgetPending() const {
    if (std::exchange(_pending, 0) != 0)
        std::erase(pendingCutOuts, this);
}

void Texture::WriteCutOuts() const {
    const auto count = std::exchange(_pending, 0);
    if (count == 0 || _handle == 0)
        return;
    const auto first = _layout.cutOuts.end() - static_cast<std::ptrdiff_t>(count);
    std::vector<glm::ivec4> sources;
    for (auto cut = first; cut != _layout.cutOuts.end(); ++cut)
        sources.push_back(cut->source);
    std::vector<Image> pictures;
    try {
        pictures = _readCutOuts(sources);
    } catch (const ImageError& error) {
        LogError("A sheet's sprites could not be cut out, and are drawn clear: {}", error.what());
        return;
    }
    if (pictures.size() != sources.size())
        return;
    glBindTexture(GL_TEXTURE_2D, _handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLint levels = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_LEVELS, &levels);
    const bool alpha = _format == PixelFormat::Alpha8;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        Image picture = std::move(pictures[i]);
        const glm::ivec2 at = first[static_cast<std::ptrdiff_t>(i)].at;
        for (GLint level = 0; level < std::max(levels, 1) && !picture.Empty(); ++level) {
            if (level > 0)
                picture = picture.Halved();
            ++textureChanges;
            glTexSubImage2D(GL_TEXTURE_2D, level, at.x >> level, at.y >> level, picture.width, picture.height,
                            alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
        }
    }
}

void Texture::LetGoWhenUndrawn() {
    if (_letGoWhenUndrawn || !_make)
        return;
    _letGoWhenUndrawn = true;
    lettingGo.push_back(this);
}

void Texture::StopLettingGo() const {
    if (!std::exchange(_letGoWhenUndrawn, false))
        return;
    std::erase(lettingGo, this);
    _remake = nullptr;
    _remakeSheet = nullptr;
}

void Texture::LetGo() const {
    // Its cut-outs that wait go with it: the next drawing lays the sheet out again.
    ForgetPending();
    if (_context == CurrentGlContext())
        glDeleteTextures(1, &_handle);
    _handle = 0;
    // A picture made whole kept its makers aside; one on the card without its full size still holds them.
    if (!_make) {
        _make = std::move(_remake);
        _makeSheet = std::move(_remakeSheet);
    }
    _skipped = 0;
    _fixed = false;
    _cut.clear();
    _layout = {};
    _format = PixelFormat::Rgba8;
}

void LetGoOfUndrawnTextures(double now) {
    constexpr std::uint64_t FRAMES = 120;
    constexpr double SECONDS = 4;
    const bool all = std::exchange(Texture::_letGoOfAllUndrawn, false);
    const auto drawn = Texture::_frame;
    // Not drawn in the frame under way, nor in the last frames' calls, which are all sent: its name is free to go.
    for (const auto* texture : lettingGo)
        if (texture->_handle != 0 && (all ? texture->_drawnIn != drawn
                                          : drawn - texture->_drawnIn > FRAMES && now - texture->_drawnAt > SECONDS))
            texture->LetGo();
    ++Texture::_frame;
    Texture::_now = now;
}

void LetGoOfTexturesUndrawnThisFrame() {
    Texture::_letGoOfAllUndrawn = true;
}

void WritePendingCutOuts() {
    for (const auto* texture : std::exchange(pendingCutOuts, {}))
        texture->WriteCutOuts();
}

std::vector<Image> Texture::CutOutsFromPng(std::span<const std::uint8_t> png, std::span<const glm::ivec4> rects) {
    PngRows rows(png);
    std::vector<Image> cutOuts;
    int lowest = 0;
    for (const auto& rect : rects) {
        cutOuts.emplace_back(rect.z, rect.w, PixelFormat::Rgba8);
        lowest = std::max(lowest, rect.y + rect.w);
    }
    if (rows.Interlaced()) {
        const Image image = Image::DecodePng(png);
        for (std::size_t i = 0; i < rects.size(); ++i)
            cutOuts[i] = image.Cut(rects[i]);
        return cutOuts;
    }
    constexpr int BAND = 64;
    const glm::ivec2 size = rows.Size();
    std::vector<std::uint8_t> band(static_cast<std::size_t>(size.x) * 4 * BAND);
    for (int top = 0; top < std::min(lowest, size.y); top += BAND) {
        const int count = std::min(BAND, size.y - top);
        rows.Read(band, count);
        for (std::size_t i = 0; i < rects.size(); ++i)
            Blit(band, {size.x, count}, PixelFormat::Rgba8, {rects[i].x, rects[i].y - top, rects[i].z, rects[i].w},
                 cutOuts[i], {0, 0});
    }
    return cutOuts;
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
        // Kept clear: made again, it would only fail again.
        StopLettingGo();
    }
    TakeOver(*made);
    _cut.clear();
    _layout = {};
    // Drawing and reading go by the whole picture's size; the card's copy without its largest sizes is that size
    // halved as many times. A maker may make the whole picture all the same.
    glm::ivec2 reduced = _size;
    for (int level = 0; level < skip; ++level)
        reduced = glm::max(reduced / 2, glm::ivec2(1));
    if (skip == 0 || made->_size != reduced) {
        _size = made->_size;
        if (_letGoWhenUndrawn) {
            _remake = std::move(_make);
            _remakeSheet = std::move(_makeSheet);
        }
        _make = nullptr;
        _makeSheet = nullptr;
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
    ForgetPending();
    StopLettingGo();
    if (_handle != 0 && _context == CurrentGlContext())
        glDeleteTextures(1, &_handle);
}

void Texture::Update(const Image& image) {
    if (image.Empty())
        throw ImageError("a texture needs a picture of at least one pixel");
    Handle();
    // No longer the picture that its maker makes.
    StopLettingGo();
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
