#include "comms/connection/CommsController.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/AppPopups.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"

#include "core/app/BgModel.h"
#include "core/login/LoginController.h"
#include "economy/bonus/BonusController.h"
#include "lobby/TablesController.h"
#include "zuviva/match/controller/ZuvivaGameController.h"

#include <fmt/format.h>

namespace zuviva {

namespace {

std::string_view Flag(bool value) {
    return value ? "True" : "False";
}

} // namespace

void BgController::SetState(bool value) {
    const bool old = _state;
    _state = value;
    if (old == value)
        Bg::ReportError(fmt::format("BgController Same State Change error:{}", Flag(value)));
    else
        Bg::Report(fmt::format("BgController State Change to:{} from:{}", Flag(value), Flag(old)));
}

engine::Task<> BgController::OnConnected() {
    SetState(true);
    IsDisconnected = false;
    if (comms->IsFirstConnection())
        co_return;
    // A login still waiting for its reply lost it with the connection, so it is sent again too.
    if (!Bg::M().player->Token().empty() || Login->IsLoginOutstanding()) {
        Bg::Report("onConnectAfterDisconnect - Send login");
        co_await Login->LoginRequest(Bg::M().player->IsConnectedToFacebook());
        // The lost connection freed the command lock; a resumed match's handler may hold it again by now.
        RestartTimers();
    }
    popups->CloseDisconnect();
    Reconnected.Raise();
}

void BgController::OnDisconnected() {
    Bg::Report(fmt::format("[BgController.OnDisconnected] [State: {}]", Flag(_state)));
    if (_state)
        HandleDisconnect();
    IsDisconnected = true;
}

void BgController::OnBeginDisconnect() {
    Bg::Report(fmt::format("[BgController.OnBeginDisconnect] [State: {}]", Flag(_state)));
    if (_state)
        HandleDisconnect();
}

void BgController::HandleDisconnect() {
    SetState(false);
    Bg::Report("BgController.HandleDisconnect");
    Bg::M().player->userLogedIn = false;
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
    if (reason == Reason::Cheat)
        co_return;
    SetState(false);
    Bg::M().player->userLogedIn = false;
    StopTimers();
    popups->ClearAllPopups();
    auto restart = [] { Bg::C().RestartApp(); };
    auto support = [] { Bg::C().OpenSupportPage(); };
    switch (reason) {
    case Reason::Maintenance:
        popups->ShowMaintenance();
        break;
    case Reason::MaxReconnectAttempts:
        popups->ShowMessage({.title = "No Internet Connection",
                             .description = "Please check your connection and try again.",
                             .buttons = {{"Reconnect", restart}}});
        break;
    case Reason::UserConnectedFromOtherDevice:
        popups->ShowMessage({.title = "Connection Lost",
                             .description = "Multitasking?\n\nYou can only play on one device at any given time"});
        break;
    case Reason::Inactivity:
        popups->ShowMessage(
            {.description =
                 "You have been inactive for more than 30 minutes.\nClick here to continue playing Pallowen!",
             .buttons = {{"Reconnect", restart}}});
        break;
    case Reason::UserBanned:
        popups->ShowMessage({.title = "LOGIN ERROR",
                             .description = "Unfortunately, it seems like there’s an issue with your account.  Please "
                                            "contact customer support to resolve this issue.",
                             .buttons = {{"SUPPORT", support}},
                             .closeButton = true});
        break;
    case Reason::CountryBanned:
        popups->ShowMessage(
            {.title = "GAME UNAVAILABLE",
             .description = "We're sorry, unfortunately this game isn't available in your country at this time.",
             .buttons = {{"SUPPORT", support}},
             .closeButton = true});
        break;
    case Reason::Cheat:
        break;
    }
    popups->dontShowPopUps = true;
}

} // namespace zuviva
