/*
 * Applies the server's lock numbers to the tables already held in the lobby model. The values
 * carry no table ids, so they are matched purely by position, and the order of rooms and tables
 * must agree with the server's.
 */
#include "lobby/commands/LockModeCommand.h"

#include "comms/codec/MessageReadExtensions.h"
#include "comms/commands/ConnectionCommands.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/models/lobby/LobbyModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"

namespace zuviva {

namespace MR = MessageReadExtensions;

void LockModeCommand::Apply(const MMessage& message, const std::vector<RoomPtr>& rooms) {
    // Flattened in order: the server may group the triples in blocks of any size.
    std::vector<int> values;
    // Blocks (1, 4, 10) and (0, 2, 5) give the same list as six single values. All reading happens
    // here, before any table changes, so a read error leaves every table as it was.
    for (const ParamPtr& item : MR::GetComp(message.Params(), TABLES_IDX).Params()) {
        if (const auto* block = dynamic_cast<const CompositeParam*>(item.get())) {
            const auto numbers = MR::ToIntList(*block);
            values.insert(values.end(), numbers.begin(), numbers.end());
        } else if (!item->Value().empty()) {
            values.push_back(ParseInt(item->Value()));
        }
    }
    std::size_t first = 0;
    for (const RoomPtr& room : rooms) {
        // A skipped room uses up no triple; the next ordinary room continues at the same position.
        if (!room || room->id == LobbyModel::SPECIAL_ROOM_ID)
            continue;
        for (const TablePtr& table : room->tables) {
            // Tests the triple's highest offset. With seven values, the tables at 0 and 3 are set,
            // and at 6 the test 8 >= 7 ends the whole pass, later rooms included.
            if (first + LOCK_THRESHOLD_IDX >= values.size())
                return;
            table->numWaitingLock = values[first + WAITING_PLAYERS_IDX];
            table->lockThreshold = values[first + LOCK_THRESHOLD_IDX];
            table->SetLockMode(static_cast<LockMode>(values[first + LOCK_MODE_IDX]));
            first += 3;
        }
    }
}

void LockModeCommand::Execute(const MMessage& message) {
    CommandLock lock(dynamic_cast<BgCommander&>(Manager()));
    const auto& rooms = Bg::M().lobby->Rooms();
    // Without rooms there are no tables to match the values against, so the message is dropped.
    if (!rooms)
        return;
    try {
        Apply(message, *rooms);
    } catch (const MessageReadError& error) {
        Bg::ReportError(std::string("The table locks cannot be read: ") + error.what());
    }
}

} // namespace zuviva
