/*
 * Builds the app's service controllers over the platform's services and the shared models, and
 * hangs them on the root controller. Each Install function reads some root members at once, such
 * as the state, the background controller or the bonus model, so those must be set before it runs.
 * Most callbacks look up Bg::C() or Bg::M() only when called, which lets them reach controllers
 * that are installed later. Services passed to root.Add can bring a destroy hook, and those hooks
 * capture the root by reference, so the root must still be alive when they run.
 */
#include "services/InstallServices.h"

#include "common/frame/AppTools.h"
#include "comms/commands/AccountCommands.h"
#include "comms/connection/CommsController.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/leagues/LeagueCommands.h"
#include "comms/models/player/OpponentModel.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/shell/AppMessages.h"
#include "core/app/startup/BgInitParams.h"
#include "core/device/DeviceController.h"
#include "core/launch/BgExternalParamsController.h"
#include "core/login/LoginController.h"
#include "core/storage/BackgroundController.h"
#include "core/storage/LocalDataModel.h"
#include "core/storage/Property.h"
#include "core/storage/StateController.h"
#include "core/text/TextModel.h"
#include "core/views/LoadingScreenView.h"
#include "economy/bonus/BonusModel.h"
#include "engine/app/Application.h"
#include "ims/service/BgIMSController.h"
#include "platform/PlatformServices.h"
#include "platform/analytics/Attribution.h"
#include "platform/analytics/ProductAnalytics.h"
#include "platform/push/PushService.h"
#include "platform/social/DesktopSocialNetwork.h"
#include "services/account/AccountPopups.h"
#include "services/ads/VideoAdController.h"
#include "services/analytics/BgTrackingController.h"
#include "services/analytics/TrackingManager.h"
#include "services/notifications/BgNotificationsController.h"
#include "services/notifications/NotificationManager.h"
#include "services/notifications/PushNotifier.h"
#include "services/notifications/SendPushIdCommand.h"
#include "services/profile/AccountScreens.h"
#include "services/rateus/RateusController.h"
#include "services/social/AppleController.h"
#include "services/social/BgFacebookController.h"
#include "services/social/FacebookController.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "zuviva/match/services/AudioController.h"

namespace zuviva {

namespace {

/// One local notification manager per process and phone: its start clears what the last process scheduled, and a
/// restart keeps it, bound to the new run's stored settings.
std::shared_ptr<NotificationManager> LocalNotificationManager(std::shared_ptr<StateController> state) {
    // A function-local static lives as long as the process, so it outlasts the root controller
    // that a restart replaces.
    static std::shared_ptr<NotificationManager> manager;
    // A manager is made when there is none yet, or when the platform now offers a different
    // notifications object from the one the manager uses. Otherwise the existing one is returned.
    if (!manager || !manager->Uses(*Platform().notifications))
        manager = std::make_shared<NotificationManager>(Platform().notifications, state);
    // A kept manager still holds the former run's state until this call replaces it. A manager
    // made just above receives the same state a second time. The constructor took a copy, so the
    // pointer can be moved here.
    manager->SetState(std::move(state));
    return manager;
}

/// Asks the in-app message service to revoke the Apple user that the Apple controller holds.
engine::Task<bool> RevokeUser() {
    auto ims = Bg::C().ims;
    if (!ims) {
        Bg::ReportError("The Apple user cannot be revoked: the in-app message service is not there");
        co_return false;
    }
    // Stays empty when the Apple controller holds no data; the request is sent all the same,
    // without tokens.
    std::optional<AppleRevokeData> apple;
    if (const auto& data = Bg::C().apple->Data())
        apple = AppleRevokeData{data->IdentityToken, data->AuthorizationCode};
    const auto result = co_await ims->SendRevokeUser(std::move(apple));
    // The caller learns only whether the revocation succeeded; anything else in the result is
    // dropped here.
    co_return result.isSuccess;
}

/// The hooks by which the account screens reach the running app's popups, login and sign-ins.
void InstallAccountHooks(const BgInitParams& params) {
    // The hooks are written into one shared object, so installing them again replaces those of the
    // former run. They capture nothing and ask Bg for the controllers at each call, so they follow
    // a restart by themselves, but they expect a controller to be running when they are called.
    AccountServices& account = AccountServices::Current();
    account.learnMoreUrl = params.params.Section("account").attribute("learnMoreUrl").as_string();
    account.openUrl = app_popups::OpenPage;
    account.showPopup = [](PopupType type) {
        // Without a popup manager the request is dropped and not kept for later.
        if (auto queue = BgPopupManager::Current().Lock())
            queue->DisplayPopup(type, PopupDisplayMode::ShowAndRemove);
    };
    account.deleteAppleUser = [] { return Bg::C().apple->DeleteAppleUser(); };
    account.storedAppleUserId = [] { return Bg::C().apple->StoredUserId(); };
    account.rememberAppleUser = [](const AppleData& apple) { Bg::M().player->appleConnectUser = apple; };
    // The hook's own Apple data is ignored: RevokeUser takes the tokens from what the Apple
    // controller holds at that moment.
    account.revokeUser = [](std::optional<AppleData>) -> engine::Task<bool> { return RevokeUser(); };
    account.deleteDeviceId = [] { Bg::C().device->DeleteDeviceId(); };
    account.quit = [] {
        if (auto* app = engine::Application::Current())
            app->Quit();
    };
    account.showError = [](const std::string& message) {
        app_popups::ShowMessage({.description = message, .buttons = {{"OK", [] {}}}});
    };
    account.disconnectSocial = [] { Bg::C().facebook->Disconnect(); };
    // Member flows keep their controllers alive while a dialog is open.
    account.connectSocial = [] { return Bg::C().facebook->Connect(); };
    account.appleSignInSupported = [] { return Bg::C().apple->IsSupported(); };
    account.signInWithApple = [] { return Bg::C().apple->SignInWithApple(true); };
    account.switchUser = [](bool isConnectedToFb) { Bg::C().Login->SwitchUser(isConnectedToFb); };
}

} // namespace

void InstallTracking(BgController& root) {
    const BgInitParams& params = Bg::initParams();
    BgModel& models = Bg::M();
    auto manager = std::make_shared<TrackingManager>(Platform().attribution, Platform().analytics, Platform().tracking,
                                                     root.state);
    // The manager gets its keys before the tracking controller is built on it, so the controller
    // starts with an initialised manager.
    manager->Init(params.params.tracking.appsflyer_dev_key, params.params.tracking.ios_app_id);
    root.tracker = root.Add(std::make_shared<BgTrackingController>(BgTrackingController::Setup{
        .manager = manager, .player = models.player, .localData = models.localData, .facebook = [] {
            // Looked up at each call, because root.facebook may be set only after tracking is
            // installed. Without a running controller the answer is null, which the tracking side
            // has to expect.
            return Bg::HasC() ? Bg::C().facebook : nullptr;
        }}));
}

void InstallNotifications(BgController& root) {
    const BgInitParams& params = Bg::initParams();
    BgModel& models = Bg::M();
    auto push = engine::Object::Create<BgOneSignalNotificator>(Platform().push, params.params.push.pushAppId,
                                                               params.params.push.fcmSenderId);
    // A push can be opened while no controller is running, so the callback checks first; a URL
    // that arrives then is dropped.
    push->onLaunchUrl = [](const std::string& url) {
        if (Bg::HasC())
            Bg::C().external->InitParamsWithPushUrl(url);
    };
    // Joins the remote push service, made anew for this run, with the local manager that outlives
    // it. The push token is written to the local data model, and the language is asked for at each
    // call, falling back to "en" while the text model has none.
    root.notifications = root.Add(
        engine::Object::Create<BgNotificationsController>(BgNotificationsController::Setup{
            .remote = push,
            .local = LocalNotificationManager(root.state),
            .player = models.player,
            .device = models.device,
            .send = root.Sender(),
            .storeToken = [](const std::string& token) { Bg::M().localData->SaveString(Property::PushToken, token); },
            .language =
                [] { return Bg::M().text->lang() ? std::string(Bg::M().text->lang()->iso) : std::string("en"); }}),
        {.destroy = [&root] { root.notifications->Destroy(); }});
    root.commander().Create<SendPushIdCommand>();
}

void InstallSocial(BgController& root) {
    const BgInitParams& params = Bg::initParams();
    BgModel& models = Bg::M();
    // The environment and the override index pick the entry that supplies the Facebook app id and
    // the in-game products. The base URL, the graph host and the default image come from the
    // common Facebook parameters and do not change with that choice.
    const URLConfig& urls = params.params.urls.Select(Bg::consts().Environment(), models.comms->qaOverrideIndex);
    root.facebook = root.Add(
        engine::Object::Create<BgFacebookController>(BgFacebookController::Setup{
            .sdk = Platform().social,
            .player = models.player,
            .appId = urls.Facebook.FacebookAppId,
            .baseUrl = params.params.facebook.FbURL,
            .inGameProducts = urls.Facebook.InGameProducts,
            .graphHost = params.params.facebook.graphHost,
            .defaultImage = std::make_shared<const engine::Sprite>(
                engine::Sprite{.key = params.params.facebook.default_facebook_image}),
            .isSplashShown = [] { return static_cast<bool>(Bg::V().Splash); },
            .showPreloader = [](float alpha) { Bg::V().ShowPreloader(alpha); },
            .hidePreloader = [] { Bg::V().HidePreloader(); },
            .reportAnalyticsEvent = [](const std::string& name) { Bg::C().ReportEvent(name); },
            .switchUser = [](bool isConnectedToFb) { Bg::C().Login->SwitchUser(isConnectedToFb); },
            .showError = [](const std::string& error) { Bg::ReportError(error); },
            .opponentNickname = [] { return Bg::M().opponent ? Bg::M().opponent->nickname() : std::string(); }}),
        {.destroy = [&root] {
            // This hook also ends the Apple controller, which is assigned at the end of this
            // function without root.Add and so has no hook of its own. The check covers a teardown
            // before that assignment.
            root.facebook->Destroy();
            if (root.apple)
                root.apple->Destroy();
        }});
    // The social network counts the app's activations, one for each return too.
    root.background->OnBackFromBackground.Subscribe(
        *root.facebook,
        [facebook = engine::Ref<BgFacebookController>(root.facebook)](bool, const std::chrono::duration<double>&) {
            // The Ref is tested at each return to the app, so the callback does nothing once the
            // controller is gone or while it has no api.
            if (facebook && facebook->api)
                std::ignore = facebook->api->OnResume();
        });
    // Apple's sign-in stands beside the social network's.
    root.apple = engine::Object::Create<AppleController>(Platform().apple, root.state);
}

void InstallAds(BgController& root) {
    BgModel& models = Bg::M();
    root.ads = root.Add(engine::Object::Create<VideoAdController>(VideoAdController::Setup{
        .network = Platform().ads,
        .player = models.player,
        .lobby = models.lobby,
        .claim = [](IMSInteractionZonePtr zone, int index) { return Bg::C().ims->SendClaimBonusData(zone, index); },
        .showNotAvailable =
            [] {
                app_popups::ShowMessage(
                    {.description = std::string(VideoAdController::NOT_AVAILABLE_TEXT), .buttons = {{"CLOSE", [] {}}}});
            },
        .muteForAd =
            [](bool muted) {
                // Audio may not be there when an ad starts or ends, and then there is nothing to
                // mute or restore.
                if (!Bg::C().audio)
                    return;
                // The two calls form a pair: true mutes music and effects for the ad, and false
                // has to follow to bring them back.
                if (muted)
                    Bg::C().audio->MuteDefaultsMusicSfx();
                else
                    Bg::C().audio->UnMuteDefaultsMusicSfx();
            }}));
    // Nothing raises these on this platform; the ad network stands ready to hear of a pause all the same.
    const engine::Ref<VideoAdController> ads(root.ads);
    root.background->OnGoingToBackground.Subscribe(*root.ads, [ads] {
        // Both callbacks hold a copy of the same Ref and test it first, so a pause or resume after
        // the ad controller has gone does nothing.
        if (ads)
            ads->Pause();
    });
    root.background->OnBackFromBackground.Subscribe(*root.ads, [ads](bool, const std::chrono::duration<double>&) {
        if (ads)
            ads->Resume();
    });
}

void InstallAnalytics(BgController& root) {
    // Product analytics sends what it queued before the app goes; a restart keeps the queue.
    root.analytics = root.Add(std::make_shared<AnalyticsController>(Platform().productAnalytics, Bg::M().player),
                              {.destroy = [&root] {
                                  // The destroy hook runs at a restart as well as at a quit, and
                                  // this test tells the two apart.
                                  if (AppTools::isQuitting())
                                      root.analytics->Flush();
                              }});
}

void InstallRateUs(BgController& root) {
    // The bonus model is taken from the root at this moment, so it must be set before this
    // function runs; one assigned later would not reach the rating controller.
    root.rateus = root.Add(std::make_shared<RateusController>(root.bonusModel, Platform().review));
}

void InstallAccount(BgController& root) {
    // The root only holds the account screens; they are not passed to root.Add, so no destroy hook
    // runs for them.
    root.accountScreens = std::make_shared<AccountScreens>();
    // Copied from the root once, so TileSkins has to be assigned before this function is called.
    root.accountScreens->tileSkins = root.TileSkins;
    // Only the desktop network takes a sign-in dialog. With another social service the cast gives
    // null and the step is skipped.
    if (auto desktop = std::dynamic_pointer_cast<DesktopSocialNetwork>(Platform().social))
        desktop->SetSignInDialog(std::make_shared<PopupSignInDialog>());
    // The hooks are set before the account commands are registered, so none of those commands can
    // be handled while the hooks are still empty.
    InstallAccountHooks(Bg::initParams());
    RegisterAccountCommands(root.commander(), Bg::M().player);
    RegisterLeagueCommands(root.commander());
}

} // namespace zuviva
