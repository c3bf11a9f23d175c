#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>

#include <glm/vec2.hpp>

#include "engine/render/Image.h"

namespace engine {

/// Which GL context is current: a number that changes each time a window makes its context or ends it. A context
/// hands out the names of its textures and buffers afresh, so what an earlier context made must not be freed by
/// name in a later one, where the same name belongs to something else; the earlier context took it along as it ended.
std::uint64_t CurrentGlContext();
/// The window tells of its context: made and current, or about to end.
void ChangeGlContext();

/// Reads back a texture that `attach` binds as the colour attachment of the currently bound framebuffer, its top
/// row first; an alpha picture reads back as alpha. The caller's framebuffer stays bound afterwards.
Image ReadAttachedTexture(glm::ivec2 size, PixelFormat format, const std::function<void()>& attach);

/// A new texture name of `target` (a plain or array texture), bound, with its filters and clamped edges.
unsigned NewTextureHandle(unsigned target, int minify, int magnify);

/// A picture on the graphics card. Made and freed on the thread that holds the GL context; always shared.
class Texture {
public:
    /// An alpha image is sampled as white with that alpha, so glyph pages take the colour of their quads.
    static std::shared_ptr<Texture> FromImage(const Image& image, bool smooth = true);
    /// A picture with its smaller copies, sampled when it is drawn below its size: `mipmaps[0]` half the size, each
    /// next one half the one before (as `Image::Halved` makes them), all of the picture's format. The card sets
    /// aside room for every level at once, so that it never holds a level twice while it gathers them.
    static std::shared_ptr<Texture> FromImage(const Image& image, std::span<const Image> mipmaps);
    static std::shared_ptr<Texture> FromPng(const std::filesystem::path& path, bool smooth = true);
    /// A PNG file's picture with `mipmapLevels` smaller copies, as `Image::Halved` makes them, sent to the card a
    /// band of rows at a time: a large page never lies whole in memory beside the card's copy. With `skip`, the card
    /// is given only the copies from the `skip`-th down (at most `mipmapLevels`): a texture of the picture's size
    /// halved that many times, whose own smaller copies are the picture's next ones. Throws `ImageError` when the
    /// file is no PNG or is damaged.
    static std::shared_ptr<Texture> FromPngBands(std::span<const std::uint8_t> png, int mipmapLevels, int skip = 0);
    /// A picture that is made on the card only when it is first drawn or read: `decode` runs then, on the drawing
    /// thread, and is let go. Pictures that a screen may never show cost only what `decode` holds until then. A
    /// picture that fails to decode is logged and drawn as one clear pixel.
    static std::shared_ptr<Texture> Deferred(glm::ivec2 size, std::function<Image()> decode);
    /// Makes a deferred picture's texture on the card, leaving out its `skip` largest sizes: with 0 it is whole, with 1
    /// it holds its copies from half its size down, with 2 from a quarter.
    using Maker = std::function<std::shared_ptr<Texture>(int skip)>;
    /// A deferred picture of `size` with `levels` smaller copies, made by `make` when it is first drawn or read.
    /// While every drawing of it samples no size larger than its n-th copy, it is made without the sizes above that,
    /// which such drawing never reads: from half its size down it takes a quarter of its memory, from a quarter a
    /// sixteenth. The first drawing or reading that needs a larger size makes it again, from that size down. `make`
    /// is kept until the picture is made whole.
    static std::shared_ptr<Texture> DeferredWithMipmaps(glm::ivec2 size, int levels, Maker make);
    /// A 1 x 1 white picture, for untextured quads.
    static std::shared_ptr<Texture> White();

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    /// Replaces the whole picture; its size and format may change. A picture with smaller copies loses them.
    void Update(const Image& image);
    /// Replaces the rows `[top, top + rows)` in place with those of `pixels`, a whole picture of the texture's size
    /// and format.
    void UpdateRows(std::span<const std::uint8_t> pixels, int top, int rows);
    /// The picture as the card holds it, its top row first; an alpha picture reads back as alpha.
    Image ReadPixels() const;

    glm::ivec2 Size() const { return _size; }
    PixelFormat Format() const { return _format; }
    /// Makes a deferred picture on the card first, whole.
    std::uint32_t Handle() const { return HandleFrom(0); }
    /// The same, for drawing that samples no size larger than the `finest`-th: 0 the full size, 1 half of it, and so
    /// on. The name changes when a larger size is first needed; the old one lasts until `FreeRetiredTextures`.
    std::uint32_t HandleFrom(int finest) const {
        if (_make && (_handle == 0 || finest < _skipped))
            Realise(finest);
        return _handle;
    }
    /// Whether the card may lack the picture's full size, or more, which drawing at more than half the size needs:
    /// it is not on the card yet, or there without them.
    bool MayLackFullSize() const { return _make && _levels > 0; }
    /// Makes a deferred picture on the card now at its smallest size, as a drawing at a small part of its size would,
    /// so that its first drawing decodes nothing; a drawing that needs a larger size makes it again, as it would
    /// anyway. Call it where a picture comes in for a screen that will draw it, not in a frame at rest.
    void Prepare() const {
        if (_make && _handle == 0)
            Realise(_levels);
    }
    /// Whether the picture is on the card, or still waits to be drawn first.
    bool Realised() const { return _handle != 0 || !_make; }

private:
    friend class RenderTexture;
    Texture(std::uint32_t handle, glm::ivec2 size, PixelFormat format)
        : _handle(handle), _size(size), _format(format), _context(CurrentGlContext()) {}

    void Realise(int finest) const;
    /// Room on the card for a picture of `size`, its pixels not sent.
    static std::shared_ptr<Texture> Blank(glm::ivec2 size);

    // A deferred picture fills these in when it is first needed.
    mutable std::uint32_t _handle = 0;
    mutable glm::ivec2 _size{};
    mutable PixelFormat _format = PixelFormat::Rgba8;
    mutable std::uint64_t _context = 0;
    /// Kept while the picture is not yet on the card, or is there without its full size.
    mutable Maker _make;
    /// How many of the largest sizes the maker may leave out.
    int _levels = 0;
    /// How many of them the card lacks now.
    mutable int _skipped = 0;
    /// Whether the card's room for the picture was set aside once, levels and all, and can no longer change size.
    mutable bool _fixed = false;
};

/// Frees the names that pictures made anew gave up while a frame was drawn. Call it before a frame's drawing starts,
/// once the last frame's calls are sent.
void FreeRetiredTextures();

/// Gives the memory freed since the last call back to the system. A decoded picture of megabytes is freed once the
/// card has it, but the allocator would keep its pages for later, and a few pages decoded one after another would
/// add up. Call it after such an upload, not every frame.
void ReleaseFreedMemory();

/// Textures by key, loaded once and freed when the last holder lets go.
class TextureCache {
public:
    /// The texture of `key`, made by `load` (a callable that gives a `std::shared_ptr<Texture>`) when no one holds
    /// it. Taken as it comes, so that finding a held texture, as a first drawing of a sprite does, allocates nothing.
    template <class Load>
    std::shared_ptr<Texture> Get(const std::string& key, Load&& load) {
        auto& slot = _textures[key];
        if (auto texture = slot.lock())
            return texture;
        auto texture = std::forward<Load>(load)();
        slot = texture;
        return texture;
    }
    /// Whether anyone still holds the texture of `key`.
    bool Holds(const std::string& key) const;

private:
    std::unordered_map<std::string, std::weak_ptr<Texture>> _textures;
};

} // namespace engine
