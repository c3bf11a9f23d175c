/*
 * Keeps the list of freshly unlocked tables, with lookup and removal by id. Both act on the first
 * match; an unknown id gives null or removes nothing.
 */
#include "progression/levels/TablesUnlockModel.h"

#include <algorithm>

namespace zuviva {

namespace {

auto HasId(int tableId) {
    return [tableId](const TablePtr& table) { return table && table->id == tableId; };
}

} // namespace

TablePtr TablesUnlockModel::GetNewlyUnlockedTableModelById(int tableId) const {
    const auto table = std::ranges::find_if(NewlyUnlockedTables, HasId(tableId));
    return table == NewlyUnlockedTables.end() ? nullptr : *table;
}

void TablesUnlockModel::RemoveTableFromNewlyUnlockedTables(int tableId) {
    if (const auto table = std::ranges::find_if(NewlyUnlockedTables, HasId(tableId));
        table != NewlyUnlockedTables.end())
        NewlyUnlockedTables.erase(table);
}

void TablesUnlockModel::AddToNewlyUnlockedTablesList(const TablePtr& table) {
    // The flag sits on the shared table object, so its other holders see it at once. The table
    // must not be null.
    table->unLocked = true;
    NewlyUnlockedTables.push_back(table);
}

} // namespace zuviva
