/*
 * Sends the login request, waits until its reply has been executed and then runs the steps that
 * depend on a logged-in player. LoginRequest records each attempt as the latest, and
 * HandleLoginSuccess compares against it, so overlapping attempts share one run of those steps.
 * The steps go from tracking through the registered requests to the lobby data, and end by
 * resuming a match or leaving a dead one. SwitchUserFlow wraps the same request in taking down and
 * rebuilding the lobby.
 */
#include "core/login/LoginController.h"

#include "lobby/LobbyController.h"

#include "comms/codec/MessageWriteExtension.h"
#include "comms/connection/CommsController.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/models/game/GameModel.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/player/PlayerModel.h"
#include "comms/models/records/SmallModels.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/login/LoginCommand.h"
#include "core/storage/LocalDataModel.h"
#include "core/text/TextModel.h"
#include "core/views/LoadingScreenView.h"
#include "engine/async/ScopeGuard.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/WhenAll.h"
#include "ims/app/AppIMS.h"
#include "ims/service/BgIMSController.h"
#include "services/ads/VideoAdController.h"
#include "services/analytics/BgTrackingController.h"

namespace zuviva {

namespace MW = MessageWriteExtension;

namespace {

// GetCommand reports an unknown code by throwing std::out_of_range, which becomes false here;
// other exceptions pass through.
bool HasCommand(const BgCommander& commander, std::string_view code) {
    try {
        commander.GetCommand(code);
        return true;
    } catch (const std::out_of_range&) {
        return false;
    }
}

} // namespace

// The order of the Add calls is the message layout. A value that is missing still adds an empty
// one, because leaving it out would shift all the fields behind it.
MMessage LoginController::CreateLogin(bool isConnectedToFacebook, const std::string& bonusCode) {
    const BgModel& models = Bg::M();
    const PlayerModel& player = *models.player;
    const DeviceModel& device = *models.device;
    MMessage message{std::string(LoginCommand::CODE)};
    ParamList& items = message.Params();
    MW::Add(items, device.deviceId.value_or(""));
    MW::Add(items, DeviceModel::platformId);
    MW::Add(items, Bg::consts().version.code);
    // Both are needed: the flag can be set before the user's data is there, and then the empty
    // compound holds the place.
    if (isConnectedToFacebook && player.fbUserData) {
        const FacebookData& user = *player.fbUserData;
        const std::vector<std::string> fields{
            user.user_id, user.first_name, user.last_name, user.middle_name, user.gender, "", user.email};
        MW::AddComp(items, fields);
    } else {
        MW::Add(items, Params::EMPTY_COMP);
    }
    MW::Add(items, Params::EMPTY_COMP);
    MW::Add(items, player.Token());
    MW::Add(items, player.ip);
    const std::vector<std::string> campaign{player.sid, player.cid, player.agid, player.adid, player.extData};
    MW::AddComp(items, campaign);
    MW::Add(items, bonusCode);
    // Follows the flag alone, whether or not the user's fields could be filled in above.
    MW::Add(items, isConnectedToFacebook ? 1 : 0);
    MW::Add(items, DeviceModel::userAgent);
    MW::Add(items, player.disconnectType);
    MW::Add(items, player.appsFlayerId);
    MW::Add(items, device.advertiserId.value_or(""));
    MW::Add(items, models.text->lang() ? std::string(models.text->lang()->iso) : std::string("en"));
    MW::Add(items, Params::EMPTY_COMP);
    MW::Add(items, player.appleConnectUser ? player.appleConnectUser->UserId : std::string());
    return message;
}

engine::Task<> LoginController::LoginRequest(bool isConnectedToFb) {
    const std::string bonusCode = Bg::M().player->TakeBonusCodeForLogin();
    BgController& controllers = Bg::C();
    auto login = std::make_shared<Login>();
    // Replaced before sending, so that an earlier login still waiting finds itself outdated. If A
    // and B both wait, one reply wakes both: B runs the steps, and A sees that B is the latest and
    // waits for B's `done`.
    _latest = login;
    engine::TaskCompletionSource<> replied;
    ++_outstanding;
    // Covers an exception while sending or waiting. Once the reply is in, the guard is dismissed
    // and the count lowered by hand, so that the login stops being outstanding before the
    // after-login steps, not after them.
    auto countDown = engine::ScopeGuard([this] { --_outstanding; });
    // Registered before the send, so that the reply cannot come before anyone listens for it.
    controllers.commander().OnNextExecution(LoginCommand::CODE,
                                            [replied](const MMessage&) mutable { replied.SetResult(); });
    controllers.comms->Send(CreateLogin(isConnectedToFb, bonusCode));
    co_await replied.GetTask();
    countDown.Dismiss();
    --_outstanding;
    try {
        if (!co_await HandleLoginSuccess(login)) {
            // A later login took over (its reply is the one that just came): its steps serve this caller too.
            auto latest = _latest;
            // The local copy keeps that login alive during the wait, even if `_latest` moves on.
            // If it is overtaken in turn, it settles only after its own successor, so the wait
            // passes down the chain.
            co_await latest->done.GetTask();
        }
    } catch (...) {
        // The error goes two ways: to logins waiting on this one, and by the rethrow to this
        // call's own caller.
        login->done.SetError(std::current_exception());
        throw;
    }
    login->done.SetResult();
}

engine::Task<bool> LoginController::HandleLoginSuccess(std::shared_ptr<const Login> login) {
    if (!IsLatest(*login))
        co_return false;
    Bg::Report("OnLoginSuccess");
    BgModel& models = Bg::M();
    if (models.lobby->ShouldRequestImsLoginData && Bg::C().ims)
        co_await Bg::C().ims->RequestLoginEventData();
    if (auto splash = Bg::V().Splash)
        splash->UpdateStatusPercent("5 - onLoginSuccess to server");
    PlayerModel& player = *models.player;
    if (Bg::C().ads)
        Bg::C().ads->SetPlacementName(player.level(), player.uvsLevel);
    if (Bg::C().tracker)
        Bg::C().tracker->OnLoginSuccess();
    if (player.daysFromRegistration == 1.0f && !models.localData->HasProperty(SECOND_DAY_LOGIN)) {
        // The stored mark limits the event to one login: later logins on that day find the
        // property and skip the block.
        models.localData->SaveBool(SECOND_DAY_LOGIN, true);
        if (Bg::C().tracker)
            Bg::C().tracker->TrackAppsFlyerEvent(std::string(SECOND_DAY_LOGIN));
    }
    // The request has already carried the old value; the next one sends Login unless something
    // sets another reason before then.
    player.disconnectType = DisconnectionType::Login;
    SendExternalTracking(Bg::C().ims);
    // A request must not call AddRequestAfterLogin, since growing the vector would invalidate this
    // loop.
    for (const auto& request : _requestsAfterLogin)
        request();
    if (auto lobby = Bg::C().lobby)
        co_await engine::WhenAll(lobby->GetRoomsDataAsync(), lobby->GetLobbyFeaturesData());
    // A connection lost while the rooms were on their way brought a new login, which resumes the match itself.
    if (!IsLatest(*login))
        co_return false;
    if (models.lobby->IsReconnectingToGame) {
        BgCommander& commander = Bg::C().commander();
        // Without a handler for "G1" the wait below would have nothing to end it. Returning true
        // still completes the login.
        if (!HasCommand(commander, "G1")) {
            Bg::ReportError("A running match cannot be resumed: this build has no match screen");
            co_return true;
        }
        engine::TaskCompletionSource<> resumed;
        // As with the login, the wait is set up before the request goes out; the login then
        // completes only after "G1" has been executed.
        commander.OnNextExecution("G1", [resumed](const MMessage&) mutable { resumed.SetResult(); });
        MMessage resume("G1");
        MW::Add(resume.Params(), models.game->GameId);
        Bg::C().comms->Send(resume);
        co_await resumed.GetTask();
    } else if (Bg::V().CurrentState() == BgViewState::Game && !models.game->IsGameEnded) {
        // The match ended while the line was down, its last messages with it: there is nothing to come back to. A
        // match whose end did come keeps its results on screen.
        Bg::Report("The server has no running match for the match on screen; back to the lobby");
        co_await Bg::V().ShowLobby(false);
    }
    co_return true;
}

void LoginController::SwitchUser(bool isConnectedToFb) {
    // Nobody awaits the task, so SwitchUserFlow itself has to catch what the login and the lobby's
    // rebuild throw.
    std::ignore = SwitchUserFlow(isConnectedToFb);
}

engine::Task<> LoginController::SwitchUserFlow(bool isConnectedToFb) {
    // The new user's rooms, missions and lobby features are asked for afresh.
    if (Bg::C().lobby)
        Bg::C().lobby->ResetLobbyData();
    BgView& view = Bg::V();
    // Remembered before the lobby is destroyed, as it also decides whether to rebuild it. A switch
    // made elsewhere shows no preloader and builds no lobby.
    const bool lobbyShown = view.IsLobbyDisplayed();
    if (lobbyShown) {
        view.ShowPreloader(1.0f);
        view.DestroyLobby();
    }
    // However the login or the lobby's rebuild ends, the opaque preloader must not stay.
    auto hide = engine::ScopeGuard([] { Bg::V().HidePreloader(); });
    try {
        co_await LoginRequest(isConnectedToFb);
        if (lobbyShown)
            co_await Bg::V().ShowLobby(false);
    } catch (...) {
        Bg::HandleError("SwitchUser failed", std::current_exception());
    }
}

} // namespace zuviva
