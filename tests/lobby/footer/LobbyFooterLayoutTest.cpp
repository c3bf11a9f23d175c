/*
 * Checks the arithmetic that lays out the footer row, without any scene. Each case gives item
 * extents and a footer width, and Arrange answers with one scale and a pivot per item. Spans turns
 * that into real intervals, on which the margins, the gaps and the bonus's place are checked.
 */
#include "lobby/footer/LobbyFooterLayout.h"

#include <gmock/gmock.h>

#include <string>

namespace zuviva {
namespace {

using Extent = LobbyFooterLayout::Extent;

/// Where each item lies along the footer once arranged, its pivot and extent scaled.
std::vector<std::pair<float, float>> Spans(const std::vector<Extent>& items,
                                           const LobbyFooterLayout::Arrangement& row) {
    // Items of no width are left out, so neighbours here may have had hidden items between them.
    // With a pivot at 100 and a scale of 0.5, the extent -60 to 60 covers 70 to 130.
    std::vector<std::pair<float, float>> spans;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].Width() > 0)
            spans.emplace_back(row.pivots[i] + items[i].left * row.scale, row.pivots[i] + items[i].right * row.scale);
    return spans;
}

TEST(LobbyFooterLayoutTest, TheRowKeepsItsItemsApartInsideTheFooterAndTheBonusInTheMiddleWhileItCan) {
    // Corners at the ends and the bonus fourth; pivots in the middle of most items, at the left of one.
    const Extent corner{-60, 60};
    const Extent button{-60, 60};
    const Extent leftPivoted{0, 150};
    const Extent bonus{-140, 140};
    struct Case {
        const char* what;
        float width;
        std::vector<Extent> items;
        bool scaled;
        bool bonusCentred;
    };
    // The first row needs 1150 of items, 56 of gaps and 32 of margins, 1238 in all: it fits 1600
    // but has to shrink for 900. The second needs 1336 of 1400, yet its right side takes 656 where
    // a centred bonus leaves 560, so the bonus moves aside at full size.
    const Case cases[] = {
        {"wide: room to spare",
         1600,
         {corner, button, leftPivoted, bonus, button, button, button, corner},
         false,
         true},
        {"one side too full for the bonus in the middle",
         1400,
         {corner, button, button, bonus, button, button, button, button, corner},
         false,
         false},
        {"narrow: every item shrinks alike",
         900,
         {corner, button, leftPivoted, bonus, button, button, button, corner},
         true,
         false},
        {"hidden items take no room", 1100, {{}, button, {}, bonus, button, {}, button, corner}, false, true},
    };
    constexpr float margin = 16;
    constexpr float gap = 8;
    for (const Case& c : cases) {
        const auto row = LobbyFooterLayout::Arrange(c.items, 3, c.width, margin, gap);
        EXPECT_EQ(row.scale < 1, c.scaled) << c.what << ": scale " << row.scale;
        const auto spans = Spans(c.items, row);
        ASSERT_FALSE(spans.empty()) << c.what;
        // Margins and gaps shrink along with the items, so the limits are scaled too; the 0.01
        // allows for float rounding.
        EXPECT_GE(spans.front().first, margin * row.scale - 0.01f) << c.what;
        EXPECT_LE(spans.back().second, c.width - margin * row.scale + 0.01f) << c.what;
        for (std::size_t i = 1; i < spans.size(); ++i)
            EXPECT_GE(spans[i].first - spans[i - 1].second, gap * row.scale - 0.01f) << c.what << ", item " << i;
        // The bonus extends equally to both sides of its pivot, so a pivot at half the width means
        // it is centred.
        EXPECT_EQ(std::abs(row.pivots[3] - c.width / 2) < 0.01f, c.bonusCentred) << c.what;
    }
}

} // namespace
} // namespace zuviva
