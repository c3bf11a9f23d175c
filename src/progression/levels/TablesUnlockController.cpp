/*
 * Collects the tables a level-up opens and later walks the lobby through showing them. The shared
 * model links the steps: the level-up handler adds tables to its list, the room step reads the
 * list to choose a room, and the celebration reads it and then empties it. Each hook is optional,
 * and a missing one just skips its step.
 */
#include "progression/levels/TablesUnlockController.h"

#include "comms/models/lobby/LobbyModel.h"
#include "core/log/AppLog.h"
#include "engine/async/ScopeGuard.h"
#include "progression/levels/LevelUpController.h"
#include "progression/levels/TablesUnlockModel.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace zuviva {

TablesUnlockController::TablesUnlockController(std::shared_ptr<LobbyModel> lobby,
                                               std::shared_ptr<TablesUnlockModel> model, Hooks hooks)
    : _lobby(std::move(lobby)), _model(std::move(model)), _hooks(std::move(hooks)) {}

void TablesUnlockController::Initialize(LevelUpController& levelUp) {
    levelUp.OnLevelUp.Subscribe(*this, [this](const LevelUpData& data) { CheckForNewTablesUnlockedOnLevelUp(data); });
}

void TablesUnlockController::CheckForNewTablesUnlockedOnLevelUp(const LevelUpData& levelUpData) {
    // Without a room list there is nothing to compare, and this level-up records no tables.
    if (!_lobby->Rooms())
        return;
    // Tables are compared with the new level alone, so a jump from 4 to 7 also picks up tables at
    // 5 and 6. Those already flagged unlocked are passed over, which keeps a table from being
    // listed twice.
    for (const auto& room : *_lobby->Rooms())
        for (const auto& table : room->tables)
            if (table && !table->unLocked && levelUpData.NewLevel >= table->level)
                _model->AddToNewlyUnlockedTablesList(table);
}

void TablesUnlockController::TryShowLobbyRoomForTablesUnlock() {
    if (!_model->HasNewlyUnlockedTables())
        return;
    // The minimum needs a non-empty list, which the test above ensures. With new tables in rooms 3
    // and 2, the lowest is 2 and position 1 is loaded; the clamp keeps a room index of 0 from
    // giving -1.
    const auto lowest = std::ranges::min(_model->NewlyUnlockedTables, {}, &TableModel::roomIndex)->roomIndex;
    // The server counts rooms from 1.
    const int position = std::max(lowest - 1, 0);
    if (_hooks.loadRoom)
        _hooks.loadRoom(position);
    AppLog::Report(fmt::format("[TablesUnlocked] showing room: {}", position));
}

// The list is examined only after both waits, so tables unlocked in the meantime are celebrated
// too.
engine::Task<> TablesUnlockController::StartTablesUnlockedSequenceOnLobbyInAnimationFinished() {
    if (_hooks.waitForLobbyQueueEmpty)
        co_await _hooks.waitForLobbyQueueEmpty();
    if (_hooks.waitForPopupQueueEmpty)
        co_await _hooks.waitForPopupQueueEmpty();
    co_await HandleTableUnlockedFlow();
}

engine::Task<> TablesUnlockController::HandleTableUnlockedFlow() {
    if (!_model->HasNewlyUnlockedTables())
        co_return;
    if (_model->IsTableUnlockedFlowPlaying) {
        AppLog::Report("[Lobby][TablesUnlocked]Skipping tables unlocked flow because it is already playing.");
        co_return;
    }
    // Set before the first wait, so a second call made during the animation sees it and leaves.
    _model->IsTableUnlockedFlowPlaying = true;
    // Also when the animation fails: otherwise no later unlock would ever be celebrated.
    engine::ScopeGuard notPlaying([model = _model] { model->IsTableUnlockedFlowPlaying = false; });
    // Copied up front, so the animation and the report use the same ids even if the list changes
    // meanwhile.
    std::vector<int> ids;
    for (const auto& table : _model->NewlyUnlockedTables)
        ids.push_back(table->id);
    if (_hooks.playTablesUnlockedAnimation)
        co_await _hooks.playTablesUnlockedAnimation(ids);
    AppLog::Report(fmt::format("[Lobby][TablesUnlocked] number of unlocked tables: {}, unlocked tables: {}", ids.size(),
                               fmt::join(ids, ", ")));
    // Cleared after the animation, so lookups by id still work while it plays. If the animation
    // throws, this is not reached and the tables stay listed for a later attempt.
    _model->NewlyUnlockedTables.clear();
}

} // namespace zuviva
