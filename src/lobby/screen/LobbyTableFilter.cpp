/*
 * Stateless helpers that choose tables and targets from a room's list and decide whether a player
 * may sit down. Null rooms and null tables are passed over.
 */
#include "lobby/screen/LobbyTableFilter.h"

#include <algorithm>

namespace zuviva::LobbyTableFilter {

std::vector<int> DistinctTargets(const RoomPtr& room, ZuvivaGameVariant variant) {
    std::vector<int> targets;
    if (!room)
        return targets;
    for (const TablePtr& table : room->tables)
        if (table && table->variant == variant)
            targets.push_back(table->targetPoints);
    // `unique` drops only neighbouring repeats, so the sort must come first: 200, 100, 200 becomes
    // 100, 200.
    std::ranges::sort(targets);
    const auto [first, last] = std::ranges::unique(targets);
    targets.erase(first, last);
    return targets;
}

std::vector<TablePtr> Matching(const RoomPtr& room, ZuvivaGameVariant variant, int target) {
    std::vector<TablePtr> tables;
    if (!room)
        return tables;
    for (const TablePtr& table : room->tables)
        if (table && table->variant == variant && table->targetPoints == target)
            tables.push_back(table);
    return tables;
}

// With targets 100 and 200, a wanted 150 gives 100 at position 0, and a wanted 200 gives itself at
// position 1.
Pick Resolve(const std::vector<int>& targets, int wanted, int present) {
    if (targets.empty())
        return {present, 0};
    const auto found = std::ranges::find(targets, wanted);
    if (found == targets.end())
        return {targets.front(), 0};
    return {wanted, static_cast<std::size_t>(found - targets.begin())};
}

// Expects ascending targets. Of 100, 200, 300, only 300 changes, to 200; a target not in the list
// is returned as it is.
int TargetToStore(const std::vector<int>& targets, int target) {
    const auto found = std::ranges::find(targets, target);
    if (found == targets.end() || found + 1 != targets.end() || found == targets.begin())
        return target;
    return *(found - 1);
}

// A level equal to the table's is enough.
bool IsLocked(const TableModel& table, int playerLevel) {
    return table.lockMode() == LockMode::LOCKED || playerLevel < table.level;
}

} // namespace zuviva::LobbyTableFilter
