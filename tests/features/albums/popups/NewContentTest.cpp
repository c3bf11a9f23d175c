/*
 * Builds a small lobby, points a level-up at one of its tables by room and table index, and checks
 * which table ends up marked as unlocked. The outcomes differ: an open table is marked, a waiting
 * one is passed over silently, and a locked or missing one throws with a message naming the cause.
 */
#include "features/albums/popups/NewContent.h"

#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/lobby/TableModel.h"
#include "comms/models/records/SmallModels.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace zuviva {
namespace {

/// A lobby of two rooms; the second holds an open, a waiting-open and a locked table.
std::unique_ptr<LobbyModel> TwoRooms() {
    // A table counts as waiting here through numWaitingLock of -1 while its lock mode is still
    // OPEN, so the mode alone does not decide the mark.
    auto table = [](LockMode mode, int numWaitingLock) {
        auto made = std::make_shared<TableModel>();
        made->SetLockMode(mode);
        made->numWaitingLock = numWaitingLock;
        return made;
    };
    auto first = std::make_shared<RoomModel>();
    first->tables = {table(LockMode::OPEN, 0)};
    auto second = std::make_shared<RoomModel>();
    second->tables = {table(LockMode::OPEN, 0), table(LockMode::OPEN, -1), table(LockMode::LOCKED, 0)};
    auto lobby = std::make_unique<LobbyModel>();
    lobby->SetRooms(std::vector<RoomPtr>{first, second});
    return lobby;
}

TEST(NewContentTest, AnUnlockedTableIsMarkedOnlyWhenItIsOpenAndNotWaiting) {
    struct Case {
        int room, table;
        bool marked;
    };
    // Both indices count from zero: 1/0 is the second room's open table and 1/1 its waiting one.
    for (const Case& c : {Case{1, 0, true}, Case{1, 1, false}, Case{0, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.room) + "/" + std::to_string(c.table));
        // Each case gets a fresh lobby, so a mark left by an earlier case cannot satisfy a later
        // one.
        const auto lobby = TwoRooms();
        LevelUpModel levelUp{
            .unlockedContentType = "CH", .unlockedContentIndex = c.room, .unlockedContentCurrentTableIndex = c.table};
        MarkUnlockedTable(*lobby, levelUp);
        EXPECT_EQ((*lobby->Rooms())[c.room]->tables[c.table]->unLocked, c.marked);
    }
}

TEST(NewContentTest, ALockedOrMissingTableIsRefusedAndMarksNothing) {
    struct Case {
        int room, table;
        std::string error;
    };
    // The last case asks for table 1, which exists in the second room but not in the first, so the
    // bound must come from the chosen room.
    for (const Case& c :
         {Case{1, 2, "skipping NewContent : tableModel.lockMode == 1"},
          Case{2, 0, "skipping NewContent : no room at 2"}, Case{-1, 0, "skipping NewContent : no room at -1"},
          Case{0, 1, "skipping NewContent : no table at 1 in room 0"}}) {
        SCOPED_TRACE(c.error);
        const auto lobby = TwoRooms();
        LevelUpModel levelUp{
            .unlockedContentType = "R", .unlockedContentIndex = c.room, .unlockedContentCurrentTableIndex = c.table};
        try {
            MarkUnlockedTable(*lobby, levelUp);
            // Records a failure without leaving the test, so the marks below are still checked.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), c.error);
        }
        // Looks at both rooms, since a wrong index could mark a table other than the one asked
        // for.
        for (const auto& room : *lobby->Rooms())
            for (const auto& table : room->tables)
                EXPECT_FALSE(table->unLocked);
    }
}

} // namespace
} // namespace zuviva
