#pragma once

#include "engine/async/Task.h"
#include "engine/object/Object.h"
#include "progression/levels/LevelUpData.h"

#include <functional>
#include <memory>
#include <vector>

namespace zuviva {

class LevelUpController;
class LobbyModel;
class TablesUnlockModel;

/// Records the tables that each level-up unlocks and, when the lobby next comes up, opens their room and has the
/// lobby celebrate them once its own popups are done.
class TablesUnlockController : public engine::Object {
public:
    /// What the lobby screen and the queues offer this flow.
    struct Hooks {
        std::function<void(int roomIndex)> loadRoom;
        std::function<engine::Task<>(std::vector<int> tableIds)> playTablesUnlockedAnimation;
        std::function<engine::Task<>()> waitForLobbyQueueEmpty;
        std::function<engine::Task<>()> waitForPopupQueueEmpty;
    };

    TablesUnlockController(std::shared_ptr<LobbyModel> lobby, std::shared_ptr<TablesUnlockModel> model, Hooks hooks);

    void Initialize(LevelUpController& levelUp);
    void CheckForNewTablesUnlockedOnLevelUp(const LevelUpData& levelUpData);
    /// Before the lobby's in-animation, when the lobby is not shown yet.
    void TryShowLobbyRoomForTablesUnlock();
    /// Once the lobby has come up and its popups have run.
    engine::Task<> StartTablesUnlockedSequenceOnLobbyInAnimationFinished();
    engine::Task<> HandleTableUnlockedFlow();

private:
    std::shared_ptr<LobbyModel> _lobby;
    std::shared_ptr<TablesUnlockModel> _model;
    Hooks _hooks;
};

} // namespace zuviva
