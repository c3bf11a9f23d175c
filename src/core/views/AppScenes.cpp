#include "core/views/AppScenes.h"

#include "lobby/LobbyController.h"

#include <algorithm>

#include <fmt/format.h>

#include "common/format/FormatUtils.h"
#include "common/frame/AppTools.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/ConnectionMonitor.h"
#include "core/app/shell/AndroidBackButtonController.h"
#include "core/app/shell/AppMessages.h"
#include "core/views/BgDebugger.h"
#include "core/views/DevModePanel.h"
#include "core/views/LoadingScreenView.h"
#include "core/views/SendLogView.h"
#include "core/views/StartUpPopups.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/app/Application.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/text/Text.h"
#include "lobby/LobbyController.h"
#include "lobby/commands/BgCommandQueue.h"
#include "lobby/screen/ZuvivaLobbyView.h"
#include "progression/goods/FlyGoodsToPlaceController.h"
#include "progression/goods/HeldGems.h"
#include "progression/goods/UICoinsView.h"
#include "progression/levels/MainPlayerXpView.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/views/Cameras.h"

namespace zuviva {

void SplashScreenView::Describe(engine::ComponentDescription<SplashScreenView>& description) {
    description.Required("_logo", &SplashScreenView::_logo).Field("seconds", &SplashScreenView::_seconds);
}

void SplashScreenView::OnStart() {
    std::ignore = Play();
}

void SplashScreenView::Dismiss() {
    if (auto splash = engine::Scene::FindComponent<SplashScreenView>())
        if (auto node = splash->GetNode().Lock())
            node->Root()->DestroyAndDetach();
}

engine::Task<> SplashScreenView::Play() {
    auto token = DestroyToken();
    // The logo outlives its scene, which the scene "UI" replaces, unless the start loaded the two side by side.
    engine::Scene::KeepAcrossLoads(GetNode()->Root());
    if (!engine::Scene::Find("UI"))
        engine::Scene::Load("UI", engine::Scene::Mode::Single);
    if (auto logo = _logo.Lock()) {
        logo->SetAlpha(0);
        co_await engine::Tweens::Fade(logo, 1, engine::Seconds(0.4)).AsTask();
    }
    // A popup of the start-up's, such as a failed connection's, is not left under the logo.
    const auto shownUntil =
        engine::Time::FrameTime() + engine::Seconds(std::max(0.0, static_cast<double>(_seconds) - 0.4));
    co_await engine::Until(
        [shownUntil] {
            return engine::Time::FrameTime() >= shownUntil ||
                   (Bg::HasC() && Bg::C().popups && Bg::C().popups->ActivePopup());
        },
        token);
    // A start-up still under way goes on on its loading screen.
    Dismiss();
}

void LoadStartScenes() {
    // They wake in this order in one frame: "UI" first, the scene that new roots join, whose loader hands its
    // canvases over as it wakes; "Main" last, whose start-up needs them.
    engine::Scene::Load("UI", engine::Scene::Mode::Single);
    engine::Scene::Load("Splash", engine::Scene::Mode::Additive);
    engine::Scene::Load("Main", engine::Scene::Mode::Additive);
}

bool LobbyTakesTaps() {
    if (!Bg::HasC() || !Bg::V().IsLobbyDisplayed() || engine::Scene::FindComponent<SplashScreenView>())
        return false;
    auto node = Bg::V().lobby().Lock();
    auto lobby = node ? node->GetComponent<ZuvivaLobbyView>().Lock() : nullptr;
    return lobby && !lobby->IsInputLocked();
}

namespace {

/// Whether the launch is over, and the frames handed out to deferred work so far.
struct Pacing {
    bool launched = false;
    std::uint64_t nextFreeFrame = 0;
    std::uint64_t lastFrame = 0;
};

/// The app's pacing. The frames count from nothing again only for a new app in the same process, as tests start one
/// after another: its launch is its own, and the frames handed out before are the earlier app's, which it may never
/// reach.
Pacing& CurrentPacing() {
    static Pacing pacing;
    if (engine::Time::FrameCount() < pacing.lastFrame)
        pacing = {};
    pacing.lastFrame = engine::Time::FrameCount();
    return pacing;
}

} // namespace

engine::Task<> FrameOfItsOwn(engine::CancellationToken token) {
    auto& pacing = CurrentPacing();
    const std::uint64_t frame = std::max(pacing.nextFreeFrame, engine::Time::FrameCount() + 1);
    pacing.nextFreeFrame = frame + 1;
    co_await engine::Until([frame] { return engine::Time::FrameCount() >= frame; }, token);
}

engine::Task<> AfterLaunch(engine::CancellationToken token) {
    // Once reached, the launch stays over: a restart's lobby is not waited for again.
    co_await engine::Until(
        [] {
            auto& pacing = CurrentPacing();
            return pacing.launched || (pacing.launched = LobbyTakesTaps());
        },
        token);
    co_await FrameOfItsOwn(token);
}

void ZuvivaGameLoader::Describe(engine::ComponentDescription<ZuvivaGameLoader>& description) {
    description.Required("_splash", &ZuvivaGameLoader::_splash)
        .Required("_popupCanvasNew", &ZuvivaGameLoader::_popupCanvasNew)
        .Required("_popupCanvasOld", &ZuvivaGameLoader::_popupCanvasOld)
        .Required("_mainCanvas", &ZuvivaGameLoader::_mainCanvas)
        .Required("_overlayCanvas", &ZuvivaGameLoader::_overlayCanvas)
        .Required("_popupLayerBgModal", &ZuvivaGameLoader::_popupLayerBgModal);
}

void ZuvivaGameLoader::OnCreated() {
    Bg::V().PopupsLayer = _popupCanvasNew;
    Bg::V().BgPopupsLayer = _popupCanvasOld;
    Bg::V().PopupLayerBgModal = _popupLayerBgModal;
    Bg::V().OverlayCanvas = _overlayCanvas;
    Bg::V().MainCanvas = _mainCanvas;
}

void ZuvivaGameLoader::OnStart() {
    if (engine::Scene::Find("Main")) {
        GetNode()->Destroy();
        return;
    }
    std::ignore = Load();
}

engine::Task<> ZuvivaGameLoader::Load() {
    auto load = engine::Scene::Load("Main", engine::Scene::Mode::Additive);
    auto token = DestroyToken();
    while (!load->IsDone()) {
        if (auto splash = _splash.Lock())
            splash->UpdatePreloadPercent(load->Progress());
        co_await engine::NextFrame(token);
    }
    // No last report once "Main" is up: the start-up drives the loading screen from then on.
    if (auto node = GetNode().Lock())
        node->Destroy();
}

void Main::OnCreated() {
    BgInitParams params = _launch ? _launch() : BgInitParams{.params = InitParams::LoadFromContent()};
    params.controllersRoot = GetNode();
    params.testBuild = params.testBuild || _testBuild;
    Bg::instance().Init(std::move(params));
}

void LobbyHeaderView::Describe(engine::ComponentDescription<LobbyHeaderView>& description) {
    description.Required("_name", &LobbyHeaderView::_name)
        .Required("_xpView", &LobbyHeaderView::_xpView)
        .Required("_balance", &LobbyHeaderView::_balance)
        .Field("_balanceCounter", &LobbyHeaderView::_balanceCounter)
        .Field("_profileButton", &LobbyHeaderView::_profileButton)
        .Field("_cashierButton", &LobbyHeaderView::_cashierButton)
        .Field("_settingsButton", &LobbyHeaderView::_settingsButton)
        .Action("OnProfileClick", &LobbyHeaderView::OnProfileClick)
        .Action("OnCashierClick", &LobbyHeaderView::OnCashierClick)
        .Action("OnSettingsClick", &LobbyHeaderView::OnSettingsClick);
}

void LobbyHeaderView::OnEnabled() {
    Refresh();
    ShowBalance(false);
    PlayerModel& player = *Bg::M().player;
    // Heard while on screen only: each showing subscribes afresh.
    _listening = std::make_shared<int>(0);
    const std::weak_ptr<const void> token = _listening;
    player.onBalanceUpdate.Subscribe(token, [this](std::int64_t) { std::ignore = ShowBalanceNextFrame(); });
    player.NameChanged.Subscribe(token, [this](const std::string&) { Refresh(); });
    player.LevelUpdated.Subscribe(token, [this](int) { Refresh(); });
    // A button whose screen is not there yet would lead nowhere: it stays hidden until the lobby can open it.
    const LobbyController* lobby = Bg::HasC() ? Bg::C().lobby.get() : nullptr;
    const std::pair<engine::Ref<engine::Node>&, bool> buttons[] = {{_profileButton, lobby && lobby->openProfile},
                                                                   {_cashierButton, lobby && lobby->openCashier},
                                                                   {_settingsButton, lobby && lobby->openSettings}};
    for (auto& [button, wired] : buttons)
        if (button)
            button->SetActive(wired);
    if (!Bg::HasC())
        return;
    std::ignore = ReadHeldGems();
    _backHandler = Bg::C().BackButtonController->Subscribe([self = engine::Ref<LobbyHeaderView>::From(*this)] {
        if (!self || !Bg::HasC())
            return;
        // A popup with a close button takes the key before this handler; any other popup keeps it.
        if (auto active = PopupOf(Bg::C().popups->ActivePopup()); active && !active->IsClosing())
            return;
        // Nor while the lobby is still working through its queue, or is not the screen shown.
        if (const auto& queue = Bg::V().LobbyCommandQueue; queue && !queue->IsEmpty())
            return;
        if (!Bg::V().IsLobbyDisplayed())
            return;
        app_popups::AskToQuit();
    });
}

engine::Task<> LobbyHeaderView::ReadHeldGems() {
    // Once a run: a restart makes the player's model anew.
    static std::weak_ptr<PlayerModel> asked;
    const auto& reader = HeldGems::Reader();
    if (!reader || !Bg::instance().HasM() || asked.lock() == Bg::M().player)
        co_return;
    asked = Bg::M().player;
    try {
        co_await reader();
    } catch (const engine::TaskCanceled&) {
        throw;
    } catch (const std::exception& error) {
        engine::LogWarning("The gems held could not be read: {}", error.what());
        co_return;
    }
    if (!Bg::HasC() || !Bg::instance().HasM())
        co_return;
    const std::int64_t held = HeldGems::Balance();
    Bg::M().player->DisplayedGemsBalance = held;
    co_await Bg::V().UpdateGemsBalanceView(held);
}

void LobbyHeaderView::OnDisabled() {
    _listening.reset();
    if (Bg::HasC() && _backHandler != 0)
        Bg::C().BackButtonController->Unsubscribe(_backHandler);
    _backHandler = 0;
}

void LobbyHeaderView::OnProfileClick() {
    if (Bg::HasC() && Bg::C().lobby && Bg::C().lobby->openProfile)
        Bg::C().lobby->openProfile();
}

void LobbyHeaderView::OnCashierClick() {
    if (Bg::HasC() && Bg::C().lobby && Bg::C().lobby->openCashier)
        Bg::C().lobby->openCashier();
}

void LobbyHeaderView::OnSettingsClick() {
    if (Bg::HasC() && Bg::C().lobby && Bg::C().lobby->openSettings)
        Bg::C().lobby->openSettings();
}

void LobbyHeaderView::Refresh() {
    const PlayerModel& player = *Bg::M().player;
    _name->SetText(player.nickname());
    _xpView->UpdateView({player.level(), player.xpProgressRatio}, false);
}

void LobbyHeaderView::ShowBalance(bool animate) {
    const std::int64_t balance = Bg::M().player->balance();
    // Never above the real balance, never below nothing.
    const std::int64_t inFlight = Bg::HasC() && Bg::C().FlyGoodsToPlace ? Bg::C().FlyGoodsToPlace->CoinsInFlight() : 0;
    const std::int64_t shown = std::clamp(balance - inFlight, std::int64_t{0}, std::max<std::int64_t>(balance, 0));
    if (_balanceCounter && animate)
        std::ignore = Bg::V().UpdateCoinsBalanceView(shown);
    else if (_balanceCounter)
        _balanceCounter->SetBalance(shown, false);
    else
        _balance->SetText(FormatUtils::FormatBalance(shown));
}

engine::Task<> LobbyHeaderView::ShowBalanceNextFrame() {
    co_await engine::NextFrame(DestroyToken());
    if (IsActiveAndEnabled())
        ShowBalance(true);
}

void RegisterCore() {
    // The screen's camera references fill the holder of the running app's view root.
    CameraReference::holder = []() -> Cameras* { return Bg::HasC() ? &Bg::V().GetCameras() : nullptr; };
    engine::RegisterComponent<LoadingScreenView>("LoadingScreenView");
    engine::RegisterComponent<SplashScreenView>("SplashScreenView");
    engine::RegisterComponent<ZuvivaGameLoader>("ZuvivaGameLoader");
    engine::RegisterComponent<Main>("Main");
    engine::RegisterComponent<LobbyHeaderView>("LobbyHeaderView");
    engine::RegisterComponent<MaintenancePopup>("MaintenancePopup");
    engine::RegisterComponent<UpdateVersionPopup>("UpdateVersionPopup");
    engine::RegisterComponent<BgDebugger>("BgDebugger");
    engine::RegisterComponent<BgDebugView>("BgDebugView");
    engine::RegisterComponent<BgDebugStats>("BgDebugStats");
    engine::RegisterComponent<SendLogView>("SendLogView");
    engine::RegisterComponent<DevModePanel>("DevModePanel");
    engine::RegisterComponent<ConnectionMonitor>("ConnectionMonitor");
}

} // namespace zuviva
