/*
 * Adds small bitmaps to an atlas whose pages are 64 pixels wide and checks where they land and
 * what a page records about its own changes. The first test covers placing, page count and version
 * numbers, the second the band of rows touched since the last ForgetChanges. The expected numbers
 * rest on one pixel of padding between neighbours.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/text/GlyphAtlas.h"

namespace engine {
namespace {

TEST(GlyphAtlas, PacksBitmapsWithoutOverlapAndOpensPagesAsNeeded) {
    GlyphAtlas atlas(64);
    std::vector<std::uint8_t> pixels(20 * 20, 200);
    std::vector<GlyphAtlas::Slot> slots;
    for (int i = 0; i < 12; ++i)
        slots.push_back(atlas.Add(20, 20, pixels.data(), 20));
    // With the padding, glyphs start at 0, 21 and 42 and the third ends at 62, so three fit across
    // and three down. The last three of the twelve go to the second page.
    ASSERT_EQ(atlas.Pages().size(), 2u) << "nine fit a page of 64";
    for (std::size_t a = 0; a < slots.size(); ++a)
        for (std::size_t b = a + 1; b < slots.size(); ++b) {
            const auto& first = slots[a].rect;
            const auto& second = slots[b].rect;
            bool apart = slots[a].page != slots[b].page || first.x + first.width <= second.x ||
                         second.x + second.width <= first.x || first.y + first.height <= second.y ||
                         second.y + second.height <= first.y;
            EXPECT_TRUE(apart) << a << " and " << b;
        }
    const auto& page = atlas.Pages()[slots[11].page];
    EXPECT_EQ(page.At(slots[11].rect.x + 19, slots[11].rect.y + 19), 200);
    EXPECT_EQ(page.version, 4u) << "one version when opened and one for each of three glyphs";

    // A bitmap wider than 64 gets a page wide enough for it: 100 pixels plus one of padding.
    auto large = atlas.Add(100, 30, std::vector<std::uint8_t>(100 * 30, 1).data(), 100);
    EXPECT_EQ(atlas.Pages()[large.page].width, 101);
}

TEST(GlyphAtlas, KeepsTheBandOfRowsWrittenSinceItLastForgotItsChanges) {
    GlyphAtlas atlas(64);
    std::vector<std::uint8_t> pixels(20 * 20, 9);
    atlas.Add(20, 10, pixels.data(), 20);
    const auto band = [&atlas] {
        const auto& page = atlas.Pages().front();
        return std::pair{page.changedTop, page.changedBottom};
    };
    EXPECT_EQ(band(), std::pair(0, 64)) << "a new page goes up whole";

    atlas.ForgetChanges();
    // Equal ends mean an empty band, with no row waiting to be sent.
    EXPECT_EQ(band().first, band().second);
    atlas.Add(20, 10, pixels.data(), 20);
    EXPECT_EQ(band(), std::pair(0, 10)) << "beside the first glyph on its shelf";
    atlas.Add(20, 20, pixels.data(), 20);
    EXPECT_EQ(band(), std::pair(0, 31)) << "and a new shelf below it, past the padding";
    atlas.ForgetChanges();
    atlas.Add(20, 20, pixels.data(), 20);
    // This glyph goes beside the previous one on the shelf that starts at row 11, so the band is
    // 11 to 11 + 20, and the rows forgotten above it stay out.
    EXPECT_EQ(band(), std::pair(11, 31));
}

} // namespace
} // namespace engine
