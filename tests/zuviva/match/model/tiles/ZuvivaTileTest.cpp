/*
 * Checks how tiles are read from, compared by and written as their unique index. For a tile
 * without wildcard halves the number is tail * (tail + 1) / 2 + head, so 2|5 is 15 + 2 = 17.
 */
#include "zuviva/match/model/tiles/ZuvivaTile.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using ZuvivaTileFactory::CreateZuvivaTile;

TEST(ZuvivaTile, ReadsUniqueIndices) {
    struct Case {
        std::string uniqueIndex;
        std::string pips;
        std::string jokerId;
    };
    for (const Case& c : std::vector<Case>{
             {"0", "0|0", ""}, {"17", "2|5", ""}, {"27", "6|6", ""}, {"12J1", "2|4", "J1"}, {"JS", "7|7", "JS"}}) {
        const ZuvivaTile tile = CreateZuvivaTile(c.uniqueIndex);
        EXPECT_EQ(tile.ToString(), c.pips);
        EXPECT_EQ(tile.JokerID(), c.jokerId);
        EXPECT_EQ(tile.UniqueIndex(), c.uniqueIndex);
    }
}

TEST(ZuvivaTile, RefusesTilesOutsideTheSet) {
    // Spellings such as 07 are refused too, which keeps one text per tile.
    for (const char* text : {"28", "-1", "07", " 7", "12J", "xJ1"})
        EXPECT_THROW(CreateZuvivaTile(text), std::out_of_range) << text;
    EXPECT_THROW(ZuvivaTile(5, 2), std::out_of_range);
}

TEST(ZuvivaTile, IsKnownByItsUniqueIndex) {
    EXPECT_EQ(ZuvivaTile(2, 4), CreateZuvivaTile("12"));
    EXPECT_NE(ZuvivaTile(2, 4), CreateZuvivaTile("12J1"));
    EXPECT_NE(CreateZuvivaTile("12J1"), CreateZuvivaTile("12J2"));
    // One wildcard half is enough to reduce the index to the joker id, so the 5 plays no part in
    // the comparison.
    EXPECT_EQ(ZuvivaTile(5, WILDCARD_PIP, "J1"), CreateZuvivaTile("J1"));
}

} // namespace
} // namespace zuviva
