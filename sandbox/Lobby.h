#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "sandbox/wire/Message.h"

namespace sandbox {

/// One table of the sandbox's lobby, with the lock state that "LE" reports.
struct Table {
    int id = 0;
    /// Counted from 1, as the lobby's preselection names rooms.
    int room = 1;
    int variant = 0;
    int target = 0;
    int level = 1;
    std::int64_t bet = 0;
    int lockMode = 0;
    int waitingPlayers = 0;
    int lockThreshold = 0;
    int boardId = 1;
    int starsMultiplier = -1;
    int variantCode = 0;
};

/// The rooms and tables that the sandbox offers, the same for every player. Every room offers each variant at the
/// same targets, so that the lobby's target picker fits every room.
class Lobby {
public:
    static constexpr int Rooms = 4;
    static constexpr int TablesPerChoice = 4;
    static constexpr int Targets[] = {50, 100, 150};
    static constexpr int JokerCode = 1;

    Lobby();

    const std::vector<Table>& Tables() const { return _tables; }
    const Table* Find(int id) const;
    Table* Find(int id);
    /// Changes whenever the tables do, so that a client holding the current one is told "unchanged".
    int Revision() const { return _revision; }
    void Touch() { ++_revision; }

    /// The table record that the rooms and tables-data replies carry.
    static Item Record(const Table& table);
    /// "LE": one triple per table, in room order.
    Message LockMessage() const;

private:
    std::vector<Table> _tables;
    int _revision = 1;
};

} // namespace sandbox
