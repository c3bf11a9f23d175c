/*
 * Checks two helpers of the cheat pages: the board presets must survive a round trip through
 * ZuvivaTree, and typed text must parse as a whole number or not at all.
 */
#include "qa/pages/CheatPages.h"
#include "qa/pages/GameplayCheats.h"

#include "zuviva/match/model/board/ZuvivaTree.h"

#include <gtest/gtest.h>

#include <optional>

namespace zuviva {
namespace {

TEST(GameplayCheatsTest, EveryBoardPresetReadsWithItsNumberOfTiles) {
    constexpr std::size_t tiles[] = {24, 7, 26, 21, 17, 15, 20, 4};
    // Fatal on purpose, since the loop indexes the presets by the length of this table.
    ASSERT_EQ(GameplayCheats::TREE_PRESETS.size(), std::size(tiles));
    for (std::size_t i = 0; i < std::size(tiles); ++i) {
        SCOPED_TRACE(i);
        const ZuvivaTree tree = ZuvivaTree::StringToTree(GameplayCheats::TREE_PRESETS[i]);
        EXPECT_EQ(tree.GetNodes().size(), tiles[i]);
        EXPECT_EQ(tree.ToString(), GameplayCheats::TREE_PRESETS[i]) << "written back as it reads";
    }
}

TEST(CheatPagesTest, TypedNumbersCountOnlyWhenWhole) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Trailing characters refuse the entire text, so "12a" is not 12. 99999999999 exceeds a 32-bit
    // int and is refused, not wrapped.
    for (const Case c :
         {Case{"250", 250}, Case{"0", 0}, Case{"-3", -3}, Case{"", std::nullopt}, Case{"abc", std::nullopt},
          Case{"12a", std::nullopt}, Case{"1.5", std::nullopt}, Case{"99999999999", std::nullopt}})
        EXPECT_EQ(ParseWholeNumber(c.text), c.value) << c.text;
}

} // namespace
} // namespace zuviva
