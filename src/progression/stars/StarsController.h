#pragma once

#include "engine/async/Event.h"
#include "engine/object/Object.h"

#include <functional>
#include <memory>
#include <vector>

namespace zuviva {

class LevelUpController;
class LobbyModel;
class PlayerModel;
class TablesUnlockModel;
class TableModel;
class ZuvivaGameController;
struct GameModel;

/// Keeps the stars copy that the game screen shows one step behind the server's, so the star changes only once the
/// move or round that changed it has been shown, and decides when the stars-unlocked popup comes up.
class StarsController : public engine::Object {
public:
    struct Hooks {
        /// The info bar redraws its multiplier star and an open tooltip.
        std::function<void()> checkAndUpdateMultiplier;
        std::function<void()> showStarsUnlockedPopup;
    };

    StarsController(std::shared_ptr<PlayerModel> player, std::shared_ptr<LobbyModel> lobby,
                    std::shared_ptr<TablesUnlockModel> tablesUnlock, Hooks hooks);

    /// The match controller calls `UpdateVisualStarsData` at each turn's end and each round flow's end.
    void Initialize(LevelUpController& levelUp);
    /// The shown copy follows the match: after each turn's move and each round's end flow.
    void FollowMatch(ZuvivaGameController& game);

    void UpdateVisualStarsData(GameModel& game);
    void CheckTablesDataAndShowStarsUnlockedPopup();
    void CheckTablesAndSetShouldShowStarsUnlockedPopupInSessionFlag();
    static bool DoesListHaveAtLeastOneStarsTables(const std::vector<std::shared_ptr<TableModel>>& tables);

private:
    std::shared_ptr<PlayerModel> _player;
    std::shared_ptr<LobbyModel> _lobby;
    std::shared_ptr<TablesUnlockModel> _tablesUnlock;
    Hooks _hooks;
    engine::SubscriptionId _roomsSubscription = 0;
};

} // namespace zuviva
