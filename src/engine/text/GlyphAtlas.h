#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/text/TextLayout.h"

namespace engine {

/// An 8-bit alpha picture that glyphs are packed into. `version` grows with every change, so that a renderer uploads
/// a page again only when it differs from what it has, and then only the rows `[changedTop, changedBottom)` that
/// were written since the atlas last forgot its changes.
struct GlyphPage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
    std::uint64_t version = 0;
    int changedTop = 0;
    int changedBottom = 0;

    std::uint8_t At(int x, int y) const { return alpha[static_cast<std::size_t>(y) * width + x]; }
};

/// Packs glyph bitmaps onto pages in shelves, opening a new page when one is full.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int pageSize = 1024);

    struct Slot {
        int page = 0;
        PageRect rect;
    };
    /// Copies a bitmap of `width` x `height` whose rows are `pitch` bytes apart. A bitmap larger than a page gets a
    /// page of its own.
    Slot Add(int width, int height, const std::uint8_t* pixels, int pitch);

    std::span<const GlyphPage> Pages() const { return _pages; }
    /// Empties every page's band of changed rows, once a renderer has taken them.
    void ForgetChanges();

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;
    };
    struct PageSpace {
        std::vector<Shelf> shelves;
        int top = 0;
    };

    void OpenPage(int width, int height);

    int _pageSize;
    std::vector<GlyphPage> _pages;
    std::vector<PageSpace> _space;
};

} // namespace engine
