/*
 * Decodes lock messages from text and applies them to three rooms, the middle one being the
 * special room. Each case compares the modes, the waiting numbers and the count of change events
 * afterwards.
 */
#include "lobby/commands/LockModeCommand.h"

#include <gmock/gmock.h>

#include "comms/codec/Decoder.h"
#include "comms/codec/MessageReadExtensions.h"
#include "comms/models/lobby/LobbyModel.h"

namespace zuviva {
namespace {

// Tables keep the order of the ids given, and that order decides which triple reaches which table.
RoomPtr Room(int id, std::initializer_list<int> tableIds) {
    auto room = std::make_shared<RoomModel>();
    room->id = id;
    for (int tableId : tableIds) {
        auto table = std::make_shared<TableModel>();
        table->id = tableId;
        room->tables.push_back(table);
    }
    return room;
}

struct Locks {
    // The text to decode, then the mode and waiting number expected for tables 1, 2 and 3, then
    // how many change events are raised.
    std::string wire;
    std::vector<int> modes;
    std::vector<int> waiting;
    int changed;
};

TEST(LockModeCommandTest, TriplesGoToTheOrdinaryTablesInOrderAndAnIncompleteOneChangesNothing) {
    // Values are read as one run whatever their grouping: {1,3},{5,2,4,6} is 1,3,5 and 2,4,6, so
    // table 1 gets mode 1 with 3 waiting. A leftover value is dropped, and so is a fourth triple
    // when there are three tables. A table whose mode stays 0 still raises its event when its
    // waiting number changes.
    const std::vector<Locks> cases = {
        {"LE{{{1,3,5},{2,4,6}}}", {1, 2, 0}, {3, 4, 0}, 2},
        {"LE{{{1,3,5,2}}}", {1, 0, 0}, {3, 0, 0}, 1},
        {"LE{{{1,3},{5,2,4,6}}}", {1, 2, 0}, {3, 4, 0}, 2},
        {"LE{{{0,1,1},{0,2,2},{1,3,3},{2,4,4}}}", {0, 0, 1}, {1, 2, 3}, 3},
        {"LE{{}}", {0, 0, 0}, {0, 0, 0}, 0},
    };
    for (const auto& [wire, modes, waiting, changed] : cases) {
        // The special room holds table 9, which no triple reaches.
        const std::vector<RoomPtr> rooms = {Room(0, {1}), Room(LobbyModel::SPECIAL_ROOM_ID, {9}), Room(0, {2, 3})};
        int raised = 0;
        for (const auto& room : rooms)
            for (const auto& table : room->tables)
                table->onLockModeChanged.Subscribe(table, [&] { ++raised; });
        LockModeCommand::Apply(Decoder().DecodeText(wire), rooms);
        std::vector<int> gotModes, gotWaiting;
        for (const auto& room : {rooms[0], rooms[2]})
            for (const auto& table : room->tables) {
                gotModes.push_back(static_cast<int>(table->lockMode()));
                gotWaiting.push_back(table->numWaitingLock);
            }
        EXPECT_EQ(gotModes, modes) << wire;
        EXPECT_EQ(gotWaiting, waiting) << wire;
        EXPECT_EQ(rooms[1]->tables[0]->lockMode(), LockMode::OPEN) << wire;
        EXPECT_EQ(raised, changed) << wire;
    }
    // A value that is not a number throws, unlike a triple that is merely too short.
    EXPECT_THROW(LockModeCommand::Apply(Decoder().DecodeText("LE{{{1,x,5}}}"), {Room(0, {1})}), MessageReadError);
}

} // namespace
} // namespace zuviva
