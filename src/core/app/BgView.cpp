/*
 * Switches the player between lobby and match, and keeps what both share on screen: the loading
 * screen, the overlay, the popup layers and the balance counters. A match is entered in two steps:
 * `LoadGameplayScene` picks the board look and loads the scene with activation held off, then
 * `ShowGame` activates it, clears the popups and hides the lobby. `ShowLobby` goes the other way
 * and re-uses the hidden lobby if it still exists. Balance updates run through the registered
 * counters and store the displayed amount when they end. Screen nodes are held by references that
 * may go empty, so they are checked before use.
 */
#include "core/app/BgView.h"

#include <fmt/format.h>

#include "common/frame/AppTools.h"
#include "common/result/Result.h"
#include "comms/models/game/GameModel.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/lobby/TableModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/shell/AppMessages.h"
#include "core/text/TextModel.h"
#include "core/views/AppScenes.h"
#include "core/views/LoadingScreenView.h"
#include "economy/goods/IBalanceView.h"
#include "engine/app/Application.h"
#include "engine/async/ScopeGuard.h"
#include "engine/async/Waits.h"
#include "engine/async/WhenAll.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "lobby/LobbyController.h"
#include "lobby/commands/BgCommandQueue.h"
#include "lobby/matchmaking/RematchModel.h"
#include "lobby/matchmaking/TablesController.h"
#include "platform/PlatformServices.h"
#include "platform/haptics/Haptics.h"
#include "progression/endgame/EndGamePopup.h"
#include "progression/goods/HeldGems.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/views/BgViewFactory.h"
#include "ui/views/Cameras.h"
#include "ui/views/UserInterfaceSettings.h"
#include "ui/views/loading/Preloader.h"
#include "zuviva/match/controller/Bound.h"
#include "zuviva/match/services/AudioController.h"
#include "zuviva/match/services/VibrationController.h"

namespace zuviva {

namespace {

/// The keyed catalogue's entries that the view root loads, by key, with the templates that stand for them.
constexpr std::string_view LOBBY_TEMPLATE_FILE = "lobby/lobby_view";
/// Above the loading screen's canvas, so that the overlay also covers the start-up.
constexpr int PRELOADER_SORTING_ORDER = 60;

engine::TemplateLibrary& Library() {
    auto* app = engine::Application::Current();
    // No application means no template library to hand out, so this throws instead of returning a
    // null reference.
    if (!app)
        throw std::logic_error("The view root needs a running application");
    return app->Library();
}

/// One counter's part of a balance update. A counter destroyed with its popup while it counts never finishes its
/// update, so its going ends the wait for it too.
engine::Task<> WaitForBalanceView(engine::Task<> update, engine::Ref<IBalanceView> view) {
    co_await engine::Until([update, view] { return update.IsDone() || !view; });
}

} // namespace

Cameras& BgView::GetCameras() {
    // Made on first use, so callers can hold a reference without checking for null.
    if (!_cameras)
        _cameras = std::make_shared<Cameras>();
    return *_cameras;
}

engine::Task<> BgView::Init() {
    Bg::Report("BgView Init Start");
    // The subscription below only reports later changes, so the current size is applied once by
    // hand.
    OnStageResize();
    // The kept callback marks that the subscription exists: a second `Init` does not subscribe
    // twice, and `OnDestroyed` has the same object to remove.
    if (!_stageResize) {
        _stageResize = Callback<>::Owned(*this, [this] { OnStageResize(); });
        AppTools::AddScreenSizeChange(_stageResize);
    }
    LoadUserInterfaceSettings();
    if (!Bg::M().text->Load())
        Bg::HandleError("The built-in text table could not be loaded");
    // The check comes at start-up because `ShowLobby` builds the lobby from this template much
    // later, when a missing one would leave no screen to go to.
    if (!Library().Has(LOBBY_TEMPLATE_FILE))
        throw std::runtime_error(fmt::format("The lobby view template {} is missing", LOBBY_TEMPLATE));
    Bg::Report("BgView Init End");
    co_return;
}

void BgView::LoadUserInterfaceSettings() {
    try {
        // The node is kept in a field along with the settings, as it is placed in no scene that
        // would hold it.
        _uiSettingsNode = Library().Build(zuviva::UserInterfaceSettings::kTemplate);
        auto settings = _uiSettingsNode->GetComponent<zuviva::UserInterfaceSettings>().Lock();
        if (!settings)
            throw std::runtime_error("The UI settings template holds no settings");
        _uiSettings = std::move(settings);
    } catch (...) {
        // The start-up goes on without the settings, so readers have to expect a null pointer, as
        // the haptic check in `UpdateCoinsBalanceView` does.
        _uiSettingsNode.reset();
        Bg::HandleError("The asset catalogue and its UI settings could not be initialised", std::current_exception());
    }
}

void BgView::AddBalanceView(const engine::Ref<IBalanceView>& view) {
    if (view)
        _balanceViews.push_back(view);
}

void BgView::RemoveBalanceView(const IBalanceView& view) {
    // Entries whose counter is already gone are dropped in the same pass, so a counter that never
    // removed itself does not pile up here.
    std::erase_if(_balanceViews, [&view](const engine::Ref<IBalanceView>& entry) {
        auto held = entry.Lock();
        return !held || held.get() == &view;
    });
}

engine::Task<> BgView::UpdateCoinsBalanceView(std::int64_t newBalance) {
    auto player = Bg::M().player;
    // Only a rise gets sound and haptic. Going from 100 to 150 animates, while 150 to 100 or an
    // unchanged 100 is silent.
    const bool animate = player->DisplayedCoinsBalance < newBalance;
    std::shared_ptr<AudioController> audio = Bg::HasC() ? Bg::C().audio : nullptr;
    if (animate) {
        if (audio)
            audio->PlaySound(SfxType::Coins_Added);
        if (auto haptics = Platform().haptics;
            haptics && _uiSettings && !_uiSettings->TeleportHapticFeedbackClip.empty())
            VibrationController{*haptics}.Play(_uiSettings->TeleportHapticFeedbackClip);
    }
    // An update that a newer one cuts short is stored all the same, before the newer one. The counters skipped a
    // value above the real balance; so does the stored one, or the next counter would show it.
    const auto store = engine::Defer([player, newBalance, animate, audio] {
        // This runs on every way out of the coroutine, an exception included, so the sound stops
        // with the update. The balance is read at that moment, not at the start: a request for 200
        // with 150 owned stores 150.
        player->DisplayedCoinsBalance = std::min(newBalance, player->balance());
        if (animate && audio)
            audio->StopSound(SfxType::Coins_Added);
    });
    // The displayed balance is still the old one here, because the deferred store runs only after
    // this wait ends.
    co_await TryUpdateCurrencyBalanceView(newBalance, player->DisplayedCoinsBalance, player->balance(),
                                          GoodType::Coins);
}

engine::Task<> BgView::AddToCoinsBalanceView(std::int64_t coinsToAdd) {
    // The amount is added to what the counters show, not to what the player owns, so several
    // rewards can count up one after another: 100 shown plus 50 gives 150.
    co_await UpdateCoinsBalanceView(Bg::M().player->DisplayedCoinsBalance + coinsToAdd);
}

engine::Task<> BgView::UpdateGemsBalanceView(std::int64_t newGemsBalance) {
    auto player = Bg::M().player;
    // The owned amount is read once, before the wait, and serves both as the limit for the
    // counters and as the cap on the stored value. The coin update differs, reading its balance
    // again at the end.
    const std::int64_t owned = HeldGems::Balance();
    const auto store = engine::Defer(
        [player, newGemsBalance, owned] { player->DisplayedGemsBalance = std::min(newGemsBalance, owned); });
    co_await TryUpdateCurrencyBalanceView(newGemsBalance, player->DisplayedGemsBalance, owned, GoodType::Gems);
}

engine::Task<> BgView::AddToGemsBalanceView(std::int64_t gemsToAdd) {
    co_await UpdateGemsBalanceView(Bg::M().player->DisplayedGemsBalance + gemsToAdd);
}

engine::Task<> BgView::TryUpdateCurrencyBalanceView(std::int64_t newBalanceToDisplay,
                                                    std::int64_t currentCurrencyBalance,
                                                    std::int64_t actualModelBalance, GoodType goodType) {
    // A counter never shows more than the player really owns.
    if (newBalanceToDisplay > actualModelBalance)
        co_return;
    // All counters get the same old and new value, so they count over the same range whatever each
    // of them showed before.
    const DisplayedBalanceUpdateData data{
        .OldBalance = currentCurrencyBalance, .NewBalance = newBalanceToDisplay, .GoodType = goodType};
    std::vector<engine::Task<>> updates;
    // The loop walks a copy, since a counter may add or remove itself while its update starts,
    // which would invalidate the iterators of the real list.
    for (const auto& entry : std::vector(_balanceViews))
        if (auto view = entry.Lock())
            updates.push_back(WaitForBalanceView(view->UpdateView(data), entry));
    // The updates were all started above, so the counters run side by side and the wait lasts as
    // long as the slowest one.
    co_await engine::WhenAll(std::move(updates));
}

void BgView::OnStageResize() {
    auto layer = BgPopupsLayer.Lock();
    if (!layer)
        return;
    auto canvas = layer->GetComponent<engine::ui::Canvas>();
    // A height of zero or less is skipped, as the aspect below divides by it.
    const int height = AppTools::screenHeight();
    if (!canvas || height <= 0)
        return;
    const float aspect = static_cast<float>(AppTools::screenWidth()) / static_cast<float>(height);
    Bg::Report(fmt::format("The lower popup layer fits the screen's {} at {}x{}", aspect > 1.79f ? "height" : "width",
                           AppTools::screenWidth(), height));
    // The value 1 matches the height and 0 the width. A 1920x1080 screen has an aspect of about
    // 1.78 and fits the width; 2400x1080 has about 2.22 and fits the height.
    canvas->SetScreenMatch(engine::ui::ScreenMatch::Match, aspect > 1.79f ? 1.0f : 0.0f);
}

void BgView::OnDestroyed() {
    // The screen-size list is global and outlives this view, so the callback has to be taken out
    // of it here.
    if (_stageResize)
        AppTools::RemoveScreenSizeChange(_stageResize);
    _stageResize = nullptr;
}

void BgView::ClearLobbyCommandQueue() {
    if (LobbyCommandQueue)
        LobbyCommandQueue->ClearCommandQueue();
}

bool BgView::HasGame() const {
    auto node = game.Lock();
    return node && node->ActiveInHierarchy();
}

bool BgView::IsLobbyDisplayed() const {
    auto node = _lobby.Lock();
    return node && node->ActiveInHierarchy();
}

void BgView::HideLobby() {
    // The node is only switched off, so `ShowLobby` can bring the same lobby back without building
    // it again.
    if (IsLobbyDisplayed())
        _lobby->SetActive(false);
}

void BgView::DestroyLobby() {
    if (auto node = _lobby.Lock()) {
        node->SetActive(false);
        node->Destroy();
    }
    // With the reference emptied, the next `ShowLobby` builds a new lobby and reports it to the
    // lobby controller as newly made.
    _lobby = {};
}

void BgView::RemoveSplash() {
    // Each step copes with a splash that is already gone, because both `ShowGame` and `ShowLobby`
    // call this on every switch.
    if (auto splash = Splash.Lock())
        if (auto node = splash->GetNode().Lock())
            node->Destroy();
    Splash = {};
    // The logo, if the start-up got this far while it showed, leaves with the loading screen.
    SplashScreenView::Dismiss();
}

void BgView::StateChange(BgViewState state) {
    if (_currentViewState != state)
        _currentViewState = state;
}

std::string BgView::ShownStateName() const {
    // The loading screen is asked first, since it can cover a lobby or match that is already
    // active underneath.
    if (auto splash = Splash.Lock())
        if (auto node = splash->GetNode().Lock(); node && node->ActiveInHierarchy())
            return "Splash";
    for (const auto& screen : {_lobby, game})
        if (auto node = screen.Lock(); node && node->ActiveInHierarchy())
            if (auto state = BgViewStates::FromView(node.get()))
                return std::string(ToText(*state));
    return {};
}

std::shared_ptr<Preloader> BgView::preloader() {
    // The overlay's view can be destroyed along with its canvas, so a preloader without a view is
    // dropped and made anew.
    if (!_preloader || !_preloader->View()) {
        _preloader = {};
        if (!OverlayCanvas)
            return {};
        _preloader = std::make_shared<Preloader>(Library(), OverlayCanvas, PRELOADER_SORTING_ORDER);
        // The view factory is given the same object, so it has to be updated whenever a new one is
        // made.
        BgViewFactory::preloader = _preloader;
    }
    return _preloader;
}

void BgView::ShowPreloader(float alpha) {
    if (auto overlay = preloader())
        overlay->Show(true, alpha, true);
}

void BgView::HidePreloader() {
    // The field is read directly instead of through `preloader()`, which would build an overlay
    // just to hide it.
    if (_preloader && _preloader->View())
        _preloader->Hide();
}

int BgView::ResolveBoardId(std::optional<int> boardId, int count) {
    const int id = boardId.value_or(DEFAULT_BOARD_ID);
    // Board ids count from 1, so with 3 looks the ids 1 to 3 pass, while 0 and 4 are reported and
    // become 1. A table without an id takes the default with no report.
    if (id < 1 || id > count) {
        Bg::ReportError(fmt::format("Could not find board visual settings for board id {}", id));
        return DEFAULT_BOARD_ID;
    }
    return id;
}

engine::Task<> BgView::LoadGameplayAssets() {
    const int tableId = Bg::M().lobby->SelectedTableId;
    Bg::Report("[GameplaySceneLoad] - [START] GetTableFromModelOrRequestFromServer");
    TablePtr table;
    try {
        if (Bg::HasC() && Bg::C().tables)
            table = co_await Bg::C().tables->GetTableDataFromModelOrRequestFromServer(tableId);
    } catch (...) {
        Bg::ReportError(fmt::format("Error when trying to get table data for table id {}. ERROR: {}", tableId,
                                    ErrorText(std::current_exception())));
        // The real error has been reported by now, so the caller sees a cancelled switch instead
        // of a second failure to handle.
        throw engine::TaskCanceled();
    }
    Bg::Report("[GameplaySceneLoad] - [END] GetTableFromModelOrRequestFromServer");
    // When no table was found, the empty id leads to the default board look.
    Bg::M().game->BoardId = ResolveBoardId(table ? std::optional(table->BoardId) : std::nullopt, boardLookCount);
}

engine::Task<> BgView::LoadGameplayScene(engine::CancellationToken token) {
    Bg::Report("[GameplaySceneLoad] - [START] LoadGameplayAssets");
    // The board look is settled first, so the match model already holds its `BoardId` when the
    // scene is activated.
    co_await Bound(LoadGameplayAssets(), token);
    Bg::Report("[GameplaySceneLoad] - [END] LoadGameplayAssets");
    // The pending load is kept in a field until `ShowGame` takes it, so a repeated call waits for
    // the same load and does not add the scene twice.
    if (!_gameplaySceneLoadingOp) {
        Bg::Report("[GameplaySceneLoad] - [START] LoadSceneAsync");
        _gameplaySceneLoadingOp = engine::Scene::Load(std::string(GAMEPLAY_SCENE), engine::Scene::Mode::Additive);
        _gameplaySceneLoadingOp->SetAllowActivation(false);
        Bg::Report("[GameplaySceneLoad] - [END] LoadSceneAsync");
    }
    auto load = _gameplaySceneLoadingOp;
    // Activation is held off, so a progress of 0.9 counts as loaded here. Full completion is
    // awaited in `ShowGame`, after activation is allowed.
    co_await engine::Until([load] { return load->Progress() >= 0.9f || load->IsDone(); }, token);
    if (!load->Error().empty())
        throw std::runtime_error("The gameplay scene could not be loaded: " + load->Error());
    Bg::Report("[GameplaySceneLoad] Gameplay scene loaded - activating and showing game");
}

engine::Task<> BgView::ShowGame(engine::CancellationToken token) {
    // The local copy keeps the load alive for `GetScene` after the field is cleared below.
    auto load = _gameplaySceneLoadingOp;
    if (!load)
        throw std::logic_error("ShowGame needs a loaded gameplay scene");
    load->SetAllowActivation(true);
    co_await engine::Until([load] { return load->IsDone(); }, token);
    // Clearing the field lets the next match start a load of its own.
    _gameplaySceneLoadingOp.reset();
    if (auto scene = load->GetScene())
        engine::Scene::SetActive(scene);
    RemoveSplash();
    if (Bg::HasC() && Bg::C().popups) {
        // After a rematch the results popup finishes its clip first, for 5 s at most. A connection lost meanwhile
        // ends the switch here, so the disconnect popup it raised is not cleared away.
        auto results = Bg::C().popups->TryGetActivePopup(PopupType::End_Game).As<EndGamePopup>();
        const auto deadline = engine::Time::FrameTime() + REMATCH_ANIMATION_WAIT;
        // Without a results popup the condition holds at once and nothing is waited for. Otherwise
        // the finished clip, the popup's going or the deadline ends the wait, whichever comes
        // first.
        co_await engine::Until(
            [results, deadline] {
                return !results || RematchModel::Instance().IsFinishedPlayRematchAnimation ||
                       engine::Time::FrameTime() >= deadline;
            },
            token);
        Bg::C().popups->ClearAllPopups();
    }
    // The lobby stays up until the match scene is active and the popups are cleared, so there is
    // no empty screen in between.
    HideLobby();
    StateChange(BgViewState::Game);
}

engine::Task<> BgView::UnloadGameplaySceneAsync(engine::CancellationToken token) {
    if (auto scene = engine::Scene::Find(GAMEPLAY_SCENE))
        engine::Scene::Unload(scene);
    // The unload gets one frame to take effect before the caller goes on to build or show the
    // lobby.
    co_await engine::NextFrame(token);
    _gameplaySceneLoadingOp.reset();
}

engine::Task<> BgView::ShowLobby(bool isReturningFromGame) {
    Bg::Report("SHOW LOBBY");
    if (HasGame())
        co_await UnloadGameplaySceneAsync({});
    // Noted before the lobby is made, because the lobby controller is told at the end whether this
    // view is new or shown again.
    const bool wasLobbyAlreadyInstantiated = static_cast<bool>(_lobby);
    if (!wasLobbyAlreadyInstantiated)
        _lobby = Library().Instantiate(LOBBY_TEMPLATE_FILE, MainCanvas);
    else
        _lobby->SetActive(true);
    RemoveSplash();
    if (Bg::HasC() && Bg::C().popups)
        Bg::C().popups->ClearAllPopups();
    Bg::Report(fmt::format("BgView OnLobbyAdded. isReturningFromGame:{}", isReturningFromGame ? "True" : "False"));
    // In maintenance the lobby view is on screen, but the state is left as it was and the lobby
    // controller is not told.
    if (Bg::M().lobby->IsInMaintenance) {
        Bg::Report("IsInMaintenance");
        co_return;
    }
    StateChange(BgViewState::Lobby);
    // The controller's task is started and not awaited, so `ShowLobby` ends without waiting for
    // the lobby's own opening steps.
    if (Bg::HasC() && Bg::C().lobby)
        std::ignore = Bg::C().lobby->OnLobbyAdded(wasLobbyAlreadyInstantiated, isReturningFromGame);
}

namespace BgViewStates {

std::optional<BgViewState> FromView(const engine::Node* view) {
    if (!view)
        return std::nullopt;
    // The node is compared by identity with the view root's own references, so a child of the
    // lobby or match gives no state.
    if (Bg::V().lobby().Is(view))
        return BgViewState::Lobby;
    if (Bg::V().game.Is(view))
        return BgViewState::Game;
    return std::nullopt;
}

} // namespace BgViewStates

} // namespace zuviva
