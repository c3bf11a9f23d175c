#pragma once

#include "zuviva/match/model/rules/GameVariant.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

namespace zuviva {

/// What the match needs of the app around it: the gameplay scene, the lobby, the popup queue and the services that
/// speak to the player. The view root and the popup manager implement it.
class IMatchShell {
public:
    virtual ~IMatchShell() = default;

    virtual bool HasGame() const = 0;
    virtual engine::Task<> UnloadGameplaySceneAsync(engine::CancellationToken token) = 0;
    virtual engine::Task<> LoadGameplayScene(engine::CancellationToken token) = 0;
    virtual engine::Task<> ShowGame(engine::CancellationToken token) = 0;
    virtual engine::Task<> ShowLobby(bool isReturningFromGame) = 0;
    virtual bool IsLobbyShown() const = 0;
    virtual void StopLobbyTimers() = 0;
    virtual bool IsRematchOn() const = 0;

    /// Whether the find-game popup is shown or waits in the queue.
    virtual bool IsFindGamePopupActive() const = 0;
    /// Shows the find-game popup, which asks for a game unless the player cancels first, and gives whether one was
    /// found. `onRemoved` runs when the popup goes, however it goes.
    virtual engine::Task<bool> ShowFindGamePopup(GameTableData table, bool showCloseButton,
                                                 std::function<void()> onRemoved) = 0;
    virtual engine::Task<> OnGameFound(engine::CancellationToken token) = 0;
    /// Tolerates a popup that is already gone.
    virtual void DestroyFindGamePopup() = 0;
    /// Puts the message up before it returns; the task completes when the message closes.
    virtual engine::Task<> ShowGenericMessage(std::string title, std::string description, std::string button) = 0;
    virtual void ClearAllPopups() = 0;
    virtual void CloseActivePopup() = 0;
    virtual void ShowDisconnectPopup() = 0;

    /// The quit popup shows a loader until `SetQuitAmount`; `onRemoved` runs when it goes.
    virtual engine::Task<> ShowQuitPopup(std::function<void()> onRemoved) = 0;
    virtual bool HasQuitPopup() const = 0;
    virtual void SetQuitAmount(std::int64_t amount) = 0;
    virtual void CloseQuitPopup() = 0;

    /// The insufficient-balance offer of in-app messaging: its event, else the sale banner, else the cashier.
    virtual void HandleInsufficientBalance(int bet, bool fromTable) = 0;
    virtual void StartGameplayMusic() = 0;
    virtual void PlayLightHaptic() = 0;
    /// Asks in-app messaging for the end-of-match messages of a match at this bet and table.
    virtual engine::Task<> RequestEndGameEvent(int bet, int tableId) = 0;
    /// The end-of-match coins boost counts from now, by the zone the messages gave it.
    virtual void StartCoinsBoostTimer() = 0;
    /// The match is over and its end-game flow has played out: reports "End game" with these properties.
    virtual void ReportEndGame(std::vector<std::pair<std::string, std::string>> properties) = 0;
};

/// The end-game popup as the rematch messages drive it.
class IRematchPopup {
public:
    virtual ~IRematchPopup() = default;

    virtual void ShowBubble(std::string textKey) = 0;
    virtual void ShowAcceptButton() = 0;
    virtual void SetRematchGame(bool isRematch) = 0;
    virtual void PlayRematchAnimation() = 0;
    virtual void SetPlayerInitiatedRematch(bool isPlayers) = 0;
    virtual void EnableButtons(bool lobby, bool newGame, bool rematch) = 0;
};

/// Finds the end-game popup when it is the active one.
class IRematchPopupSource {
public:
    virtual ~IRematchPopupSource() = default;
    virtual std::shared_ptr<IRematchPopup> ActiveEndGamePopup() = 0;
};

} // namespace zuviva
