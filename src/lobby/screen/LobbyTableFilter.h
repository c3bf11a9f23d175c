#pragma once

#include <cstddef>
#include <vector>

#include "comms/models/lobby/TableModel.h"

namespace zuviva {

/// Which of a room's tables the lobby shows for the picked variant and target, and which target it remembers.
namespace LobbyTableFilter {

/// The distinct target points of the room's tables of `variant`, lowest first; none for a missing room.
std::vector<int> DistinctTargets(const RoomPtr& room, ZuvivaGameVariant variant);

/// The room's tables of `variant` and `target` in the room's order.
std::vector<TablePtr> Matching(const RoomPtr& room, ZuvivaGameVariant variant, int target);

/// The target to filter on and its position among `targets`: `wanted` when offered, else the lowest. Nothing is
/// offered when `targets` is empty: the present target then stays, at position 0.
struct Pick {
    int target = 0;
    std::size_t index = 0;
};
Pick Resolve(const std::vector<int>& targets, int wanted, int present);

/// The target to store when the player picks `target`: the next lower one when it is the highest of `targets`, so
/// that a return to the lobby does not start on the dearest choice; itself when nothing lies below it.
int TargetToStore(const std::vector<int>& targets, int target);

/// Whether a player of `playerLevel` sits out: the table is closed, or needs a higher level.
bool IsLocked(const TableModel& table, int playerLevel);

} // namespace LobbyTableFilter
} // namespace zuviva
