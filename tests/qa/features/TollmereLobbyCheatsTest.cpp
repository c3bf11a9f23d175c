/*
 * Reads the lobby cheats' options in order and checks that the board game's rows form one unbroken
 * run that ends right before "TableId".
 */
#include "qa/pages/LobbyCheats.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zuviva {
namespace {

// The board game's rows follow each other in "Tollmere", each value before the action that sends it, ahead of the
// lobby's table.
TEST(TollmereLobbyCheatsTest, ItsRowsComeTogetherBeforeTheTable) {
    auto lobby = engine::Object::Create<LobbyCheats>();
    std::vector<std::string> names;
    // Filtering by category proves the rows' order but would hide a foreign row between them,
    // which is why the positions in the whole list are compared further down.
    for (const auto& option : lobby->Options())
        if (option.category == "Tollmere")
            names.push_back(option.name);
    EXPECT_THAT(names, ::testing::ElementsAre("Tollmere_DiceAmount", "SetDiceAmount", "Tollmere_NextDiceValue",
                                              "SetNextDiceValue", "Tollmere_BossHP", "SetBossHP", "Tollmere_Tier",
                                              "SetTier", "Tollmere_GOBarFillPercent", "SetGOBarFillPercent",
                                              "Tollmere_GOBarFillItems", "SetGOBarFillItems", "Tollmere_FillInGameBar",
                                              "SetInGameBar", "PurgePlan", "ResetLocalFTUE"));
    const auto& options = lobby->Options();
    const auto last = std::ranges::find(options, "ResetLocalFTUE", &Option::name);
    ASSERT_NE(last, options.end());
    // The row after the last one is read next, so it must exist first.
    ASSERT_NE(last + 1, options.end());
    EXPECT_EQ((last + 1)->name, "TableId");
    const auto first = std::ranges::find(options, "Tollmere_DiceAmount", &Option::name);
    // Sixteen rows without a gap lie 15 places apart from first to last; one stranger among them
    // would make it 16.
    EXPECT_EQ(last - first, 15) << "no other row among them";
    lobby->DestroyImmediately();
}

} // namespace
} // namespace zuviva
