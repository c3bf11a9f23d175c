/*
 * Copies a match's live stars state into a separate display copy when a turn or a round's end flow
 * finishes. Apart from that, the first rooms data sets a flag on the player model; the closing of
 * a level-up popup later reads that flag, may show the stars popup and then clears it. The flag is
 * the only link between those two handlers.
 */
#include "progression/stars/StarsController.h"

#include "comms/models/game/GameModel.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/player/PlayerModel.h"
#include "progression/levels/LevelUpController.h"
#include "progression/levels/TablesUnlockModel.h"
#include "progression/stars/StarsModel.h"
#include "zuviva/match/controller/ZuvivaGameController.h"

#include <algorithm>

namespace zuviva {

namespace {

constexpr int NO_STARS = -1;

} // namespace

StarsController::StarsController(std::shared_ptr<PlayerModel> player, std::shared_ptr<LobbyModel> lobby,
                                 std::shared_ptr<TablesUnlockModel> tablesUnlock, Hooks hooks)
    : _player(std::move(player)),
      _lobby(std::move(lobby)),
      _tablesUnlock(std::move(tablesUnlock)),
      _hooks(std::move(hooks)) {}

void StarsController::Initialize(LevelUpController& levelUp) {
    levelUp.OnLevelUpPopupClosed.Subscribe(*this, [this] { CheckTablesDataAndShowStarsUnlockedPopup(); });
    _roomsSubscription = _lobby->OnRoomsDataChanged.Subscribe(
        *this, [this] { CheckTablesAndSetShouldShowStarsUnlockedPopupInSessionFlag(); });
}

void StarsController::FollowMatch(ZuvivaGameController& game) {
    // The handler keeps a Ref to the match and tests it on each call, so an event that comes once
    // the match is gone changes nothing.
    const auto follow = [this, match = engine::Ref<ZuvivaGameController>::From(game)] {
        if (match)
            UpdateVisualStarsData(match->Game());
    };
    game.OnEndRoundFlowEnded.Subscribe(*this, follow);
    game.OnTurnEnd.Subscribe(*this, follow);
}

void StarsController::UpdateVisualStarsData(GameModel& game) {
    if (!game.StarsSettings)
        return;
    // Made on the first update and refilled in place after that, so whoever holds the pointer sees
    // the later values.
    if (!game.VisualStarsData)
        game.VisualStarsData = std::make_shared<StarsBarData>();
    const auto& data = game.StarsSettings->StarsData;
    game.VisualStarsData->CurrentMultiplier = data.CurrentMultiplier;
    game.VisualStarsData->PointGap = data.PointGap;
    game.VisualStarsData->IsLeadingInPoints = data.IsPlayerLeading(_player->user_id());
    if (_hooks.checkAndUpdateMultiplier)
        _hooks.checkAndUpdateMultiplier();
}

void StarsController::CheckTablesDataAndShowStarsUnlockedPopup() {
    if (!_tablesUnlock->HasNewlyUnlockedTables() ||
        !DoesListHaveAtLeastOneStarsTables(_tablesUnlock->NewlyUnlockedTables) ||
        !_player->ShouldShowStarsUnlockedPopupInSession())
        return;
    if (_hooks.showStarsUnlockedPopup)
        _hooks.showStarsUnlockedPopup();
    // Without this, the next level-up popup to close could bring the stars popup up again.
    _player->SetShouldShowStarsUnlockedPopupInSession(false);
}

void StarsController::CheckTablesAndSetShouldShowStarsUnlockedPopupInSessionFlag() {
    // This returns before the unsubscribe below, so an event without rooms leaves the handler
    // waiting for the next one.
    if (!_lobby->Rooms())
        return;
    const bool holdsStarsTable = std::ranges::any_of(*_lobby->Rooms(), [](const RoomPtr& room) {
        std::vector<TablePtr> unlocked;
        std::ranges::copy_if(room->tables, std::back_inserter(unlocked),
                             [](const TablePtr& table) { return table && table->unLocked; });
        return DoesListHaveAtLeastOneStarsTables(unlocked);
    });
    _player->SetShouldShowStarsUnlockedPopupInSession(!holdsStarsTable);
    // Only the first rooms data counts: a stars table unlocked later would show up in the rooms
    // and turn the flag off before the popup could use it.
    _lobby->OnRoomsDataChanged.Unsubscribe(std::exchange(_roomsSubscription, 0));
}

bool StarsController::DoesListHaveAtLeastOneStarsTables(const std::vector<std::shared_ptr<TableModel>>& tables) {
    // Null entries are skipped, and an empty list gives false. Multipliers -1 and -1 give false,
    // -1 and 2 give true.
    return std::ranges::any_of(tables,
                               [](const TablePtr& table) { return table && table->starsMultiplier != NO_STARS; });
}

} // namespace zuviva
