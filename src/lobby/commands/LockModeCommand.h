#pragma once

#include <string_view>
#include <vector>

#include "comms/dispatch/Command.h"
#include "comms/models/lobby/TableModel.h"

namespace zuviva {

/// The server's table locks ("LE"): one triple of lock mode, waiting players and threshold per table, for the
/// tables of the ordinary rooms in order. Tables past the last whole triple keep what they had.
class LockModeCommand final : public CommandBase {
public:
    static constexpr std::string_view CODE = "LE";
    static constexpr int TABLES_IDX = 0;
    static constexpr int LOCK_MODE_IDX = 0;
    static constexpr int WAITING_PLAYERS_IDX = 1;
    static constexpr int LOCK_THRESHOLD_IDX = 2;

    void Execute(const MMessage& message) override;

    /// Hands the triples to the tables of `rooms`, skipping the special room. Throws the codec's read errors.
    static void Apply(const MMessage& message, const std::vector<RoomPtr>& rooms);
};

} // namespace zuviva
