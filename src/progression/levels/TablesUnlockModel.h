#pragma once

#include "comms/models/lobby/TableModel.h"

#include <vector>

namespace zuviva {

/// The tables that level-ups unlocked and the lobby has not celebrated yet, in unlock order. It holds the lobby's own
/// table objects, which a rooms reply replaces: look tables up by id, never by identity.
class TablesUnlockModel {
public:
    bool HasNewlyUnlockedTables() const { return !NewlyUnlockedTables.empty(); }
    TablePtr GetNewlyUnlockedTableModelById(int tableId) const;
    void RemoveTableFromNewlyUnlockedTables(int tableId);
    /// Flags the table unlocked and lists it.
    void AddToNewlyUnlockedTablesList(const TablePtr& table);

    std::vector<TablePtr> NewlyUnlockedTables;
    bool IsTableUnlockedFlowPlaying = false;
};

} // namespace zuviva
