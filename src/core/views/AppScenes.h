#pragma once

#include <functional>
#include <memory>

#include "core/app/startup/BgInitParams.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"

namespace engine::ui {
class Graphic;
class Text;
} // namespace engine::ui

namespace zuviva {

class LoadingScreenView;
class MainPlayerXpView;
class UICoinsView;

/// The opening splash: the logo over the start-up. The scene "UI" replaces the splash's own scene at once, or was
/// loaded beside it, so the start-up runs while the logo shows; the logo leaves once its time is up, or sooner, with
/// the loading screen, when the start-up has a screen to show.
class SplashScreenView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<SplashScreenView>& description);
    /// Takes the logo away, if it still shows.
    static void Dismiss();

protected:
    void OnStart() override;

private:
    engine::Task<> Play();

    engine::Ref<engine::ui::Graphic> _logo;
    float _seconds = 1.2f;
};

/// Loads the splash together with the scenes "UI" and "Main", which the splash and the loader of "UI" would load one
/// after the other, each a frame after the last had woken: the start-up begins as the splash first shows.
void LoadStartScenes();

/// Whether the lobby is on screen and takes a tap: nothing covers it and neither an entry step nor a claim holds it.
bool LobbyTakesTaps();

/// Waits for the first frame since the process started in which the lobby took a tap, and then for a frame of its
/// own: for work that can wait while the player waits for the lobby, spread one piece a frame over the frames after
/// it. Once the lobby has taken taps, it waits only for that frame.
engine::Task<> AfterLaunch(engine::CancellationToken token);
/// Waits for a frame after this one that no other piece of such work has been given.
engine::Task<> FrameOfItsOwn(engine::CancellationToken token);

/// The loader of the scene "UI": hands its canvases to the view root as the scene wakes, and loads the scene "Main"
/// over it, showing the load on the loading screen, unless the start loaded the two together.
class ZuvivaGameLoader final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<ZuvivaGameLoader>& description);

protected:
    void OnCreated() override;
    void OnStart() override;

private:
    engine::Task<> Load();

    engine::Ref<LoadingScreenView> _splash;
    engine::Ref<engine::Node> _popupCanvasNew;
    engine::Ref<engine::Node> _popupCanvasOld;
    engine::Ref<engine::Node> _mainCanvas;
    engine::Ref<engine::Node> _overlayCanvas;
    engine::Ref<engine::Node> _popupLayerBgModal;
};

/// The root of the scene "Main": starts the app with the start-up parameters of the launch.
class Main final : public engine::Component {
public:
    /// What each start of the app runs with; the program sets it before the first scene loads.
    static void SetLaunch(std::function<BgInitParams()> launch) { _launch = std::move(launch); }
    /// Whether the launch asks for a test build, known before the start-up sets the environment.
    static void SetTestBuild(bool testBuild) { _testBuild = testBuild; }
    static bool IsTestBuild() { return _testBuild; }

protected:
    void OnCreated() override;

private:
    static inline std::function<BgInitParams()> _launch;
    static inline bool _testBuild = false;
};

/// The lobby's header: the player's name, level and coins, and the profile, cashier and settings buttons, each shown
/// once the lobby controller has somewhere for it to lead. Coins that are still flying to the counter are left out
/// of it until they land; then it counts up.
class LobbyHeaderView final : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<LobbyHeaderView>& description);

    void OnProfileClick();
    void OnCashierClick();
    void OnSettingsClick();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Refresh();
    void ShowBalance(bool animate);
    /// A balance change is shown a frame late, so that the coins it pays for have taken off by then.
    engine::Task<> ShowBalanceNextFrame();
    /// The gems held come with the mini-game's progress: the first showing of a run asks for it, so that the
    /// header's count, and every other counter of gems, starts from what the server holds.
    static engine::Task<> ReadHeldGems();

    engine::Ref<engine::ui::Text> _name;
    /// The level and its progress, drawn by the same bar as the results'.
    engine::Ref<MainPlayerXpView> _xpView;
    engine::Ref<engine::ui::Text> _balance;
    engine::Ref<UICoinsView> _balanceCounter;
    std::shared_ptr<int> _listening;
    engine::Ref<engine::Node> _profileButton;
    engine::Ref<engine::Node> _cashierButton;
    engine::Ref<engine::Node> _settingsButton;
    std::uint64_t _backHandler = 0;
};

/// Makes the start-up's components known to content.
void RegisterCore();

} // namespace zuviva
