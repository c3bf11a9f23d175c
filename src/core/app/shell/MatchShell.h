#pragma once

#include "progression/EndGameData.h"
#include "progression/levels/LevelUpData.h"
#include "zuviva/match/controller/IMatchShell.h"

#include <functional>
#include <memory>

#include "engine/object/Object.h"

namespace engine {
class Node;
}

namespace zuviva {

class EndGamePopup;
class FindGamePopup;
class QuitGameplayPopup;
class TableModel;
class ZuvivaGameController;

/// The match's view of the app: the view root's scene switches, the app's popups and the player-facing services.
class MatchShell final : public engine::Object, public IMatchShell, public IRematchPopupSource {
public:
    /// The controller is set once it exists, since it is made with this shell.
    void SetController(std::weak_ptr<ZuvivaGameController> controller) { _controller = std::move(controller); }

    bool HasGame() const override;
    engine::Task<> UnloadGameplaySceneAsync(engine::CancellationToken token) override;
    engine::Task<> LoadGameplayScene(engine::CancellationToken token) override;
    engine::Task<> ShowGame(engine::CancellationToken token) override;
    engine::Task<> ShowLobby(bool isReturningFromGame) override;
    bool IsLobbyShown() const override;
    void StopLobbyTimers() override;
    bool IsRematchOn() const override;

    bool IsFindGamePopupActive() const override;
    engine::Task<bool> ShowFindGamePopup(GameTableData table, bool showCloseButton,
                                         std::function<void()> onRemoved) override;
    engine::Task<> OnGameFound(engine::CancellationToken token) override;
    void DestroyFindGamePopup() override;
    engine::Task<> ShowGenericMessage(std::string title, std::string description, std::string button) override;
    void ClearAllPopups() override;
    void CloseActivePopup() override;
    void ShowDisconnectPopup() override;

    engine::Task<> ShowQuitPopup(std::function<void()> onRemoved) override;
    bool HasQuitPopup() const override;
    void SetQuitAmount(std::int64_t amount) override;
    void CloseQuitPopup() override;

    void HandleInsufficientBalance(int bet, bool fromTable) override;
    void StartGameplayMusic() override;
    void PlayLightHaptic() override;
    engine::Task<> RequestEndGameEvent(int bet, int tableId) override;
    void StartCoinsBoostTimer() override;
    void ReportEndGame(std::vector<std::pair<std::string, std::string>> properties) override;

    /// The end-game popup while the queue holds it, for the rematch messages.
    std::shared_ptr<IRematchPopup> ActiveEndGamePopup() override;

    /// The match's results: the end-game popup over the match (kept under the disconnect popup while the connection
    /// is down), its chain of clips, the level-up when there is one, then its buttons.
    engine::Task<> ShowEndGamePopupFlow(std::shared_ptr<EndGameData> data, PlayerViewData before);
    /// The level-up popup over the results, until it closes.
    static engine::Task<> ShowLevelUpPopup(LevelUpData data, PlayerViewData before);

    /// What a table of the lobby gives the match to look for.
    static GameTableData TableDataOf(const TableModel& table);

private:
    /// Runs the find-game popup's removal hook once, whoever takes the popup away.
    void ForgetFindGamePopup();

    engine::Ref<EndGamePopup> EndGamePopupOnScreen() const;
    void StartNewGame();

    std::weak_ptr<ZuvivaGameController> _controller;
    engine::Ref<FindGamePopup> _findGamePopup;
    std::function<void()> _onFindGameRemoved;
    engine::Ref<QuitGameplayPopup> _quitPopup;
    std::function<void()> _onQuitRemoved;
};

} // namespace zuviva
