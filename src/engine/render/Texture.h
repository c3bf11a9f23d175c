#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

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

/// How a sheet of sprites lies on the card while most of it is drawn at half its size or smaller: its copy of half
/// the size at the top left, and below it the few sprites drawn larger, each cut out of the full size with the
/// margin around it, so that every quad samples the texels it would sample from the whole sheet.
struct SheetLayout {
    struct CutOut {
        /// On the sheet, in texels of its full size: x, y, width, height.
        glm::ivec4 source{0};
        /// Its top left in the texture.
        glm::ivec2 at{0};
    };
    /// The texture's size, with room for more cut-outs.
    glm::ivec2 size{0};
    std::vector<CutOut> cutOuts;
    /// Where the next cut-out goes, and the height of the row it goes in.
    glm::ivec2 next{0};
    int rowHeight = 0;
};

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
    /// Makes a sheet's texture as a `SheetLayout` says.
    using SheetMaker = std::function<std::shared_ptr<Texture>(const SheetLayout&)>;
    /// Gives the texels of a sheet's full size within each of the rectangles (x, y, width, height).
    using CutOutReader = std::function<std::vector<Image>(std::span<const glm::ivec4>)>;
    /// A deferred picture with copies, as `DeferredWithMipmaps` makes, of the sprites at `sprites` (x, y, width,
    /// height in texels). A drawing that needs the full size of one sprite only cuts that sprite out, into the
    /// texture of the copies from half the size down (`makeSheet`), rather than making the whole sheet at its full
    /// size; the drawing's texture coordinates are turned to the cut-out's (`HandleFor`), on the same name as the
    /// rest of the sheet. Later cut-outs go into the room left in that texture, their texels read (`read`) for all
    /// the sprites of a frame at once before its quads are drawn (`WritePendingCutOuts`). Sprites drawn larger than
    /// a quarter of the sheet in all make it whole.
    static std::shared_ptr<Texture> DeferredSheet(glm::ivec2 size, int levels, std::vector<glm::ivec4> sprites,
                                                  Maker make, SheetMaker makeSheet, CutOutReader read);
    /// A sheet's texture: `mipmaps` its copies from half its size down, one for each level of the texture, and
    /// `cutOuts` the layout's cut-outs at full size, in its order.
    static std::shared_ptr<Texture> FromSheet(std::span<const Image> mipmaps, std::span<const Image> cutOuts,
                                              const SheetLayout& layout);
    /// The same from a PNG file of the sheet and its `mipmapLevels` copies, read a band of rows at a time.
    static std::shared_ptr<Texture> SheetFromPngBands(std::span<const std::uint8_t> png, int mipmapLevels,
                                                      const SheetLayout& layout);
    /// The texels of a PNG file within each of `rects`, its rows read only as far as the lowest reaches.
    static std::vector<Image> CutOutsFromPng(std::span<const std::uint8_t> png, std::span<const glm::ivec4> rects);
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
        _drawnIn = _frame;
        _drawnAt = _now;
        if (_make && (_handle == 0 || finest < _skipped))
            Realise(finest);
        return _handle;
    }
    /// The same for a quad whose texture coordinates over the whole picture are `uvs`, which turn into those of the
    /// texture on the card where that holds a sheet's copy and cut-outs.
    std::uint32_t HandleFor(int finest, std::array<glm::vec2, 4>& uvs) const;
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
    /// Lets a deferred picture's texture go from the card once it has gone undrawn for a while (see
    /// `LetGoOfUndrawnTextures`), to be made again as before when it is next drawn. For pictures that `make` reads
    /// from a file, such as the atlas's pages, which a screen covered by another holds while it draws nothing.
    void LetGoWhenUndrawn();

private:
    friend class RenderTexture;
    Texture(std::uint32_t handle, glm::ivec2 size, PixelFormat format)
        : _handle(handle), _size(size), _format(format), _context(CurrentGlContext()) {}

    void Realise(int finest) const;
    /// Makes a sheet anew with the sprite drawn at `bounds` (texels of the full size) cut out; false where no sprite
    /// holds the bounds or the cut-outs would grow too large, for which the sheet is made whole.
    bool CutOut(glm::vec4 bounds) const;
    /// Sends the card the texels of the cut-outs placed since the last time.
    void WriteCutOuts() const;
    void ForgetPending() const;
    /// Sends the cut-outs that wait, if any, and takes the sheet off the list of those that wait.
    void FlushCutOuts() const;
    /// Takes the card's texture of `made` in place of its own, which retires once the frame's calls are sent.
    void TakeOver(Texture& made) const;
    /// Moves a sheet on the card into a texture of `size`, larger, with what it holds.
    bool Grow(glm::ivec2 size) const;
    friend void WritePendingCutOuts();
    friend void LetGoOfUndrawnTextures(double now);
    friend void LetGoOfTexturesUndrawnThisFrame();
    /// Set by `LetGoOfTexturesUndrawnThisFrame`.
    static inline bool _letGoOfAllUndrawn = false;
    /// Frees the texture on the card and takes back its makers, as if it had never been drawn.
    void LetGo() const;
    void StopLettingGo() const;
    /// The frames drawn, counted by `LetGoOfUndrawnTextures`.
    static inline std::uint64_t _frame = 0;
    static inline double _now = 0;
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
    /// A sheet's sprites, and what makes it with some of them cut out.
    std::vector<glm::ivec4> _sprites;
    mutable SheetMaker _makeSheet;
    CutOutReader _readCutOuts;
    /// How many of the last cut-outs of the layout wait for their texels.
    mutable std::size_t _pending = 0;
    /// The sprites cut out now, by their place in `_sprites`, and how the texture on the card lies; empty while
    /// the card holds no cut-outs.
    mutable std::vector<std::size_t> _cut;
    mutable SheetLayout _layout;
    /// The frame that last drew or read the picture.
    mutable std::uint64_t _drawnIn = 0;
    mutable double _drawnAt = 0;
    /// Whether the picture is let go of when undrawn, and the makers kept meanwhile for making it again.
    mutable bool _letGoWhenUndrawn = false;
    mutable Maker _remake;
    mutable SheetMaker _remakeSheet;
};

/// Sends the card the texels of the sprites cut out since the last call. Call it before quads are drawn.
void WritePendingCutOuts();

/// Counts a frame drawn at `now` (in seconds) and frees on the card the pictures let go of when undrawn that no
/// frame has drawn for more than a hundred and twenty frames and four seconds both: those of a screen hidden under
/// another. Each is made again, from its file, when it is next drawn. Call it before a frame's drawing starts.
void LetGoOfUndrawnTextures(double now);
/// Has the next `LetGoOfUndrawnTextures` free every such picture that the frame under way does not draw, with no
/// wait: for the frame in which a cover comes over the whole screen.
void LetGoOfTexturesUndrawnThisFrame();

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
