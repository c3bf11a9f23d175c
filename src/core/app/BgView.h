#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/events/Callback.h"
#include "comms/models/records/SmallModels.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/object/Object.h"
#include "engine/time/Clock.h"

namespace engine {
class Node;
class SceneLoad;
} // namespace engine

namespace zuviva {

class BgCommandQueue;
struct Cameras;
class IBalanceView;
class IZuvivaGameScreen;
class LoadingScreenView;
class Preloader;
class UserInterfaceSettings;
enum class GoodType;

/// The view root, `Bg::V()`: the canvases and popup layers of the scene "UI", the loading screen, the lobby and the
/// match screen, and the switches between the two screens.
class BgView final : public engine::Object {
public:
    static constexpr std::string_view LOBBY_TEMPLATE = "Assets/Zuviva/Prefabs/Lobby/LobbyView.prefab";
    static constexpr std::string_view GAMEPLAY_SCENE = "Gameplay";
    static constexpr int DEFAULT_BOARD_ID = 1;
    static constexpr engine::Seconds REMATCH_ANIMATION_WAIT{5};

    /// Loads the texts and checks the lobby template. A failure of either fails the task.
    engine::Task<> Init();

    /// True while the match screen exists and is on screen.
    bool HasGame() const;
    bool IsLobbyDisplayed() const;
    void DestroyLobby();

    /// Loads the gameplay scene, held back from showing, for the selected table's board look.
    engine::Task<> LoadGameplayScene(engine::CancellationToken token);
    /// Shows the loaded gameplay scene and takes the lobby and every popup off the screen.
    engine::Task<> ShowGame(engine::CancellationToken token);
    engine::Task<> UnloadGameplaySceneAsync(engine::CancellationToken token);
    /// Leaves a shown match, makes or re-shows the lobby and takes the loading screen away.
    engine::Task<> ShowLobby(bool isReturningFromGame);

    /// Popups of the lower layer fit the screen's height on screens wider than 1.79 to 1, else its width.
    void OnStageResize();

    /// The board look to use for a table's board id among `count` looks; a bad id is reported and gives the first.
    static int ResolveBoardId(std::optional<int> boardId, int count);
    /// How many board looks the match screen ships; the game sets it as it registers its screen.
    static inline int boardLookCount = 1;
    /// The board look of the selected table, which a table the lobby lacks is asked of the server for.
    engine::Task<> LoadGameplayAssets();

    /// A blocking overlay with a spinner over everything, its backdrop at `alpha`.
    void ShowPreloader(float alpha);
    /// The light loading overlay, made under the overlay canvas on first use; none before that canvas exists.
    std::shared_ptr<Preloader> preloader();
    void HidePreloader();
    void RemoveSplash();

    /// The screen's cameras, each filled while its camera is on.
    Cameras& GetCameras();

    /// The coin and gem counters on screen, in the order they were enabled; each adds itself while it is enabled.
    const std::vector<engine::Ref<IBalanceView>>& BalanceViews() const { return _balanceViews; }
    void AddBalanceView(const engine::Ref<IBalanceView>& view);
    void RemoveBalanceView(const IBalanceView& view);

    /// Counts every coin counter to `newBalance` (with the coins-added sound and haptic when it rises) and keeps it
    /// as the displayed balance. A counter never shows more than the player owns: above that the views stay.
    engine::Task<> UpdateCoinsBalanceView(std::int64_t newBalance);
    engine::Task<> AddToCoinsBalanceView(std::int64_t coinsToAdd);
    /// The same for gems, which the mini-game model holds, without sound.
    engine::Task<> UpdateGemsBalanceView(std::int64_t newGemsBalance);
    engine::Task<> AddToGemsBalanceView(std::int64_t gemsToAdd);

    /// The UI's tuning, loaded by `Init`; none when it could not be loaded.
    std::shared_ptr<const zuviva::UserInterfaceSettings> UserInterfaceSettings() const { return _uiSettings; }

    /// Runs the lobby's popup sequences one step at a time; the popup queue empties it when it clears.
    std::shared_ptr<BgCommandQueue> LobbyCommandQueue;
    void ClearLobbyCommandQueue();

    engine::Ref<engine::Node> PopupsLayer;
    engine::Ref<engine::Node> BgPopupsLayer;
    engine::Ref<engine::Node> MainCanvas;
    engine::Ref<engine::Node> PopupLayerBgModal;
    engine::Ref<engine::Node> OverlayCanvas;
    engine::Ref<LoadingScreenView> Splash;
    /// The match screen's root, which the gameplay view sets while it lives.
    engine::Ref<engine::Node> game;
    /// The match screen that the gameplay view hands the match while it lives.
    std::weak_ptr<IZuvivaGameScreen> gameScreen;
    const engine::Ref<engine::Node>& lobby() const { return _lobby; }
    std::optional<BgViewState> CurrentState() const { return _currentViewState; }
    /// What the state log calls the screen shown: "Splash" while the loading screen shows, else the name of the
    /// shown screen's state, else empty.
    std::string ShownStateName() const;

protected:
    void OnDestroyed() override;

private:
    void StateChange(BgViewState state);
    void HideLobby();
    void LoadUserInterfaceSettings();
    engine::Task<> TryUpdateCurrencyBalanceView(std::int64_t newBalanceToDisplay, std::int64_t currentCurrencyBalance,
                                                std::int64_t actualModelBalance, GoodType goodType);

    std::vector<engine::Ref<IBalanceView>> _balanceViews;
    std::shared_ptr<Cameras> _cameras;
    /// The settings live on a node of their own that is never placed in a scene.
    std::shared_ptr<engine::Node> _uiSettingsNode;
    std::shared_ptr<const zuviva::UserInterfaceSettings> _uiSettings;

    engine::Ref<engine::Node> _lobby;
    std::shared_ptr<Preloader> _preloader;
    std::shared_ptr<engine::SceneLoad> _gameplaySceneLoadingOp;
    std::optional<BgViewState> _currentViewState;
    /// What `Init` subscribed to the screen-size change, so that a replaced view root leaves it.
    Callback<> _stageResize;
};

namespace BgViewStates {

/// The state a view stands for: the view root's lobby view gives `Lobby`, its match screen `Game`, any other none.
std::optional<BgViewState> FromView(const engine::Node* view);

} // namespace BgViewStates

} // namespace zuviva
