/*
 * Takes the app from launch to its first screen as one coroutine. Run goes through stages that
 * build on each other: views, then the configuration that ApplyConfig copies into the models, then
 * device ids, the socket, the social sign-ins and the login request. Results travel through the
 * shared models of Bg::M() and the controllers of Bg::C(), so the order of the steps matters as
 * much as the steps. A failure ends Run in one of two handlers, depending on whether the views are
 * ready. After a login, ExecutePostInitActions prepares the services and picks a game search, the
 * lobby or neither.
 */
#include "core/app/startup/BgInit.h"

#include "assets/BgRemoteAssetController.h"
#include "assets/DynamicAssetVersions.h"
#include "common/data/XmlTools.h"
#include "common/result/Result.h"
#include "comms/connection/CommsController.h"
#include "comms/connection/CommsModel.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/lobby/TableModel.h"
#include "comms/models/parsing/BgModelParser.h"
#include "comms/models/player/PlayerModel.h"
#include "comms/models/records/SmallModels.h"
#include "comms/models/store/Cashier.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/shell/AppMessages.h"
#include "core/app/shell/MatchShell.h"
#include "core/app/startup/BgInitParams.h"
#include "core/config/ConfigController.h"
#include "core/config/ConfigData.h"
#include "core/device/DeviceController.h"
#include "core/launch/BgExternalParamsController.h"
#include "core/login/LoginController.h"
#include "core/storage/StateController.h"
#include "core/views/LoadingScreenView.h"
#include "economy/store/StoreController.h"
#include "engine/app/Application.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/WhenAll.h"
#include "engine/json/Json.h"
#include "engine/scene/Scene.h"
#include "engine/storage/ContentFolder.h"
#include "ims/app/AppIMS.h"
#include "ims/service/BgIMSController.h"
#include "ims/tracking/TrackingImpressionsController.h"
#include "lobby/LobbyController.h"
#include "progression/boost/CoinsBoostModel.h"
#include "progression/boost/RewardedVideoController.h"
#include "services/ads/VideoAdController.h"
#include "services/analytics/BgTrackingController.h"
#include "services/notifications/BgNotificationsController.h"
#include "services/social/AppleController.h"
#include "services/social/BgFacebookController.h"
#include "zuviva/match/controller/ZuvivaGameController.h"

namespace zuviva {

void BgInit::Execute() {
    std::ignore = Run();
}

void BgInit::Funnel(const std::string& name) {
    Bg::C().ReportEvent(name);
}

// Both catch blocks leave the coroutine, so ExecutePostInitActions is reached only when each stage
// up to the login response has succeeded.
engine::Task<> BgInit::Run() {
    Bg::Report("BgInit Execute");
    try {
        Bg::C().external->Init();
        Funnel("[LOGIN FUNNEL 1] Parsed External Params");
        co_await Bg::V().Init();
        Bg::V().Splash = engine::Scene::FindComponent<LoadingScreenView>(true);
        // The splash is locked again at each step instead of being kept, because it may be gone
        // after an await. Progress is then skipped and the start-up goes on.
        if (auto splash = Bg::V().Splash.Lock()) {
            splash->UpdatePreloadPercent(1);
            splash->UpdateStatusPercent("1 - loadQueue finish");
        }
        Bg::Report("Finished Initializing View, Loading config xml");
        Funnel("[LOGIN FUNNEL_2] Initialized View");
    } catch (...) {
        // Without texts or views nothing can be shown: say so once and leave.
        const std::string line = "The app cannot start: " + ErrorText(std::current_exception());
        Bg::HandleError("Bg InitError before the configuration", std::current_exception());
        if (const auto& fatal = Bg::initParams().onFatalError)
            fatal(line);
        co_return;
    }

    // The views exist from here on, so a failure can be shown. Whatever is thrown up to the login
    // response ends in HandleInitError, which offers a restart.
    try {
        BgController& controllers = Bg::C();
        const BgInitParams& params = Bg::initParams();
        const auto& urls = params.params.urls.Select(Bg::consts().Environment(), Bg::M().comms->qaOverrideIndex);
        // When its download attempts are used up, this returns the stored or built-in text, so a
        // missing network alone does not stop the start-up at this point.
        std::string text = co_await controllers.config->DownloadConfig(urls.xmlConfig, Bg::consts().version.code,
                                                                       Bg::consts().IsProduction());
        Bg::Report("Loaded config XML: " + text);
        if (auto splash = Bg::V().Splash.Lock())
            splash->UpdateStatusPercent("2 - loadXMLFile complete");
        auto document = XMLTools::CreateDoc(text);
        ConfigValues values;
        ConfigController::ProcessConfig(XMLTools::ParseXmlDoc<ConfigData::Config>(*document),
                                        controllers.config->Keys(), values);
        // Has to come before ConnectToServer: this is what puts the configuration's server list
        // into the comms model.
        ApplyConfig(values);
        Funnel("[LOGIN FUNNEL 3] Parsed Config XML");

        const DeviceIds ids = co_await controllers.device->Init();
        Bg::M().device->deviceId = ids.deviceId;
        // An empty advertiser id becomes nullopt, so the model tells "no id" apart from a real
        // one.
        Bg::M().device->advertiserId = ids.advertiserId.empty() ? std::nullopt : std::optional(ids.advertiserId);
        Funnel("[LOGIN FUNNEL 4] Fetched Device ID");

        controllers.loader->Init();
        controllers.comms->Init(engine::Application::Current()->Loop());
        // The social sign-in gets ready while the socket connects: neither needs the other.
        auto facebookReady = controllers.facebook->Init();
        // Suspends until onConnected is raised; the login steps below need the open socket.
        co_await ConnectToServer();
        Funnel("[LOGIN FUNNEL 5] Established Socket Connection");
        Bg::Report("StartUp onConnected");
        if (auto splash = Bg::V().Splash.Lock())
            splash->UpdateStatusPercent("3 - onConnected to server");
        // Funnel step 6 is reported only where Apple sign-in is supported, so a gap between 5 and
        // 7 is normal elsewhere. A sign-in without a result leaves appleConnectUser as it was.
        if (controllers.apple->IsSupported()) {
            const auto apple = co_await controllers.apple->SignInWithApple(false);
            if (apple)
                Bg::M().player->appleConnectUser = apple;
            Bg::Report(std::string("isConnectedToApple: ") + (apple ? "True" : "False"));
            Funnel("[LOGIN FUNNEL 6] Finished Apple Login");
        }
        // Waits for the set-up begun before the connection, since the login check below must not
        // start on a controller that is still initialising.
        co_await std::move(facebookReady);
        if (auto splash = Bg::V().Splash.Lock())
            splash->UpdateStatusPercent("4 - check facebook login");
        // Only a login kept from an earlier run counts here: the dialog opens from the settings screen.
        const bool isLoggedInToFacebook = co_await controllers.facebook->Login(false);
        Funnel("[LOGIN FUNNEL 7] Finished Facebook Login");
        Bg::Report(std::string("StartUp controller onConnected - Send login. isLoggedInToFacebook:") +
                   (isLoggedInToFacebook ? "True" : "False"));
        // Sent after both sign-in checks, because the request carries the Facebook result and the
        // Apple user has to be in the player model by then. The user id read below is filled in by
        // the login.
        co_await Bg::C().Login->LoginRequest(isLoggedInToFacebook);
        Funnel("[LOGIN FUNNEL 8] Received Login Response");
        Funnel("[LOGIN FUNNEL 9] Received Lobby Data");
        // The tracking prompt is the other platform's.
        Bg::C().tracker->Init(Bg::M().player->user_id());
        Bg::Report("Init Done ╭∩╮(Ο_Ο)╭∩╮");
    } catch (...) {
        HandleInitError(std::current_exception());
        co_return;
    }
    co_await ExecutePostInitActions();
}

// Turns the onConnected event into something Run can await. The subscription is made before
// BeginConnect, so a connection that is ready at once is not missed.
engine::Task<> BgInit::ConnectToServer() {
    engine::TaskCompletionSource<> connected;
    auto& comms = *Bg::C().comms;
    // The handler has to know its own subscription id, but Subscribe returns the id only after the
    // handler has been built. The shared integer starts at 0, is filled in by the assignment below
    // and is read when the event fires.
    auto id = std::make_shared<engine::SubscriptionId>(0);
    *id = comms.onConnected.Subscribe(Bg::C(),
                                      [connected, id, self = engine::Ref<CommsController>(Bg::C().comms)]() mutable {
                                          // Setting the result may resume Run at once, and much
                                          // can happen there. The controller is therefore locked
                                          // only afterwards, and the unsubscribing is skipped if
                                          // it has gone. Removing the handler keeps a later
                                          // reconnect from completing the same source twice.
                                          connected.SetResult();
                                          if (auto owner = self.Lock())
                                              owner->onConnected.Unsubscribe(*id);
                                      });
    try {
        comms.BeginConnect();
    } catch (...) {
        Bg::ReportError("BeginConnect failed: " + ErrorText(std::current_exception()));
        // Passed on so that Run's handler ends the start-up; without it the await below would wait
        // for a connection that was never begun.
        throw;
    }
    co_await connected.GetTask();
}

// The event is a local static, created on first use, so a feature can subscribe from any place
// without depending on the order in which globals are initialised. LoginMessagesReceived works the
// same way.
engine::Event<const ConfigValues&>& BgInit::ConfigApplied() {
    static engine::Event<const ConfigValues&> applied;
    return applied;
}

engine::Event<>& BgInit::LoginMessagesReceived() {
    static engine::Event<> received;
    return received;
}

// The order carries the data: the in-app messages may bring a cashier, the default fills in only
// after them, and the store starts with whichever is there. The first screen is chosen last.
engine::Task<> BgInit::ExecutePostInitActions() {
    Bg::C().ads->Init();
    Funnel("[LOGIN FUNNEL 10] Initialized IronSource Plugin");
    // Not awaited, so the lobby does not wait for the notifications set-up.
    std::ignore = Bg::C().notifications->Init();
    Funnel("[LOGIN FUNNEL 11] Initialized Notifications Plugin");
    // Purchase recovery ids are kept per user, and the user is known only once logged in.
    Bg::C().state->SetUserId(Bg::M().player->user_id());
    co_await RequestLoginIMS(Bg::C().ims);
    Funnel("[LOGIN FUNNEL 12] Received IMS Data Login Data");
    LoginMessagesReceived().Raise();
    // Must stay between the in-app messages and the store's Init: earlier it would act before the
    // server's cashier could arrive, later the store would start without one.
    UseDefaultCashierWhenNoneCame();
    // The store and the lobby's art get ready together, behind the loading screen.
    co_await engine::WhenAll(Bg::C().store->Init(), Bg::C().lobby->PreloadLobbyGraphics());
    // A player who is returning to a running game, or already has one on screen, gets neither the
    // forced search nor the lobby on top of it.
    if (Bg::M().lobby->IsReconnectingToGame || Bg::V().HasGame())
        co_return;
    if (co_await TryForceEntryToGame()) {
        Funnel("[LOGIN FUNNEL 14] Forcing Entry To Game");
        co_return;
    }
    co_await Bg::V().ShowLobby(false);
    Funnel("[LOGIN FUNNEL 14] Showing Lobby On Entrance");
}

// A missing cashier and one without packages are treated alike. A cashier with at least one
// package is left alone.
void BgInit::UseDefaultCashierWhenNoneCame() {
    if (const auto cashier = Bg::M().cashier(); cashier && !cashier->Cashier_packages.empty())
        return;
    const auto text = engine::ContentFolder().Read(DEFAULT_CASHIER);
    // An unreadable file and invalid JSON both end as an empty optional, so the single check below
    // covers the two cases and leaves the model unchanged.
    const auto json = text ? engine::Json::TryParse(*text) : std::nullopt;
    if (!json) {
        Bg::ReportError(std::string("The built-in cashier cannot be read: ") + DEFAULT_CASHIER);
        return;
    }
    Bg::Report("No cashier came with the login; the store starts with the built-in one");
    Bg::M().SetCashier(Bg::C().Parsing->ParseCashier(&*json));
}

// Sends a brand-new player straight to the opponent search. False means that nothing was opened
// and the caller shows the lobby. A new, ordinary user without Facebook and with 0 games
// qualifies; the same user with 1 game does not.
engine::Task<bool> BgInit::TryForceEntryToGame() {
    const PlayerModel& player = *Bg::M().player;
    if (player.IsConnectedToFacebook() || !player.isNewUser || player.numGames != 0 || player.isSpecialNewUser)
        co_return false;
    const LobbyModel& lobby = *Bg::M().lobby;
    // The lobby data may lack rooms or either default, and the search below dereferences all
    // three.
    if (!lobby.Rooms() || lobby.Rooms()->empty() || !lobby.DefaultGameVariant || !lobby.DefaultTargetPoints)
        co_return false;
    TablePtr table;
    // Looks only at the first room and takes the first table that matches both defaults. With a
    // default of 100 points, a table of the right variant with 50 points is passed over.
    for (const auto& candidate : lobby.Rooms()->front()->tables)
        if (candidate->variant == *lobby.DefaultGameVariant && candidate->targetPoints == *lobby.DefaultTargetPoints) {
            table = candidate;
            break;
        }
    if (!table)
        co_return false;
    // The search can be refused, in which case the player still gets the lobby and no event is
    // reported.
    if (!co_await Bg::C().game->TryShowFindGamePopup(MatchShell::TableDataOf(*table), false,
                                                     OpenTableRequestOrigin::Unknown))
        co_return false;
    Bg::C().ReportEvent("Display Forced Game Search Opponent");
    co_return true;
}

// Logs first, so the error is recorded even when the controllers or their popups do not exist yet
// and no message can be shown.
void BgInit::HandleInitError(std::exception_ptr error) {
    Bg::Report("Handling Bg InitError: " + ErrorText(error));
    Bg::HandleError("Unexpected Bg InitError", error);
    // The sequence cannot go on from here; a restart tries everything again.
    if (Bg::HasC() && Bg::C().popups)
        app_popups::ShowMessage({.title = "No Internet Connection",
                                 .description = "Please check your connection and try again.",
                                 .buttons = {{"Reconnect", [] { Bg::C().RestartApp(); }, false}}});
}

// Each optional that is not set leaves the model's present value in place, so a configuration
// needs to name only what it changes.
void BgInit::ApplyConfig(const ConfigValues& values) {
    BgModel& models = Bg::M();
    if (values.serverInfo) {
        // The list is replaced, not extended: applying a configuration with 2 servers twice leaves
        // 2 entries, not 4.
        models.comms->serverInfo.clear();
        for (const auto& server : *values.serverInfo)
            models.comms->serverInfo.push_back(
                {.id = server.id, .host = server.host, .port = server.port, .wsPort = server.wsPort});
    }
    if (values.ip)
        models.player->ip = *values.ip;
    if (values.isInMaintenance)
        models.lobby->IsInMaintenance = *values.isInMaintenance;
    // One address is enough to set the pair; the half that is missing is handed on as an empty
    // text.
    if (values.trackingUrls)
        TrackingImpressionsController::instance().Init(values.trackingUrls->first.value_or(""),
                                                       values.trackingUrls->second.value_or(""));
    if (values.contestMinLevel)
        models.lobby->contestMinLevel = *values.contestMinLevel;
    if (values.isMultiChallengesOpen)
        models.lobby->isMultiChallengesOpen = *values.isMultiChallengesOpen;
    if (values.ftueGroupOverride)
        models.player->ftueGroupOverride = *values.ftueGroupOverride;
    // The pace of the end-game boost: a picker sweep and a cash-back highlight, in seconds.
    if (const auto& boost = Bg::C().RewardedVideo) {
        if (values.coinBoostPickerSpeed)
            boost->Model().PickerSpeed = static_cast<float>(*values.coinBoostPickerSpeed);
        if (values.coinsBackHighlightSpeed)
            boost->Model().HighlightTimeForEachPrize = static_cast<float>(*values.coinsBackHighlightSpeed);
    }
    if (values.specialUserCampaignId)
        models.player->specialUserCampaignId = *values.specialUserCampaignId;
    if (values.supportUrlVersion)
        models.lobby->SupportUrlVersion = *values.supportUrlVersion;
    if (values.dynamicVersions)
        models.dynamicAssetVersions->ParseVersionsMap(*values.dynamicVersions);
    ConfigApplied().Raise(values);
}

} // namespace zuviva
