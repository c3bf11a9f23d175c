#pragma once

#include "lobby/screen/LobbyVisualSettings.h"
#include <functional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "lobby/screen/LobbyTableView.h"

namespace engine::ui {
class Canvas;
}

namespace zuviva {

/// The lobby's fixed row of table cards: fills them with the selected room's tables of the picked variant and
/// target, turns them over in a stagger when the filter changes, and hands a pressed table to the find-game flow.
class ZuvivaRoomsView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<ZuvivaRoomsView>& description);

    engine::Task<> RefreshTablesAsync(ZuvivaGameVariant variant, int target, LobbyTableAnimationType animationType);
    void OnTableClicked(const TablePtr& table);
    void LockInput(bool isLocked);

    /// The celebration after a level-up: the lobby darkens, the shown tables among `newlyUnlockedTableIds` stay lit
    /// above it and play their unlock clips, and one tap anywhere ends it.
    engine::Task<> PlayTablesUnlocked(std::vector<int> newlyUnlockedTableIds);
    engine::Task<> PlayUnlockAnimationForTables(std::vector<engine::Ref<LobbyTableView>> tablesToUnlock);
    void EnableAndInitializeLobbyDarkening(const std::vector<engine::Ref<LobbyTableView>>& tablesToUnlock);
    void DisableLobbyDarkening();
    bool IsLobbyDarkened() const { return static_cast<bool>(_lobbyDarkening); }

    /// The listed table of an id that waits for its unlock, none when it is not listed; the unlock flow sets it.
    static inline std::function<TablePtr(int tableId)> newlyUnlockedTableById;

    /// The card views in display order: the children of the row that carry one.
    std::vector<engine::Ref<LobbyTableView>> Tables();

private:
    engine::Ref<engine::Node> _tablesRow;
    std::string _lobbyTableVisualSettings = LobbyVisualSettings::kTemplate;
    std::vector<engine::Ref<LobbyTableView>> _tables;
    int _pendingRefreshes = 0;
    std::string _darkeningTemplate = "lobby/lobby_darkening";
    engine::Ref<engine::Node> _lobbyDarkening;
    std::vector<engine::Ref<engine::ui::Canvas>> _tablesCanvasList;
};

} // namespace zuviva
