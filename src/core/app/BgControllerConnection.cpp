/*
 * Answers the connection's events and the app's return from the background for the controller
 * root. The private `_state` flag ties them together: a connection sets it, and the first sign of
 * a loss clears it, so the tear-down runs once per loss even when two events announce it. A later
 * connection logs in again where needed, restarts the timers, tells the subscribers and then looks
 * for a level gained meanwhile. The end of a session takes its own path, which clears the popups
 * and puts up one that fits the reason. A long absence brings back the lobby and asks for the
 * in-app messages anew.
 */
#include "assets/skins/TileSkinsController.h"
#include "common/result/Result.h"
#include "common/timers/Timer.h"
#include "comms/connection/CommsController.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/shell/AppMessages.h"
#include "core/app/startup/BgInitParams.h"
#include "core/login/LoginController.h"
#include "economy/bonus/BonusController.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/ScopeGuard.h"
#include "engine/async/Waits.h"
#include "ims/service/BgIMSController.h"
#include "lobby/matchmaking/TablesController.h"
#include "progression/levels/LevelUpController.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "zuviva/match/controller/ZuvivaGameController.h"

#include <fmt/format.h>

#include <optional>

namespace zuviva {

namespace {

std::string_view Flag(bool value) {
    return value ? "True" : "False";
}

// The lobby is looked for after the wait, not before it, so one that came up during that frame is
// not shown a second time.
engine::Task<> ShowLobbyOnNextFrame() {
    co_await engine::NextFrame();
    if (!Bg::V().IsLobbyDisplayed())
        co_await Bg::V().ShowLobby(false);
}

/// A login again in the lobby at a higher level: the lobby is built anew for it and the level-up is shown.
engine::Task<> OpenLevelReachedAtLogin(int levelBefore) {
    // A copy of the pointer, which keeps the controller alive across the waits below even if the
    // root lets go of it.
    auto levelUp = Bg::C().levelUp;
    // In a match, or on its way back into one, the match's end applies the level as it always does.
    if (!levelUp || !Bg::V().IsLobbyDisplayed() || Bg::M().lobby->IsReconnectingToGame)
        co_return;
    // With level 7 before the login and 9 after it, `rose` is true. With 7 both times the flow
    // goes on only for a level-up that is still pending.
    const bool rose = Bg::M().player->level() > levelBefore;
    if (!rose && !levelUp->HasPendingLevelUp())
        co_return;
    Bg::Report(
        fmt::format("[BgController] Logged in again at level {} from level {}", Bg::M().player->level(), levelBefore));
    // Built anew, every button, banner and table reads the new level, and the lobby's entry shows what it opened.
    co_await levelUp->ApplyAtLogin(levelBefore, []() static -> engine::Task<> {
        // Looked at again because the callback runs when `ApplyAtLogin` gets to it, and the player
        // may have left the lobby since the check above.
        if (!Bg::V().IsLobbyDisplayed())
            co_return;
        Bg::V().DestroyLobby();
        co_await Bg::V().ShowLobby(false);
    });
}

} // namespace

// The new value is stored either way; setting the value it already has changes only the log, which
// then gets an error line. The flag starts as false, so the first connection counts as a real
// change.
void BgController::SetState(bool value) {
    const bool old = _state;
    _state = value;
    if (old == value)
        Bg::ReportError(fmt::format("BgController Same State Change error:{}", Flag(value)));
    else
        Bg::Report(fmt::format("BgController State Change to:{} from:{}", Flag(value), Flag(old)));
}

// The first connection only records the state; all that follows the early return belongs to a
// reconnection.
engine::Task<> BgController::OnConnected() {
    SetState(true);
    IsDisconnected = false;
    if (comms->IsFirstConnection())
        co_return;
    // A login still waiting for its reply lost it with the connection, so it is sent again too.
    std::optional<int> levelBefore;
    if (!Bg::M().player->Token().empty() || Login->IsLoginOutstanding()) {
        Bg::Report("onConnectAfterDisconnect - Send login");
        // Read before the request, since the login can bring a new level. It stays empty when no
        // login is sent, and then no level is compared at the end.
        levelBefore = Bg::M().player->level();
        co_await Login->LoginRequest(Bg::M().player->IsConnectedToFacebook());
        // The lost connection freed the command lock; a resumed match's handler may hold it again by now.
        RestartTimers();
    }
    app_popups::CloseDisconnect();
    // Raised after the login has been awaited, so subscribers run once that request is over. It is
    // raised even when no login was needed.
    Reconnected.Raise();
    if (levelBefore)
        std::ignore = OpenLevelReachedAtLogin(*levelBefore);
}

// When `OnBeginDisconnect` has already handled this loss, `_state` is false and the tear-down is
// skipped, but the public flag and the waiting skin requests are still dealt with.
void BgController::OnDisconnected() {
    Bg::Report(fmt::format("[BgController.OnDisconnected] [State: {}]", Flag(_state)));
    if (_state)
        HandleDisconnect();
    IsDisconnected = true;
    // Skin-data answers of the lost connection never come.
    if (TileSkins)
        TileSkins->FailPendingSkinDataRequests();
}

void BgController::OnBeginDisconnect() {
    Bg::Report(fmt::format("[BgController.OnBeginDisconnect] [State: {}]", Flag(_state)));
    if (_state)
        HandleDisconnect();
}

// Callers check `_state` first. It is cleared before anything else, so a further disconnect event
// finds the work taken. `bonus` and `tables` may be absent, while `game` must exist.
void BgController::HandleDisconnect() {
    SetState(false);
    Bg::Report("BgController.HandleDisconnect");
    Bg::M().player->userLoggedIn = false;
    StopTimers();
    if (bonus)
        bonus->OnConnectionLost();
    if (tables)
        tables->OnConnectionLost();
    // The match ends its waits, goes back to the lobby where it must, and shows the disconnect popup.
    game->HandleSpecificDisconnectCases();
}

engine::Task<> BgController::OnShutdownAsync() {
    using Reason = CommsController::TerminationReason;
    const Reason reason = comms->GetTerminationReason();
    // `RestartAtFrameEnd` shuts the connection down with this reason itself, so a restart in
    // progress gets no popup and leaves the state alone.
    if (reason == Reason::Cheat)
        co_return;
    SetState(false);
    Bg::M().player->userLoggedIn = false;
    StopTimers();
    popups->ClearAllPopups();
    // Both handlers look the root up when clicked and hold no pointer to this one. Restarting from
    // a click works because the restart waits for the frame's end.
    auto restart = [] { Bg::C().RestartApp(); };
    auto support = [] { Bg::C().OpenSupportPage(); };
    // Stays empty if no case below assigns it, which is caught after the switch.
    engine::Ref<engine::Component> popup;
    switch (reason) {
    case Reason::Maintenance:
        popup = app_popups::ShowMaintenance();
        break;
    case Reason::MaxReconnectAttempts:
        popup = app_popups::ShowMessage({.title = "No Internet Connection",
                                         .description = "Please check your connection and try again.",
                                         .buttons = {{"Reconnect", restart, false}}});
        break;
    // No button is passed here, so this message brings no restart handler with it.
    case Reason::UserConnectedFromOtherDevice:
        popup = app_popups::ShowMessage(
            {.title = "Connection Lost",
             .description = "Multitasking?\n\nYou can only play on one device at any given time"});
        break;
    case Reason::Inactivity:
        popup = app_popups::ShowMessage(
            {.description =
                 "You have been inactive for more than 30 minutes.\nClick here to continue playing Pallowen!",
             .buttons = {{"Reconnect", restart, false}}});
        break;
    case Reason::UserBanned:
        popup = app_popups::ShowMessage({.title = "LOGIN ERROR",
                                         .description =
                                             "Unfortunately, it seems like there’s an issue with your account.  Please "
                                             "contact customer support to resolve this issue.",
                                         .buttons = {{"SUPPORT", support, false}},
                                         .closeButton = true});
        break;
    case Reason::CountryBanned:
        popup = app_popups::ShowMessage(
            {.title = "GAME UNAVAILABLE",
             .description = "We're sorry, unfortunately this game isn't available in your country at this time.",
             .buttons = {{"SUPPORT", support, false}},
             .closeButton = true});
        break;
    // Not reached, as this reason returned at the top.
    case Reason::Cheat:
        break;
    }
    // The queue refuses popups only once the termination's own is up: refusing them sooner would keep it off the
    // screen as well, and with none to show nothing is refused.
    if (!popup) {
        Bg::ReportError("The popup of the end of the session could not be shown");
        co_return;
    }
    // If the wait ends with false, the queue goes on accepting popups.
    if (co_await popups->WaitUntilShown(popup))
        popups->dontShowPopUps = true;
}

void BgController::OnGoToBackground() {
    Bg::Report("DEACTIVATE");
    StopTimers();
}

// A short absence only resumes the connection. After a long one the lobby comes back only for a
// logged-in player, but the message refresh is considered either way.
void BgController::OnBackFromBackground(bool timeout, std::chrono::duration<double> interval) {
    if (!timeout) {
        comms->Resume();
        return;
    }
    if (!Bg::M().lobby->Rooms())
        return;
    const PlayerModel& player = *Bg::M().player;
    Bg::Report(fmt::format("DEACTIVATE_TIME, user loggedIn == {}", Flag(player.userLoggedIn)));
    if (player.CheckUserIsLoggedIn("BgController.OnBackFromBackground")) {
        popups->ClearAllPopups();
        comms->Resume();
        std::ignore = ShowLobbyOnNextFrame();
    }
    UpdateIMS(interval);
}

void BgController::UpdateIMS(std::chrono::duration<double> interval) {
    // The cast drops the part minute: with a refresh interval of 30, an absence of 29 minutes 59
    // seconds counts as 29 and returns, and one of exactly 30 minutes goes on.
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(interval).count();
    const int refreshMinutes = Bg::initParams().params.app.imsRefreshIntervalMinutes;
    if (minutes < refreshMinutes)
        return;
    Bg::Report(fmt::format("IMS back from background after:{} minutes where refresh interval is:{} minutes, resending "
                           "ims login",
                           minutes, refreshMinutes));
    if (comms->IsConnected())
        Timer::Delay(*this, 1.f, [this, interval] { std::ignore = RefreshIMS(interval); });
    else
        RequestImsLoginAgain();
}

// Sends nothing itself: it leaves two marks in the lobby model, for when there is no connection to
// ask over.
void BgController::RequestImsLoginAgain() {
    Bg::M().lobby->ShouldRequestImsLoginData = true;
    Bg::M().lobby->HasPromoLoginEventFired = false;
}

engine::Task<> BgController::RefreshIMS(std::chrono::duration<double> interval) {
    Bg::Report(fmt::format("IMS back from background after:{} minutes where refresh interval is:{} minutes, resending "
                           "ims login",
                           std::chrono::duration_cast<std::chrono::minutes>(interval).count(),
                           Bg::initParams().params.app.imsRefreshIntervalMinutes));
    Bg::V().ShowPreloader(0.8f);
    // Hides the preloader on every way out of the coroutine, a throw included.
    const auto hide = engine::Defer([] { Bg::V().HidePreloader(); });
    engine::CancellationSource timeout;
    // The timer holds its own copy of the source, so it may fire after this coroutine has ended.
    Timer::Delay(*this, 10.f, [timeout]() mutable { timeout.Cancel(); });
    try {
        // The login event is triggered only after the data request has completed. A throw skips it
        // and ends in the log, as the caller drops the task and would not see the error.
        co_await ims->RequestEventData(EventDataRequestId::IMS_LOGIN_EVENT_ID, timeout.Token());
        ims->TriggerLoginEvent();
    } catch (...) {
        Bg::ReportError("IMS login request on return from background failed with error:" +
                        ErrorText(std::current_exception()));
    }
}

} // namespace zuviva
