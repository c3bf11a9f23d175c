#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/async/Event.h"
#include "engine/async/Task.h"
#include "engine/object/Object.h"

namespace zuviva {

class AccountScreens;
class AndroidBackButtonController;
class AnalyticsController;
class AppleController;
class BgBackgroundController;
class BgCometEffectsController;
class BoardController;
class PlaySuperTileController;
class PlayTileController;
class TileHighlightController;
class BgFacebookController;
class BgNotificationsController;
class BgTrackingController;
class AssetBundleController;
class AudioController;
class BgCommManager;
class BgCommander;
class BonusController;
class BonusModel;
class GoodsController;
class LevelUpController;
class RematchController;
class VibrationController;
class RewardedVideoController;
class StarsController;
class TablesUnlockController;
class FlyGoodsToPlaceController;
class TablesUnlockModel;
class TipsController;
class BgExternalParamsController;
class BgIMSController;
class BgModelParser;
class BgPopupManager;
class BgRemoteAssetController;
class CommsController;
class ConfigController;
class DeviceController;
class DynamicAssetsController;
class LobbyController;
class LobbyFooterController;
class TablesController;
class TutorialController;
class VideoAdController;
class LocalDataController;
class LoggerController;
class LoginController;
class MMessage;
class MatchShell;
class RateusController;
class StateController;
class StoreController;
class StoreScreens;
class TileSkinsController;
class MGAPController;
class VersionController;
class ZuvivaPlayerProfileController;
class ZuvivaGameController;

/// A controller that is set up once all controllers exist.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

/// A controller that undoes what it set up when the app restarts.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

/// Something that runs on server time and pauses while the connection is down.
class ITimerOwner {
public:
    virtual ~ITimerOwner() = default;
    virtual void OnTimeStateChange(bool value) = 0;
};

/// The controller root, `Bg::C()`: makes every controller of the app once, in a fixed order, answers the game
/// server's connection events, and restarts the app. Each area makes its own controllers in an `Install…` function
/// beside its code, which the root calls from its one list.
class BgController final : public engine::Object {
public:
    /// How a controller that does not take the two interfaces is set up and undone.
    struct Lifecycle {
        std::function<void()> initialize;
        std::function<void()> dispose;
        /// Run as the root goes, after every controller handed over has been disposed.
        std::function<void()> destroy;
    };

    BgController();
    ~BgController() override;

    /// Takes the controller's place in the list, which sets the order of its set-up and disposal: an area's
    /// `Install…` function adds each controller it makes, in the order it makes them. The first controller added
    /// as a `T` is the one `Find<T>` gives.
    template <typename T>
    std::shared_ptr<T> Add(std::shared_ptr<T> controller, Lifecycle lifecycle = {}) {
        _controllers.push_back(controller);
        _byType.try_emplace(std::type_index(typeid(T)), controller);
        if constexpr (std::is_base_of_v<IInitializable, T>)
            _initializers.push_back([controller] { controller->Initialize(); });
        if constexpr (std::is_base_of_v<IDisposable, T>)
            _disposers.push_back([controller] { controller->Dispose(); });
        if constexpr (std::is_base_of_v<ITimerOwner, T>)
            _timerOwners.push_back(controller);
        if (lifecycle.initialize)
            _initializers.push_back(std::move(lifecycle.initialize));
        if (lifecycle.dispose)
            _disposers.push_back(std::move(lifecycle.dispose));
        if (lifecycle.destroy)
            _destroyers.push_back(std::move(lifecycle.destroy));
        return controller;
    }

    /// The controller that an install added as a `T`, none when no install did: how a feature, a test or a tool
    /// finds what a feature made, which has no field here.
    template <typename T>
    std::shared_ptr<T> Find() const {
        const auto found = _byType.find(std::type_index(typeid(T)));
        return found == _byType.end() ? nullptr : std::static_pointer_cast<T>(found->second);
    }

    /// The hook by which a controller sends to the game server: it hands the message to this root's connection
    /// and says whether it went, and sends nothing once the connection has gone.
    std::function<bool(const MMessage&)> Sender() const;

    /// Initialises the initialisable controllers in creation order.
    void InitializeGameControllers();
    /// Disposes the disposable controllers in creation order.
    void DisposeGameControllers();

    BgCommander& commander() const;

    void StopTimers();
    void RestartTimers();
    /// Replaces the roots and runs the start-up again from the scene "UI". The old roots go at the frame's end, so
    /// a popup's click handler or a server command of the old roots may call it.
    void RestartApp();
    /// Stops the timers when the app goes to the background. Nothing calls it on this platform.
    void OnGoToBackground();
    /// Picks the connection up again on a return from the background and, after a long absence, shows the lobby
    /// and asks the in-app message service again. Subscribed to the background controller, which never raises it here.
    void OnBackFromBackground(bool timeout, std::chrono::duration<double> interval);
    /// The support page, told the device, the player, the language and the support version.
    void OpenSupportPage();
    std::string SupportPageUrl() const;

    /// True from a lost connection until the next connection.
    bool IsDisconnected = false;
    /// Raised after every connection that is not the first.
    engine::Event<> Reconnected;
    /// Every analytics event the app reports, with its name: the login funnel among them.
    engine::Event<std::string> onAnalyticsEvent;
    void ReportEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& properties = {});

    // Group 1: platform-facing.
    std::shared_ptr<BgExternalParamsController> external;
    std::shared_ptr<ConfigController> config;
    std::shared_ptr<DeviceController> device;
    std::shared_ptr<AndroidBackButtonController> BackButtonController;
    /// Notes the app's pauses and returns.
    std::shared_ptr<BgBackgroundController> background;
    std::shared_ptr<CommsController> comms;
    std::shared_ptr<BgRemoteAssetController> loader;
    std::shared_ptr<DynamicAssetsController> dynamicAssets;
    std::shared_ptr<AssetBundleController> assetBundles;
    std::shared_ptr<BgModelParser> Parsing;
    // Group 2: the game.
    /// The one popup queue: every popup of the app goes through it.
    std::shared_ptr<BgPopupManager> popups;
    std::shared_ptr<LoginController> Login;
    std::shared_ptr<LobbyController> lobby;
    /// Keeps the lobby footer's feature banners in step.
    std::shared_ptr<LobbyFooterController> LobbyFooter;
    /// Fetches tables the lobby lacks and opens a table named by id.
    std::shared_ptr<TablesController> tables;
    std::shared_ptr<AudioController> audio;
    /// The vibration switch over the phone's haptics; none on a platform without them.
    std::shared_ptr<VibrationController> Vibration;
    /// What the match asks of the app: screens, popups, music and haptics.
    std::shared_ptr<MatchShell> matchShell;
    std::shared_ptr<ZuvivaGameController> game;
    /// Lights the board ends that a handled tile can take.
    std::shared_ptr<zuviva::TileHighlightController> TileHighlightController;
    /// The first games' tooltips on the player's turns.
    std::shared_ptr<TutorialController> tutorial;
    /// The one path by which the player's balance, level, name and avatar change.
    std::shared_ptr<ZuvivaPlayerProfileController> profile;
    std::shared_ptr<GoodsController> goods;
    std::shared_ptr<LevelUpController> levelUp;
    /// Sends the end-game popup's rematch requests.
    std::shared_ptr<RematchController> rematch;
    /// The tips that the find-game popup cycles through.
    std::shared_ptr<TipsController> tips;
    std::shared_ptr<TablesUnlockModel> tablesUnlockModel;
    /// Opens the room of the tables a level-up unlocked and has the lobby celebrate them.
    std::shared_ptr<TablesUnlockController> tablesUnlock;
    std::shared_ptr<FlyGoodsToPlaceController> FlyGoodsToPlace;
    std::shared_ptr<StarsController> stars;
    std::shared_ptr<BonusModel> bonusModel;
    std::shared_ptr<BonusController> bonus;
    /// The user's stored settings, purchase recovery ids among them.
    std::shared_ptr<StateController> state;
    std::shared_ptr<BgCommManager> comm;
    std::shared_ptr<StoreController> store;
    /// The store's popups, which the in-app messages' offers open too.
    std::shared_ptr<StoreScreens> storeScreens;
    /// The selected tile skin that every tile wears.
    std::shared_ptr<TileSkinsController> TileSkins;
    /// The store's review prompt and the rate-us amounts.
    std::shared_ptr<RateusController> rateus;
    /// Opens the player's settings and profile.
    std::shared_ptr<AccountScreens> accountScreens;
    /// The in-app message service's client, which owns the handler of its events.
    std::shared_ptr<BgIMSController> ims;
    /// The multiplier wheel after a purchase.
    std::shared_ptr<MGAPController> MGAP;
    /// The balance and packs mini headers that goods fly to.
    std::shared_ptr<BgCometEffectsController> cometEffects;
    std::shared_ptr<VersionController> versionController;
    /// The taps and drags of an ordinary tile of the hand.
    std::shared_ptr<zuviva::PlayTileController> PlayTileController;
    /// The taps and drags of a joker of the hand, and the choice of its pips.
    std::shared_ptr<zuviva::PlaySuperTileController> PlaySuperTileController;
    /// Measures on the board of the match on screen.
    std::shared_ptr<zuviva::BoardController> BoardController;
    // Account and platform services.
    std::shared_ptr<BgTrackingController> tracker;
    std::shared_ptr<BgNotificationsController> notifications;
    /// The social network's sign-in: `Connect` and `Disconnect` are the settings screen's.
    std::shared_ptr<BgFacebookController> facebook;
    std::shared_ptr<AppleController> apple;
    /// The product analytics reporter, whose events stay in the app.
    std::shared_ptr<AnalyticsController> analytics;
    /// Rewarded videos and interstitials.
    std::shared_ptr<VideoAdController> ads;
    /// The end-game coins boost that a rewarded video pays for.
    std::shared_ptr<RewardedVideoController> RewardedVideo;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Task<> OnConnected();
    void OnDisconnected();
    void OnBeginDisconnect();
    engine::Task<> OnShutdownAsync();
    void HandleDisconnect();
    void SetState(bool value);
    void FindAppComponents();
    void SubscribeToConnection();
    void UpdateIMS(std::chrono::duration<double> interval);
    void RequestImsLoginAgain();
    engine::Task<> RefreshIMS(std::chrono::duration<double> interval);
    engine::Task<> RestartAtFrameEnd();

    bool _state = false;
    bool _restarting = false;
    std::shared_ptr<LoggerController> _logger;
    std::shared_ptr<LocalDataController> _localData;
    /// Every controller in creation order.
    std::vector<std::shared_ptr<void>> _controllers;
    /// The first controller added as each type.
    std::unordered_map<std::type_index, std::shared_ptr<void>> _byType;
    std::vector<std::function<void()>> _initializers;
    std::vector<std::function<void()>> _destroyers;
    std::vector<std::function<void()>> _disposers;
    std::vector<std::shared_ptr<ITimerOwner>> _timerOwners;
};

} // namespace zuviva
