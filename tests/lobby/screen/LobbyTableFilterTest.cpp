/*
 * Checks how LobbyTableFilter narrows a room's tables to one game variant and one target score,
 * picks a target out of a list, and decides whether a table is locked. The first test builds a
 * room in memory and reads it back through the filter. The other two need no room: they pass plain
 * numbers or a single table.
 */
#include "lobby/screen/LobbyTableFilter.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

// Ids count up from 1 in list order, so an id tells which entry a table came from: in the first
// test the two Block tables at 150 are 1 and 4.
RoomPtr Room(std::initializer_list<std::pair<ZuvivaGameVariant, int>> tables) {
    auto room = std::make_shared<RoomModel>();
    int id = 1;
    for (const auto& [variant, target] : tables) {
        auto table = std::make_shared<TableModel>();
        table->id = id++;
        table->variant = variant;
        table->targetPoints = target;
        room->tables.push_back(table);
    }
    return room;
}

constexpr auto Block = ZuvivaGameVariant::Block;
constexpr auto Draw = ZuvivaGameVariant::Draw;

TEST(LobbyTableFilterTest, TargetsAreTheVariantsDistinctOnesLowestFirst) {
    const auto room = Room({{Block, 150}, {Draw, 75}, {Block, 50}, {Block, 150}, {Block, 100}});
    EXPECT_THAT(LobbyTableFilter::DistinctTargets(room, Block), ::testing::ElementsAre(50, 100, 150));
    EXPECT_THAT(LobbyTableFilter::DistinctTargets(room, ZuvivaGameVariant::AllFives), ::testing::IsEmpty());
    EXPECT_THAT(LobbyTableFilter::DistinctTargets(nullptr, Block), ::testing::IsEmpty());
    const auto matching = LobbyTableFilter::Matching(room, Block, 150);
    ASSERT_EQ(matching.size(), 2u);
    EXPECT_EQ(matching[0]->id, 1) << "the room's order holds";
    EXPECT_EQ(matching[1]->id, 4);
}

TEST(LobbyTableFilterTest, ResolvingAndStoringATarget) {
    const std::vector<int> targets{50, 100, 150};
    struct Case {
        std::vector<int> targets;
        int wanted, present, target;
        std::size_t index;
    };
    // A wanted target that is in the list wins, even over another one present: 150 over 50. 75 is
    // not in the list, so the first entry comes back, 50 at index 0.
    for (const auto& c : std::vector<Case>{{targets, 100, 0, 100, 1},
                                           {targets, 75, 0, 50, 0},
                                           {targets, 150, 50, 150, 2},
                                           // A room without the variant keeps what is picked.
                                           {{}, 100, 150, 150, 0}}) {
        const auto pick = LobbyTableFilter::Resolve(c.targets, c.wanted, c.present);
        EXPECT_EQ(pick.target, c.target) << c.wanted;
        EXPECT_EQ(pick.index, c.index) << c.wanted;
    }
    EXPECT_EQ(LobbyTableFilter::TargetToStore(targets, 150), 100) << "the highest stores the next lower one";
    EXPECT_EQ(LobbyTableFilter::TargetToStore(targets, 100), 100);
    EXPECT_EQ(LobbyTableFilter::TargetToStore({150}, 150), 150) << "nothing lies below a single target";
}

TEST(LobbyTableFilterTest, ATableIsLockedWhenClosedOrAboveThePlayersLevel) {
    TableModel table;
    table.level = 10;
    // The table's own level is enough to enter: at level 10 a player of level 9 is kept out and
    // one of level 10 is not.
    EXPECT_TRUE(LobbyTableFilter::IsLocked(table, 9));
    EXPECT_FALSE(LobbyTableFilter::IsLocked(table, 10));
    // The lock mode outweighs the level, so even level 50 does not open the table.
    table.SetLockMode(LockMode::LOCKED);
    EXPECT_TRUE(LobbyTableFilter::IsLocked(table, 50));
}

} // namespace
} // namespace zuviva
