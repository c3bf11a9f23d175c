#include "core/app/BgController.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include "assets/BgRemoteAssetController.h"
#include "assets/DynamicAssetVersions.h"
#include "assets/ViewModel.h"
#include "assets/bundles/AssetBundleController.h"
#include "assets/images/DynamicAssetsController.h"
#include "assets/skins/TileSkinCommands.h"
#include "assets/skins/TileSkinsController.h"
#include "assets/web/RemoteFetcher.h"
#include "common/frame/AppTools.h"
#include "comms/commands/AccountCommands.h"
#include "comms/commands/ConnectionCommands.h"
#include "comms/connection/CommsController.h"
#include "comms/connection/CommsModel.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/parsing/BgModelParser.h"
#include "comms/models/player/OpponentModel.h"
#include "comms/models/player/PlayerModel.h"
#include "comms/models/records/SmallModels.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/UpdateCommand.h"
#include "core/app/shell/AndroidBackButtonController.h"
#include "core/app/shell/AppMessages.h"
#include "core/app/shell/AppOffers.h"
#include "core/app/shell/AppStoreScreens.h"
#include "core/app/shell/MatchShell.h"
#include "core/app/startup/BgInitParams.h"
#include "core/config/ConfigController.h"
#include "core/config/VersionController.h"
#include "core/device/DeviceController.h"
#include "core/launch/BgExternalParamsController.h"
#include "core/log/LoggerController.h"
#include "core/login/LoginCommand.h"
#include "core/login/LoginController.h"
#include "core/storage/BackgroundController.h"
#include "core/storage/LocalDataController.h"
#include "core/storage/LocalDataModel.h"
#include "core/storage/Property.h"
#include "core/storage/StateController.h"
#include "core/text/TextModel.h"
#include "core/views/LoadingScreenView.h"
#include "economy/bonus/BonusCommands.h"
#include "economy/bonus/BonusController.h"
#include "economy/bonus/BonusModel.h"
#include "economy/bonus/MGAPController.h"
#include "economy/goods/GoodsController.h"
#include "economy/goods/views/MiniHeaderViews.h"
#include "economy/store/BgCommManager.h"
#include "economy/store/PurchaseControllerMobile.h"
#include "economy/store/StoreController.h"
#include "engine/app/Application.h"
#include "engine/async/Scheduler.h"
#include "engine/async/Waits.h"
#include "engine/content/ContentSource.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/net/HttpClient.h"
#include "engine/object/Service.h"
#include "engine/scene/Scene.h"
#include "engine/storage/StoredSettings.h"
#include "ims/IMSController.h"
#include "ims/app/AppIMS.h"
#include "ims/handler/BgIMSHandler.h"
#include "ims/service/BgIMSController.h"
#include "lobby/BgCommandQueue.h"
#include "lobby/GetRoomsCommand.h"
#include "lobby/LobbyController.h"
#include "lobby/LockModeCommand.h"
#include "lobby/RematchController.h"
#include "lobby/TablesController.h"
#include "lobby/TipsController.h"
#include "lobby/bonus/LobbyBonusScreens.h"
#include "lobby/footer/LobbyFooterController.h"
#include "lobby/ingame/TutorialTooltip.h"
#include "lobby/screen/LobbyTableView.h"
#include "lobby/screen/ZuvivaLobbyView.h"
#include "lobby/screen/ZuvivaRoomsView.h"
#include "platform/PlatformServices.h"
#include "platform/analytics/Attribution.h"
#include "platform/analytics/ProductAnalytics.h"
#include "platform/push/PushService.h"
#include "platform/social/DesktopSocialNetwork.h"
#include "progression/ProgressionCommands.h"
#include "progression/boost/CoinsBoostModel.h"
#include "progression/boost/EndGameRVScaleSettings.h"
#include "progression/boost/RewardedVideoController.h"
#include "progression/boost/views/EndGameCoinsBoostView.h"
#include "progression/endgame/EndGamePopup.h"
#include "progression/goods/FlyGoodsToPlaceController.h"
#include "progression/goods/FlyGoodsToPlaceSettings.h"
#include "progression/levels/LevelUpController.h"
#include "progression/levels/TablesUnlockController.h"
#include "progression/levels/TablesUnlockModel.h"
#include "progression/profile/ZuvivaPlayerProfileController.h"
#include "progression/stars/StarsBarTooltipPopup.h"
#include "progression/stars/StarsController.h"
#include "services/account/AccountPopups.h"
#include "services/ads/VideoAdController.h"
#include "services/analytics/BgTrackingController.h"
#include "services/analytics/TrackingManager.h"
#include "services/experiments/ExperimentsManager.h"
#include "services/notifications/BgNotificationsController.h"
#include "services/notifications/NotificationManager.h"
#include "services/notifications/PushNotifier.h"
#include "services/notifications/SendPushIdCommand.h"
#include "services/profile/AccountScreens.h"
#include "services/rateus/RateUsPopup.h"
#include "services/rateus/RateusController.h"
#include "services/social/AppleController.h"
#include "services/social/BgFacebookController.h"
#include "services/social/FacebookController.h"
#include "ui/popups/BgPopupManager.h"
#include "zuviva/match/commands/MatchCommands.h"
#include "zuviva/match/controller/ZuvivaGameController.h"
#include "zuviva/match/input/BoardController.h"
#include "zuviva/match/input/PlayTileController.h"
#include "zuviva/match/input/TileHighlightController.h"
#include "zuviva/match/services/AudioController.h"
#include "zuviva/match/services/SfxType.h"
#include "zuviva/match/services/VibrationController.h"
#include "zuviva/screen/hud/GameInfoView.h"

namespace zuviva {

namespace {

/// The coins boost after a win, the cash back after a loss, whose prize flies to the end-game popup's balance.
engine::Task<std::shared_ptr<IEndGameCoinsBoostView>> MakeBoostView(bool isWin, engine::Ref<engine::Node> parent) {
    auto node = engine::Application::Current()->Library().Instantiate(
        EndGameRVScaleSettings::ViewFor(Bg::C().RewardedVideo->Settings(), isWin), parent);
    auto view = node ? node->GetComponent<EndGameCoinsBoostView>().Lock() : nullptr;
    if (!view) {
        engine::LogError("[CoinsBoost] the boost view could not be made");
        if (node)
            node->Destroy();
        co_return nullptr;
    }
    const auto results = [] { return Bg::C().popups->TryGetActivePopup(PopupType::End_Game).As<EndGamePopup>(); };
    view->SetFlyTarget([results] {
        auto popup = results();
        return popup ? popup->CoinsFlyTarget() : glm::vec3(0);
    });
    co_return view;
}

/// Builds a settings template of the content; without it the caller keeps its defaults, and the report says so.
std::shared_ptr<engine::Node> LoadSettings(const std::string& name, const char* missing, const char* unreadable) {
    try {
        auto* app = engine::Application::Current();
        if (!app)
            return nullptr;
        if (app->Library().Has(name))
            return app->Library().Build(name);
        Bg::ReportError(missing);
    } catch (...) {
        Bg::HandleError(unreadable, std::current_exception());
    }
    return nullptr;
}

std::shared_ptr<engine::Node> LoadEndGameRVScaleSettings() {
    // Without its settings the boost opens its default views, and no coins fly in as it opens.
    return LoadSettings(EndGameRVScaleSettings::kTemplate,
                        "The coins boost's settings are missing; it keeps its defaults",
                        "The coins boost's settings could not be read");
}

std::shared_ptr<engine::Node> LoadFlyGoodsToPlaceSettings() {
    // Flights keep their defaults when the settings cannot be read; the goods still reach their counters.
    return LoadSettings(FlyGoodsToPlaceSettings::kTemplate,
                        "The goods flights' settings are missing; flights keep their defaults",
                        "The goods flights' settings could not be read");
}

ConnectionParams ReadConnectionParams(const InitParams& params) {
    ConnectionParams connection;
    const pugi::xml_node node = params.Section("connection");
    if (!node)
        return connection;
    if (std::string_view(node.attribute("socketProtocol").as_string("tcp")) == "websocket")
        connection.socketProtocol = ClientSocket::SocketProtocol::Websocket;
    connection.noResponseTimeout = node.attribute("noResponseTimeout").as_double(connection.noResponseTimeout);
    connection.slowConnectionTimeout =
        node.attribute("slowConnectionTimeout").as_double(connection.slowConnectionTimeout);
    connection.commandLockDefaultTimeout =
        node.attribute("commandLockDefaultTimeout").as_double(connection.commandLockDefaultTimeout);
    return connection;
}

/// The lobby screen's footer, none while there is no lobby screen.
engine::Ref<LobbyFooterView> LobbyScreenFooter() {
    auto node = Bg::V().lobby().Lock();
    auto lobbyView = node ? node->GetComponent<ZuvivaLobbyView>() : nullptr;
    return lobbyView ? lobbyView->FooterView() : engine::Ref<LobbyFooterView>();
}

/// The match shares the model root's models, so both read one player, lobby and opponent.
std::shared_ptr<MatchModels> MakeMatchModels(const BgModel& models) {
    auto match = std::make_shared<MatchModels>();
    match->game = models.game;
    match->player = models.player;
    match->opponent = models.opponent;
    match->lobby = models.lobby;
    match->collection = models.gameCollection;
    return match;
}

/// The find-game popup's tips from the content; none when the file is missing or bad, and the popup shows none.
std::shared_ptr<const Tips> LoadSearchTips() {
    try {
        if (const auto text = engine::FolderSource().Read(TipsController::CONTENT_FILE))
            return std::make_shared<const Tips>(TipsController::Parse(*text));
        Bg::ReportError(std::string("No search tips in ") + std::string(TipsController::CONTENT_FILE));
    } catch (const std::exception& error) {
        Bg::ReportError(std::string("The search tips could not be read: ") + error.what());
    }
    return std::make_shared<const Tips>();
}

/// Dresses the tiles in the player's skin from each start, and hears of won skins.
class TileSkinsWiring final : public IInitializable, public IDisposable, public IGoodsReceiver {
public:
    explicit TileSkinsWiring(std::shared_ptr<TileSkinsController> skins) : _skins(std::move(skins)) {}

    void Initialize() override { _skins->Initialize(Bg::M().player); }
    void Dispose() override { _skins->Dispose(); }
    void OnGoodsReceived(AwardType /*awardType*/, const ClaimGoodsCommandData& data) override {
        if (data.Goods)
            _skins->OnGoodsReceived(data.Goods->TileSkinIds, *Bg::M().player);
    }
    void OnGoodsClaimFailed(AwardType /*awardType*/, int /*status*/) override {}

private:
    std::shared_ptr<TileSkinsController> _skins;
};

std::shared_ptr<TileSkinsController> MakeTileSkins(std::function<bool(const MMessage&)> send) {
    auto fetcher = engine::Object::Create<RemoteFetcher>();
    return engine::Object::Create<TileSkinsController>(TileSkinsController::Setup{
        .model = Bg::M().TileSkin,
        .materials = {.defaultMaterial = TileSkinsController::LoadDefaultTileSkin(),
                      .superTileMaterial = TileSkinsController::LoadSuperTileMaterial(
                          Bg::initParams().params.tileAssets.SuperTileMaterial)},
        .send = std::move(send),
        .contentBase =
            [] {
                auto base = Bg::M().view->assetPath.remote();
                if (base.empty())
                    base = Bg::initParams()
                               .params.urls.Select(Bg::consts().Environment(), Bg::M().comms->qaOverrideIndex)
                               .CdnBase;
                return base;
            },
        // Skins are downloaded each time and never kept in the bundle cache.
        .fetchBundle =
            [fetcher](std::string address) {
                return fetcher->FetchBundle(std::move(address), "", std::nullopt,
                                            FetchOptions{.join = AddressJoin::Concatenate, .logName = "TileSkins"});
            },
        .reportAnalyticsEvent = [](std::string_view name) { Bg::C().ReportEvent(std::string(name)); },
        .reportError = [](std::string_view message) { Bg::ReportError(message); },
        .handleError = [](std::string_view message) { Bg::HandleError(message); }});
}

/// One local notification manager per process and phone: its start clears what the last process scheduled, and a
/// restart keeps it, bound to the new run's stored settings.
std::shared_ptr<NotificationManager> LocalNotificationManager(std::shared_ptr<StateController> state) {
    static std::shared_ptr<NotificationManager> manager;
    if (!manager || !manager->Uses(*Platform().notifications))
        manager = std::make_shared<NotificationManager>(Platform().notifications, state);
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
    std::optional<AppleRevokeData> apple;
    if (const auto& data = Bg::C().apple->Data())
        apple = AppleRevokeData{data->IdentityToken, data->AuthorizationCode};
    const auto result = co_await ims->SendRevokeUser(std::move(apple));
    co_return result.isSuccess;
}

} // namespace

BgController::BgController() = default;

BgController::~BgController() = default;

void BgController::OnCreated() {
    const BgInitParams& params = Bg::initParams();
    BgModel& models = Bg::M();
    // The app-wide components come before any controller: a new root reuses those of the last one.
    _logger = LoggerController::Instance();
    if (!_logger)
        _logger = LoggerController::Create<BgLoggerController>();
    else if (!std::dynamic_pointer_cast<BgLoggerController>(_logger))
        throw std::logic_error("The logger is not the app's");
    _localData = LocalDataController::Instance();
    if (!_localData)
        _localData = LocalDataController::Create();
    _localData->SetAppVersion(Bg::consts().version.code);
    if (!ExperimentsManager::Instance())
        ExperimentsManager::SetInstance(std::make_shared<BgExperimentsManager>());
    else if (!std::dynamic_pointer_cast<BgExperimentsManager>(ExperimentsManager::Instance()))
        throw std::logic_error("The experiments manager is not the app's");
    state = std::make_shared<StateController>(engine::Service<engine::StoredSettings>());
    const URLConfig& urls = params.params.urls.Select(Bg::consts().Environment(), models.comms->qaOverrideIndex);
    const auto sendWith = [](const std::shared_ptr<CommsController>& connection) {
        return [comms = engine::Ref<CommsController>(connection)](MMessage message) {
            if (comms)
                comms->Send(message);
        };
    };

    // The platform-facing controllers.
    external = Add(ExternalParamsManager::Create<BgExternalParamsController>(
        [link = params.launchLink]() -> std::optional<std::string> {
            return link.empty() ? std::nullopt : std::optional(link);
        },
        BgExternalParamsController::Hooks{
            .targets =
                [] {
                    BgModel& models = Bg::M();
                    PlayerModel& player = *models.player;
                    return LaunchTargets{.xmlVer = &models.view->xmlVer,
                                         .assetVer = &models.view->assetVer,
                                         .sndVer = &models.view->sndVer,
                                         .avaterVer = &models.view->avaterVer,
                                         .ip = &player.ip,
                                         .sid = &player.sid,
                                         .cid = &player.cid,
                                         .agid = &player.agid,
                                         .adid = &player.adid,
                                         .extData = &player.extData,
                                         .bonusCode = &player.bonusCode,
                                         .webPlatfrom = &models.device->webPlatfrom,
                                         .qaOverrideIndex = &models.comms->qaOverrideIndex};
                },
            .isLoggedIn = [] { return Bg::M().player->userLogedIn; },
            .relogin = [] { std::ignore = Bg::C().Login->LoginRequest(Bg::M().player->IsConnectedToFacebook()); },
        }));
    config = Add(engine::Object::Create<ConfigController>(
        params.params.configXML, engine::Service<engine::HttpClient>(), engine::Service<engine::StoredSettings>()));
    device = Add(engine::Object::Create<DeviceController>(*models.localData));
    BackButtonController = Add(engine::Object::Create<AndroidBackButtonController>());
    background = std::dynamic_pointer_cast<BgBackgroundController>(BackgroundController::Instance());
    if (!background && BackgroundController::Instance())
        throw std::logic_error("The background controller is not the app's");
    if (!background)
        background = BackgroundController::Create<BgBackgroundController>();
    Add(background);
    auto trackingManager =
        std::make_shared<TrackingManager>(Platform().attribution, Platform().analytics, Platform().tracking, state);
    trackingManager->Init(params.params.tracking.appsflyer_dev_key, params.params.tracking.ios_app_id);
    tracker = Add(std::make_shared<BgTrackingController>(BgTrackingController::Setup{
        .manager = trackingManager, .player = models.player, .localData = models.localData, .facebook = [] {
            return Bg::HasC() ? Bg::C().facebook : nullptr;
        }}));
    // The parser takes its own slot further down; the in-app message client is handed it now.
    auto parser = std::make_shared<BgModelParser>();
    auto storeScreens = std::make_shared<AppStoreScreens>();
    ims = Add(CreateAppIMS(parser, storeScreens));
    comms = Add(engine::Object::Create<CommsController>(ReadConnectionParams(params.params), models.comms));
    auto push = engine::Object::Create<BgOneSignalNotificator>(Platform().push, params.params.push.pushAppId,
                                                               params.params.push.fcmSenderId);
    push->onLaunchUrl = [](const std::string& url) {
        if (Bg::HasC())
            Bg::C().external->InitParamsWithPushUrl(url);
    };
    notifications = Add(engine::Object::Create<BgNotificationsController>(BgNotificationsController::Setup{
        .remote = push,
        .local = LocalNotificationManager(state),
        .player = models.player,
        .device = models.device,
        .send =
            [comms = engine::Ref<CommsController>(comms)](const MMessage& message) {
                if (comms)
                    comms->Send(message);
            },
        .storeToken = [](const std::string& token) { Bg::M().localData->SaveString(Property::PushToken, token); },
        .language = [] { return Bg::M().text->lang() ? std::string(Bg::M().text->lang()->iso) : std::string("en"); }}));
    facebook = Add(engine::Object::Create<BgFacebookController>(BgFacebookController::Setup{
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
        .opponentNickname = [] { return Bg::M().opponent ? Bg::M().opponent->nickname() : std::string(); }}));
    // Apple's sign-in stands beside the social network's.
    apple = engine::Object::Create<AppleController>(Platform().apple, state);
    loader = Add(std::make_shared<BgRemoteAssetController>());
    ads = Add(engine::Object::Create<VideoAdController>(VideoAdController::Setup{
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
                if (!Bg::C().audio)
                    return;
                if (muted)
                    Bg::C().audio->MuteDefaultsMusicSfx();
                else
                    Bg::C().audio->UnMuteDefaultsMusicSfx();
            }}));
    // The store is handed the profile and goods controllers, which take their own slots further down.
    profile = std::make_shared<ZuvivaPlayerProfileController>(
        models.player,
        ZuvivaPlayerProfileController::Hooks{
            .send = sendWith(comms),
            .reportAnalyticsEvent = [](std::string_view name) { Bg::C().ReportEvent(std::string(name)); },
            .showMessagePopup =
                [](UpdateDetailsMessage message) {
                    std::function<void()> onButton = [] {};
                    if (message.buttonClearsAllPopups)
                        onButton = [] {
                            if (Bg::HasC() && Bg::C().popups)
                                Bg::C().popups->ClearAllPopups();
                        };
                    app_popups::ShowMessage({.description = message.description,
                                             .buttons = {{message.buttonCaption, std::move(onButton)}},
                                             .closeButton = message.showCloseButton});
                }});
    goods = std::make_shared<GoodsController>(profile);
    goods->updateVouchers = [] {
        if (Bg::C().tables)
            Bg::C().tables->UpdateVouchers();
    };
    comm = engine::Object::Create<BgCommManager>(BgCommManager::Setup{
        .baseUrl = urls.purchaseValidation,
        .signingKey = params.params.restSigningKey,
        .player = models.player,
        .isConnected = [comms = engine::Ref<CommsController>(comms)] { return comms && comms->IsConnected(); },
        // A purchase's answer brings the in-app messages that follow it, such as the banners and the cashier's events.
        .parseImsEvents =
            [](const engine::Json& events) {
                if (const auto handler = IMSController::Instance())
                    handler->ParseEvents(events, true);
            }});
    comm->Init(Reconnected, comms->onDisconnected);
    store = Add(engine::Object::Create<StoreController>(StoreController::Setup{
        .purchases = PurchaseController::Instance(),
        .commManager = comm,
        .player = models.player,
        .profile = profile,
        .goods = goods,
        .state = state,
        .screens = storeScreens,
        .cashier = [] { return Bg::M().cashier(); },
        .setCashier = [](CashierPtr cashier) { Bg::M().SetCashier(std::move(cashier)); },
        // The receipt event goes to the analytics service itself, not to the product analytics that stays off.
        .services = {.imsPackageIds =
                         [] {
                             const auto handler = IMSController::Instance();
                             return handler ? handler->PackageIds() : std::map<std::string, std::string>{};
                         },
                     // An accepted deposit brings the offers tied to it, each shown once.
                     .triggerImsEvent =
                         [](const std::string& eventId) {
                             if (const auto handler = IMSController::Instance())
                                 handler->TriggerEvent(eventId, true);
                         },
                     .reportAnalytics =
                         [](const std::string& name) { Bg::C().tracker->Manager().LogFirebaseEvent(name, {}); },
                     .reportAttributionPurchase = [](double priceUsd) { Bg::C().tracker->TrackPurchase(priceUsd); },
                     .reportIncremental =
                         [](const std::string& name, int value, std::vector<int> milestones) {
                             Bg::C().tracker->TrackIncrementalEvent(name, value, std::move(milestones));
                         }}}));
    // The offers of each triggered event may name products the store has not been given yet.
    if (auto handler = std::dynamic_pointer_cast<BgIMSHandler>(ims->imsHandler()))
        handler->onEventTriggered.Subscribe(*store,
                                            [store = engine::Ref<StoreController>(store)](const std::string& id) {
                                                if (store)
                                                    store->OnImsEventTriggered(id);
                                            });
    // Nothing raises these on this platform; the ad network stands ready to hear of a pause all the same.
    background->OnGoingToBackground.Subscribe(*ads, [ads = engine::Ref<VideoAdController>(ads)] {
        if (ads)
            ads->Pause();
    });
    background->OnBackFromBackground.Subscribe(
        *ads, [ads = engine::Ref<VideoAdController>(ads)](bool, const std::chrono::duration<double>&) {
            if (ads)
                ads->Resume();
        });
    background->OnBackFromBackground.Subscribe(
        *store, [store = store.get()](bool timeout, const std::chrono::duration<double>& interval) {
            store->OnBackFromBackground(timeout, interval);
        });
    models.onSetCashier.Subscribe(*store, [store = engine::Ref<StoreController>(store)] {
        if (store)
            store->OnCashierChanged();
    });
    MGAP = Add(CreateMGAPController());
    InstallOfferServices();
    dynamicAssets = Add(engine::Object::Create<DynamicAssetsController>(
        [] -> const ViewModel& { return *Bg::M().view; },
        [] -> const DynamicAssetVersions& { return *Bg::M().dynamicAssetVersions; }));
    assetBundles = Add(std::make_shared<AssetBundleController>());
    analytics = Add(std::make_shared<AnalyticsController>(Platform().productAnalytics, models.player));
    Parsing = Add(parser);
    RewardedVideo = Add(engine::Object::Create<RewardedVideoController>(RewardedVideoController::Setup{
        .model = std::make_shared<CoinsBoostModel>(),
        .zone = [] { return Bg::C().ims->GetIZoneByLocation(CoinsBoostModel::END_GAME_RV_SCALE_IMS_LOCATION); },
        .removeZone = [] { return Bg::C().ims->RemoveZoneByLocation(CoinsBoostModel::END_GAME_RV_SCALE_IMS_LOCATION); },
        .isVideoAvailable = [] { return Bg::C().ads->IsRewardVideoAvailable(); },
        .showVideo = [](IMSInteractionZonePtr zone,
                        int prize) { return Bg::C().ads->ShowRewardedVideo(std::move(zone), "", {}, prize); },
        .prizes =
            [](const IMSInteractionZone& zone) {
                std::vector<IMSGoodsList> prizes;
                for (std::size_t i = 0; i < zone.dynamicContent.content.size(); ++i)
                    if (auto item = Bg::C().Parsing->ParseCashierItem(zone, static_cast<int>(i));
                        item && item->GoodsList)
                        prizes.push_back(*item->GoodsList);
                return prizes;
            },
        .makeView = [](bool isWin,
                       engine::Ref<engine::Node> parent) { return MakeBoostView(isWin, std::move(parent)); },
        .settings = LoadEndGameRVScaleSettings()}));

    CreateGameControllers();
    AddAccountServices(params);

    WireConnectionCommands();
    comms->onConnected.Subscribe(*this, [this] { std::ignore = OnConnected(); });
    comms->onDisconnected.Subscribe(*this, [this] { OnDisconnected(); });
    comms->onBeginDisconnect.Subscribe(*this, [this] { OnBeginDisconnect(); });
    comms->onShutdown.Subscribe(*this, [this] { std::ignore = OnShutdownAsync(); });
    // Nothing raises the return from the background on this platform; the handler stands ready for one that does.
    background->OnBackFromBackground.Subscribe(*this,
                                               [this](bool timeout, const std::chrono::duration<double>& interval) {
                                                   OnBackFromBackground(timeout, interval);
                                               });
    // The social network counts the app's activations, one for each return too.
    background->OnBackFromBackground.Subscribe(*facebook, [facebook = engine::Ref<BgFacebookController>(facebook)](
                                                              bool, const std::chrono::duration<double>&) {
        if (facebook && facebook->api)
            std::ignore = facebook->api->OnResume();
    });
}

void BgController::CreateGameControllers() {
    BgModel& models = Bg::M();
    const auto send = [comms = engine::Ref<CommsController>(comms)](MMessage message) {
        if (comms)
            comms->Send(message);
    };
    popups = Add(app_popups::CreateQueue());
    Bg::V().LobbyCommandQueue = BgCommandQueue::Create([](std::shared_ptr<void> popup, PopupDisplayMode mode) {
        // Lobby steps hand over popup components.
        auto component = std::static_pointer_cast<engine::Component>(popup);
        Bg::C().popups->DisplayPopup(engine::Ref<engine::Component>(component), mode, false);
    });
    lobby = Add(engine::Object::Create<LobbyController>());
    LobbyFooter = Add(engine::Object::Create<LobbyFooterController>(LobbyFooterController::Hooks{
        .view = &LobbyScreenFooter, .popupQueue = [] { return BgPopupManager::Current(); }}));
    LobbyBannerRotatingTextView::isLobbyDisplayed = [] { return Bg::V().IsLobbyDisplayed(); };
    Login = Add(engine::Object::Create<LoginController>());
    levelUp = Add(engine::Object::Create<LevelUpController>(
        models.player, profile,
        LevelUpController::Hooks{
            .sendAttributionEvent =
                [](std::string_view name) { Bg::C().tracker->TrackAppsFlyerEvent(std::string(name)); },
            .showLevelUpPopup = &MatchShell::ShowLevelUpPopup,
            .refreshLobby =
                [] {
                    if (Bg::C().lobby)
                        Bg::C().lobby->RefreshLobby();
                },
            // The match's messages again, now that they can offer what the new level opened.
            .requestImsEndGameEvent =
                [] {
                    if (Bg::C().game)
                        std::ignore = Bg::C().game->HandleIMSEndGameEvent();
                }}));
    tablesUnlockModel = std::make_shared<TablesUnlockModel>();
    tablesUnlock =
        Add(engine::Object::Create<TablesUnlockController>(
                models.lobby, tablesUnlockModel,
                TablesUnlockController::Hooks{
                    .loadRoom =
                        [](int roomIndex) {
                            if (auto node = Bg::V().lobby().Lock())
                                if (auto view = node->GetComponent<ZuvivaLobbyView>())
                                    view->LoadRoom(roomIndex, false);
                        },
                    .playTablesUnlockedAnimation =
                        [](std::vector<int> ids) { return Bg::C().lobby->PlayTablesUnlockedAnimation(std::move(ids)); },
                    .waitForLobbyQueueEmpty = [] { return Bg::V().LobbyCommandQueue->WaitForQueueEmpty(); },
                    .waitForPopupQueueEmpty = [] { return Bg::C().popups->WaitForPopupQueueEmpty(); }}),
            {.initialize = [this] { tablesUnlock->Initialize(*levelUp); }});
    LobbyTableView::isNewlyUnlocked = [model = std::weak_ptr(tablesUnlockModel)](const TableModel& table) {
        auto unlocks = model.lock();
        return unlocks && unlocks->GetNewlyUnlockedTableModelById(table.id) != nullptr;
    };
    LobbyTableView::removeNewlyUnlocked = [model = std::weak_ptr(tablesUnlockModel)](int tableId) {
        if (auto unlocks = model.lock())
            unlocks->RemoveTableFromNwelyUnlockedTables(tableId);
    };
    ZuvivaRoomsView::newlyUnlockedTableById = [model = std::weak_ptr(tablesUnlockModel)](int tableId) -> TablePtr {
        auto unlocks = model.lock();
        return unlocks ? unlocks->GetNewlyUnlockedTableModelById(tableId) : nullptr;
    };
    // What the match asks of the app goes through the shell, made with the match.
    matchShell = engine::Object::Create<MatchShell>();
    game = Add(engine::Object::Create<ZuvivaGameController>(
        MatchServices{.models = MakeMatchModels(models),
                      .commander = comms->Commander(),
                      .send = [comms = engine::Ref<CommsController>(comms)](
                                  const MMessage& message) { return comms && comms->Send(message); },
                      .shell = matchShell,
                      .screen = [] { return Bg::V().gameScreen.lock(); }}));
    matchShell->SetController(game);
    // The highlights measure through the board controller, which takes its place at the end of the list.
    auto board = engine::Object::Create<zuviva::BoardController>(engine::Ref<ZuvivaGameController>(game));
    TileHighlightController =
        Add(engine::Object::Create<zuviva::TileHighlightController>(engine::Ref<ZuvivaGameController>(game), board));
    FlyGoodsToPlace = Add(engine::Object::Create<FlyGoodsToPlaceController>(LoadFlyGoodsToPlaceSettings()));
    TileSkins = MakeTileSkins([comms = engine::Ref<CommsController>(comms)](const MMessage& message) {
        return comms && comms->Send(message);
    });
    auto skinsWiring = Add(std::make_shared<TileSkinsWiring>(TileSkins));
    goods->AddControllerToGoodsReceiversList(skinsWiring);
    stars =
        Add(engine::Object::Create<StarsController>(
                models.player, models.lobby, tablesUnlockModel,
                StarsController::Hooks{
                    .checkAndUpdateMultiplier =
                        [] {
                            if (auto screen = Bg::V().game.Lock())
                                if (auto info = screen->GetComponentInChildren<GameInfoView>(true))
                                    info->CheckAndUpdateMultiplier();
                        },
                    .showStarsUnlockedPopup =
                        [] { Bg::C().popups->DisplayPopup(PopupType::StarsUnlocked, PopupDisplayMode::ShowAndKeep); }}),
            {.initialize = [this] {
                stars->Initialize(*levelUp);
                stars->FollowMatch(*game);
            }});
    StarsBarTooltipPopup::closeTriggers =
        [game = engine::Ref<ZuvivaGameController>(game)](std::function<void()> close) -> std::function<void()> {
        if (!Bg::HasC() || !game)
            return {};
        const auto back = Bg::C().BackButtonController->Subscribe(close);
        const auto roundEnd = game->OnEndRoundFlowStarted.Subscribe(*game, std::move(close));
        return [game, back, roundEnd] {
            if (Bg::HasC() && Bg::C().BackButtonController)
                Bg::C().BackButtonController->Unsubscribe(back);
            if (game)
                game->OnEndRoundFlowStarted.Unsubscribe(roundEnd);
        };
    };
    tutorial = Add(engine::Object::Create<TutorialController>(
                       engine::Ref<ZuvivaGameController>(game),
                       [](int type) {
                           const auto screen = std::dynamic_pointer_cast<engine::Component>(Bg::V().gameScreen.lock());
                           return TutorialTooltip::Show(type, screen ? screen->GetNode() : engine::Ref<engine::Node>());
                       }),
                   {.initialize = [this] { tutorial->Initialize(); }, .dispose = [this] { tutorial->Dispose(); }});
    Add(profile);
    tables = Add(engine::Object::Create<TablesController>(TablesController::Setup{
        .lobby = models.lobby,
        .collection = models.gameCollection,
        .send = [comms =
                     engine::Ref<CommsController>(comms)](MMessage message) { return comms && comms->Send(message); },
        .balance = [] { return Bg::M().player->balance(); },
        .voucherCount =
            [](const TablePtr& table) {
                return TableModelExtensions::GetVoucherCount(table, Bg::M().voucherGroup.get());
            },
        .findGame =
            [game = engine::Ref<ZuvivaGameController>(game)](GameTableData table, bool showCloseButton) {
                if (game)
                    std::ignore = game->TryShowFindGamePopup(table, showCloseButton, OpenTableRequestOrigin::Unknown);
            },
        .insufficientBalance =
            [](std::int64_t) {
                if (Bg::C().lobby->openCashier)
                    Bg::C().lobby->openCashier();
            },
        // The search shows the next opponent: the last one's photo must not stand in for them.
        .clearOpponentPicture =
            [] {
                if (Bg::M().opponent)
                    Bg::M().opponent->SetProfilePicture(nullptr);
            }}));
    lobby->findGame = [game = engine::Ref<ZuvivaGameController>(game)](GameTableData table, bool showCloseButton,
                                                                       OpenTableRequestOrigin origin) {
        return game->TryShowFindGamePopup(table, showCloseButton, origin);
    };
    audio = Add(engine::Object::Create<AudioController>());
    // The vibration switch as it was stored, before anything vibrates.
    if (auto haptics = Platform().haptics)
        Vibration = Add(std::make_shared<VibrationController>(*haptics));
    rematch = Add(std::make_shared<RematchController>(RematchController::Hooks{
        .send = send,
        .firstGameId = [game = engine::Ref<ZuvivaGameController>(game)] -> std::int64_t {
            return game ? game->Models().collection->firstGameId : 0;
        },
        .reportAnalyticsEvent = [](std::string_view name) { Bg::C().ReportEvent(std::string(name)); },
        .playStartGameSound =
            [] {
                if (Bg::C().audio)
                    Bg::C().audio->PlaySound(SfxType::Start_Game_Clicked);
            }}));
    bonusModel = std::make_shared<BonusModel>();
    bonus = Add(engine::Object::Create<BonusController>(
        BonusController::Setup{.model = bonusModel,
                               .player = models.player,
                               .profile = profile,
                               .screens = engine::Object::Create<LobbyBonusScreens>(),
                               .send = send}));
    rateus = Add(std::make_shared<RateusController>(bonusModel, Platform().review));
    // TODO(quest): the tile quest's controller.
    // TODO(tollmere): the board-and-dice feature's controller.
    // TODO(albums): the collectible albums' controller, whose popup is the one timer owner.
    cometEffects = Add(std::make_shared<BgCometEffectsController>([] { return Bg::V().PopupsLayer; }));
    goods->cometEffects = cometEffects;
    // TODO(albums): the new-content popup of a level-up's unlocked album or tile quest has its controller here.
    // TODO(albums): the trophies popup that the player settings open has its controller here.
    versionController = Add(std::make_shared<VersionController>(app_popups::OpenPage));
    Add(goods);
    // TODO(minigames): the mini-games' controller.
    tips = Add(std::make_shared<TipsController>(LoadSearchTips(), [] { return Bg::M().player->level(); }));
    PlayTileController = Add(engine::Object::Create<zuviva::PlayTileController>(engine::Ref<ZuvivaGameController>(game),
                                                                                TileHighlightController));
    PlaySuperTileController = Add(engine::Object::Create<zuviva::PlaySuperTileController>(
        engine::Ref<ZuvivaGameController>(game), TileHighlightController, SuperTileSettings{}));
    BoardController = Add(board);
}

void BgController::AddAccountServices(const BgInitParams& params) {
    accountScreens = std::make_shared<AccountScreens>();
    accountScreens->tileSkins = TileSkins;
    lobby->openProfile = [] { std::ignore = ZuvivaLobbyView::OpenPlayerProfile(ProfileTab::Profile); };
    lobby->openSettings = [] { std::ignore = AccountScreens::ShowPlayerSettings(); };
    lobby->openCashier = [store = engine::Ref<StoreController>(store)] {
        if (store)
            store->OpenCashier();
    };
    if (auto desktop = std::dynamic_pointer_cast<DesktopSocialNetwork>(Platform().social))
        desktop->SetSignInDialog(std::make_shared<PopupSignInDialog>());

    AccountServices& account = AccountServices::Current();
    account.learnMoreUrl = params.params.Section("account").attribute("learnMoreUrl").as_string();
    account.openUrl = app_popups::OpenPage;
    account.showPopup = [](PopupType type) {
        if (auto queue = BgPopupManager::Current().Lock())
            queue->DisplayPopup(type, PopupDisplayMode::ShowAndRemove);
    };
    account.deleteAppleUser = [] { return Bg::C().apple->DeleteAppleUser(); };
    account.storedAppleUserId = [] { return Bg::C().apple->StoredUserId(); };
    account.rememberAppleUser = [](const AppleData& apple) { Bg::M().player->appleConnectUser = apple; };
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

void BgController::WireConnectionCommands() {
    comms->SetActivityTest([] { return Bg::isActive(); });
    comms->SetProductionBuild(Bg::consts().IsProdcution());
    RegisterConnectionCommands(
        *comms,
        {.markMaintenance = [] { Bg::M().lobby->IsInMaintenance = true; },
         .setLoginAccountStatus = [](LoginAccountStatus status) { Bg::M().player->loginAccountStatus = status; }});
    comms->Commander().Create<LoginCommand>();
    comms->Commander().Create<UpdateCommand>();
    comms->Commander().Create<GetRoomsCommand>();
    comms->Commander().Create<LockModeCommand>();
    RegisterTileSkinCommands(comms->Commander(), Bg::M().player, Bg::M().TileSkin,
                             engine::Ref<TileSkinsController>(TileSkins));
    comms->Commander().Create<GetTablesDataCommand>(true, {}, engine::Ref<TablesController>(tables));
    comms->Commander().Create<SendPushIdCommand>();
    RegisterAccountCommands(comms->Commander(), Bg::M().player);
    RegisterMatchCommands(comms->Commander(), game, matchShell);
    RegisterProgressionCommands(
        comms->Commander(), Bg::M().player, *levelUp, profile,
        {.readRateUsBonus =
             [bonus = bonusModel](const MMessage& message) { RateusController::ReadLevelUpBonus(*bonus, message); },
         .refreshLobby =
             [] {
                 if (Bg::C().lobby)
                     Bg::C().lobby->RefreshLobby();
             },
         .clearAllPopups = [] { Bg::C().popups->ClearAllPopups(); }});
    RegisterBonusCommands(
        comms->Commander(),
        {.model = bonusModel,
         .controller = engine::Ref<BonusController>(bonus),
         .player = Bg::M().player,
         .profile = profile,
         .goods = goods,
         .hooks = {.isLobbyDisplayed = [] { return Bg::V().IsLobbyDisplayed(); },
                   .setShowAwardBonus = [] { Bg::M().lobby->showAwardBonus = true; },
                   .isRateUsPopupActive =
                       [] {
                           auto manager = BgPopupManager::Current();
                           return manager && manager->TryGetActivePopup<RateUsPopup>();
                       },
                   .closeRateUsPopup =
                       [] {
                           if (auto manager = BgPopupManager::Current())
                               if (auto popup = manager->TryGetActivePopup<RateUsPopup>())
                                   popup->Close();
                       },
                   .closeActivePopup = [] { std::ignore = Bg::C().popups->CloseActivePopupAsync(true); }}});
}

void BgController::OnDestroyed() {
    // Product analytics sends what it queued before the app goes; a restart keeps the queue.
    if (analytics && AppTools::isQuitting())
        analytics->Flush();
    if (comms && comms->GetState() != CommsController::State::Terminated)
        comms->ShutDown(CommsController::TerminationReason::Cheat);
    if (comms)
        comms->Destroy();
    if (popups)
        popups->Destroy();
    if (store)
        store->Destroy();
    if (ims) {
        if (const auto& handler = ims->imsHandler())
            handler->Destroy();
        ims->Destroy();
    }
    if (comm)
        comm->Destroy();
    if (bonus)
        bonus->Destroy();
    if (levelUp)
        levelUp->Destroy();
    if (tablesUnlock)
        tablesUnlock->Destroy();
    if (stars)
        stars->Destroy();
    if (tutorial) {
        tutorial->Dispose();
        tutorial->Destroy();
    }
    for (const std::shared_ptr<engine::Object>& input : std::initializer_list<std::shared_ptr<engine::Object>>{
             PlayTileController, PlaySuperTileController, TileHighlightController, BoardController})
        if (input)
            input->Destroy();
    if (game)
        game->Destroy();
    if (matchShell)
        matchShell->Destroy();
    if (audio)
        audio->Destroy();
    if (TileSkins)
        TileSkins->Destroy();
    if (facebook)
        facebook->Destroy();
    if (notifications)
        notifications->Destroy();
    if (apple)
        apple->Destroy();
}

void BgController::InitializeGameControllers() {
    for (const auto& initialize : _initializers)
        initialize();
}

void BgController::DisposeGameControllers() {
    for (const auto& dispose : _disposers)
        dispose();
}

BgCommander& BgController::commander() const {
    return comms->Commander();
}

void BgController::ReportEvent(const std::string& name,
                               const std::vector<std::pair<std::string, std::string>>& properties) {
    Bg::Report("Analytics event: " + name);
    if (analytics)
        analytics->ReportEvent(name, properties);
    onAnalyticsEvent.Raise(name);
}

void BgController::StopTimers() {
    Bg::Report("BgController.StopTimers");
    for (const auto& owner : _timerOwners)
        owner->OnTimeStateChange(false);
}

void BgController::RestartTimers() {
    Bg::Report("BgController.RestartTimers");
    for (const auto& owner : _timerOwners)
        owner->OnTimeStateChange(true);
}

void BgController::RestartApp() {
    std::ignore = RestartAtFrameEnd();
}

engine::Task<> BgController::RestartAtFrameEnd() {
    if (_restarting)
        co_return;
    _restarting = true;
    // A purchase that completes from here on is the next run's to show: this run's layers are about to go.
    if (store)
        store->Retire();
    // The caller may be a popup's click or a command of the roots that the restart replaces.
    co_await engine::FrameEnd();
    Bg::Report("BgController.RestartApp");
    if (comms->GetState() != CommsController::State::Terminated)
        comms->ShutDown(CommsController::TerminationReason::Cheat);
    commander().Reset();
    Bg::instance().Reset();
    // Every flow of the old start, its start-up and logins among them, ends here; this one is running and goes on.
    engine::Scheduler::EndAllFlows();
    engine::Scene::Load("UI", engine::Scene::Mode::Single);
}

std::string BgController::SupportPageUrl() const {
    const BgModel& models = Bg::M();
    return Bg::initParams().params.contactUs.SupportPageUrl(
        Bg::consts().Environment(), {.deviceId = models.device->deviceId.value_or(""),
                                     .userId = models.player->user_id(),
                                     .platform = "ANDROID",
                                     .language = models.text->lang() ? models.text->lang()->iso : "en",
                                     .version = models.lobby->SupportUrlVersion.value_or("")});
}

void BgController::OpenSupportPage() {
    app_popups::OpenPage(SupportPageUrl());
}

} // namespace zuviva
