/*
 * Packs glyph bitmaps into alpha pages, row by row on shelves. A bitmap goes onto the newest page
 * only, first on a shelf of suitable height and otherwise on a new shelf below the others; if
 * neither works, a new page is opened. The page list and the list of free space run in parallel,
 * one entry each per page. Each copy raises the page's version and widens its band of changed
 * rows, which lasts until the changes are forgotten.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// Keeps neighbours out of each other's filtered edges.
constexpr int Padding = 1;
} // namespace

GlyphAtlas::GlyphAtlas(int pageSize) : _pageSize(std::max(pageSize, 64)) {}

void GlyphAtlas::OpenPage(int width, int height) {
    GlyphPage page;
    page.width = width;
    page.height = height;
    page.alpha.assign(static_cast<std::size_t>(width) * height, 0);
    // A new page starts with its whole height marked as changed, so that its zeroed pixels are
    // uploaded along with the first glyph.
    page.version = 1;
    page.changedBottom = height;
    _pages.push_back(std::move(page));
    _space.emplace_back();
}

GlyphAtlas::Slot GlyphAtlas::Add(int width, int height, const std::uint8_t* pixels, int pitch) {
    // The padding is reserved to the right and below but left out of the returned rectangle: a 10
    // x 12 glyph takes 11 x 13 pixels of the page.
    int paddedWidth = width + Padding;
    int paddedHeight = height + Padding;
    Slot slot;
    auto place = [&]() -> bool {
        if (_pages.empty() || paddedWidth > _pageSize || paddedHeight > _pageSize)
            return false;
        // Earlier pages are not searched again, even if they have room left.
        int page = static_cast<int>(_pages.size()) - 1;
        auto& space = _space[page];
        for (auto& shelf : space.shelves) {
            // A shelf much taller than the glyph would waste its height.
            if (shelf.height >= paddedHeight && shelf.height <= paddedHeight * 2 &&
                shelf.x + paddedWidth <= _pageSize) {
                slot = {page, {shelf.x, shelf.y, width, height}};
                shelf.x += paddedWidth;
                return true;
            }
        }
        if (space.top + paddedHeight > _pageSize)
            return false;
        space.shelves.push_back({space.top, paddedHeight, paddedWidth});
        slot = {page, {0, space.top, width, height}};
        space.top += paddedHeight;
        return true;
    };
    if (!place()) {
        if (paddedWidth > _pageSize || paddedHeight > _pageSize) {
            OpenPage(paddedWidth, paddedHeight);
            _space.back().top = paddedHeight;
            slot = {static_cast<int>(_pages.size()) - 1, {0, 0, width, height}};
        } else {
            OpenPage(_pageSize, _pageSize);
            place();
        }
    }
    auto& page = _pages[slot.page];
    // Rows are copied one at a time because the source pitch and the page width differ.
    for (int row = 0; row < height; ++row)
        std::memcpy(&page.alpha[static_cast<std::size_t>(slot.rect.y + row) * page.width + slot.rect.x],
                    pixels + static_cast<std::ptrdiff_t>(row) * pitch, static_cast<std::size_t>(width));
    ++page.version;
    // An empty band is replaced rather than widened; taking the minimum with its zero top would
    // stretch the band up to the first row.
    if (page.changedTop >= page.changedBottom) {
        page.changedTop = slot.rect.y;
        page.changedBottom = slot.rect.y + height;
    } else {
        page.changedTop = std::min(page.changedTop, slot.rect.y);
        page.changedBottom = std::max(page.changedBottom, slot.rect.y + height);
    }
    return slot;
}

void GlyphAtlas::ForgetChanges() {
    for (auto& page : _pages)
        page.changedTop = page.changedBottom = 0;
}

} // namespace engine
