#include "core/app/BgController.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include "assets/AssetBundleController.h"
#include "assets/BgRemoteAssetController.h"
#include "assets/DynamicAssetVersions.h"
#include "assets/DynamicAssetsController.h"
#include "assets/ViewModel.h"
#include "comms/commands/ConnectionCommands.h"
#include "comms/connection/CommsController.h"
#include "comms/connection/CommsModel.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/parsing/BgModelParser.h"
#include "comms/models/player/PlayerModel.h"
#include "comms/models/records/SmallModels.h"
#include "core/app/AndroidBackButtonController.h"
#include "core/app/AppOffers.h"
#include "core/app/AppPopups.h"
#include "core/app/AppStoreScreens.h"
#include "core/app/Bg.h"
#include "core/app/BgInitParams.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/ForceUpdateCommand.h"
#include "core/app/MatchShell.h"
#include "core/config/ConfigController.h"
#include "core/config/VersionController.h"
#include "core/device/DeviceController.h"
#include "core/launch/BgExternalParamsController.h"
#include "core/log/LoggerController.h"
#include "core/login/LoginCommand.h"
#include "core/login/LoginController.h"
#include "core/storage/StateController.h"
#include "core/text/TextModel.h"
#include "economy/bonus/BonusCommands.h"
#include "economy/bonus/BonusController.h"
#include "economy/bonus/BonusModel.h"
#include "economy/bonus/MGAPController.h"
#include "economy/goods/GoodsController.h"
#include "economy/store/BgCommManager.h"
#include "economy/store/PurchaseController.h"
#include "economy/store/StoreController.h"
#include "engine/async/Scheduler.h"
#include "engine/async/Waits.h"
#include "engine/net/HttpClient.h"
#include "engine/object/Service.h"
#include "engine/scene/Scene.h"
#include "engine/storage/StoredSettings.h"
#include "lobby/GetRoomsCommand.h"
#include "lobby/LobbyController.h"
#include "platform/PlatformServices.h"
#include "platform/opener/UrlOpener.h"
#include "progression/ProgressionCommands.h"
#include "progression/levels/LevelUpController.h"
#include "progression/profile/ZuvivaPlayerProfileController.h"
#include "zuviva/match/commands/MatchCommands.h"
#include "zuviva/match/controller/ZuvivaGameController.h"
#include "zuviva/match/services/AudioController.h"

namespace zuviva {

namespace {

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

/// The level-up message, awaited until the player closes it.
engine::Task<> ShowLevelUp(LevelUpData data) {
    auto popup = Bg::C().popups->ShowMessage({.title = "Level Up!",
                                              .description = fmt::format("You reached level {}", data.NewLevel),
                                              .buttons = {{"OK", [] {}}}});
    co_await engine::Until([popup] { return !popup.Lock(); });
}

void OpenUrl(const std::string& url) {
    Bg::Report("Opening " + url);
    if (!Platform().opener->Open(url))
        Bg::ReportError("The address could not be opened: " + url);
}

} // namespace

BgController::BgController() = default;

BgController::~BgController() = default;

void BgController::OnCreated() {
    const BgInitParams& params = Bg::initParams();
    if (!LoggerController::Instance())
        _logger = LoggerController::Create<BgLoggerController>();
    else
        _logger = LoggerController::Instance();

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
    device = Add(engine::Object::Create<DeviceController>(*Bg::M().localData));
    BackButtonController = Add(engine::Object::Create<AndroidBackButtonController>());
    comms = Add(engine::Object::Create<CommsController>(ReadConnectionParams(params.params), Bg::M().comms));
    loader = Add(std::make_shared<BgRemoteAssetController>());
    dynamicAssets = Add(engine::Object::Create<DynamicAssetsController>(
        [] -> const ViewModel& { return *Bg::M().view; },
        [] -> const DynamicAssetVersions& { return *Bg::M().dynamicAssetVersions; }));
    assetBundles = Add(std::make_shared<AssetBundleController>());
    Parsing = Add(std::make_shared<BgModelParser>());
    popups = Add(engine::Object::Create<AppPopups>());
    Login = Add(engine::Object::Create<LoginController>());
    lobby = Add(engine::Object::Create<LobbyController>());
    audio = Add(engine::Object::Create<AudioController>());
    matchShell = Add(engine::Object::Create<MatchShell>());
    game = Add(engine::Object::Create<ZuvivaGameController>(
        MatchServices{.models = MakeMatchModels(Bg::M()),
                      .commander = comms->Commander(),
                      .send = [comms = engine::Ref<CommsController>(comms)](
                                  const MMessage& message) { return comms && comms->Send(message); },
                      .shell = matchShell,
                      .screen = [] { return Bg::V().gameScreen.lock(); }}));
    matchShell->SetController(game);
    lobby->findGame = [game = engine::Ref<ZuvivaGameController>(game)](GameTableData table, bool showCloseButton,
                                                                       OpenTableRequestOrigin origin) {
        return game->TryShowFindGamePopup(table, showCloseButton, origin);
    };
    auto send = [comms = engine::Ref<CommsController>(comms)](MMessage message) {
        if (comms)
            comms->Send(message);
    };
    profile = Add(std::make_shared<ZuvivaPlayerProfileController>(
        Bg::M().player,
        ZuvivaPlayerProfileController::Hooks{
            .send = send,
            .reportAnalyticsEvent = [](std::string_view name) { Bg::C().ReportEvent(std::string(name)); },
            .showMessagePopup =
                [](UpdateDetailsMessage message) {
                    Bg::C().popups->ShowMessage({.description = message.description,
                                                 .buttons = {{message.buttonCaption, [] {}}},
                                                 .closeButton = message.showCloseButton});
                }}));
    goods = Add(std::make_shared<GoodsController>(profile));
    levelUp = Add(engine::Object::Create<LevelUpController>(
        Bg::M().player, profile,
        LevelUpController::Hooks{
            .sendAttributionEvent = [](std::string_view name) { Bg::C().ReportEvent(std::string(name)); },
            .showLevelUpPopup = [](LevelUpData data, PlayerViewData) { return ShowLevelUp(data); },
            .refreshLobby = [] {},
            // The in-app message service has no end-of-match offers to ask for yet.
            .requestImsEndGameEvent = [] {}}));
    bonusModel = std::make_shared<BonusModel>();
    bonus = Add(engine::Object::Create<BonusController>(
        BonusController::Setup{.model = bonusModel,
                               .player = Bg::M().player,
                               .profile = profile,
                               .screens = engine::Object::Create<BonusScreens>(),
                               .send = send}));
    state = std::make_shared<StateController>(engine::Service<engine::StoredSettings>());
    comm = Add(engine::Object::Create<BgCommManager>(BgCommManager::Setup{
        .baseUrl =
            params.params.urls.Select(Bg::consts().Environment(), Bg::M().comms->qaOverrideIndex).purchaseValidation,
        .signingKey = params.params.restSigningKey,
        .player = Bg::M().player,
        .isConnected = [comms = engine::Ref<CommsController>(comms)] { return comms && comms->IsConnected(); }}));
    comm->Init(Reconnected);
    store = Add(engine::Object::Create<StoreController>(StoreController::Setup{
        .purchases = PurchaseController::Instance(),
        .commManager = comm,
        .player = Bg::M().player,
        .profile = profile,
        .goods = goods,
        .state = state,
        .screens = std::make_shared<AppStoreScreens>(),
        .cashier = [] { return Bg::M().cashier(); },
        .setCashier = [](CashierPtr cashier) { Bg::M().SetCashier(std::move(cashier)); },
        .services = {.reportAnalytics = [](const std::string& name) { Bg::C().ReportEvent(name); }}}));
    MGAP = Add(CreateMGAPController());
    InstallOfferServices();
    versionController = Add(std::make_shared<VersionController>(OpenUrl));

    WireConnectionCommands();
    comms->onConnected.Subscribe(*this, [this] { std::ignore = OnConnected(); });
    comms->onDisconnected.Subscribe(*this, [this] { OnDisconnected(); });
    comms->onBeginDisconnect.Subscribe(*this, [this] { OnBeginDisconnect(); });
    comms->onShutdown.Subscribe(*this, [this] { std::ignore = OnShutdownAsync(); });
}

void BgController::WireConnectionCommands() {
    comms->SetActivityTest([] { return Bg::isActive(); });
    comms->SetProductionBuild(Bg::consts().IsProdcution());
    RegisterConnectionCommands(
        *comms,
        {.markMaintenance = [] { Bg::M().lobby->IsInMaintenance = true; },
         .setLoginAccountStatus = [](LoginAccountStatus status) { Bg::M().player->loginAccountStatus = status; }});
    comms->Commander().Create<LoginCommand>();
    comms->Commander().Create<ForceUpdateCommand>();
    comms->Commander().Create<GetRoomsCommand>();
    RegisterMatchCommands(comms->Commander(), game, matchShell);
    RegisterProgressionCommands(
        comms->Commander(), Bg::M().player, *levelUp, profile,
        {.readRateUsBonus = {}, .refreshLobby = [] {}, .clearAllPopups = [] { Bg::C().popups->ClearAllPopups(); }});
    RegisterBonusCommands(comms->Commander(),
                          {.model = bonusModel,
                           .controller = engine::Ref<BonusController>(bonus),
                           .player = Bg::M().player,
                           .profile = profile,
                           .goods = goods,
                           .hooks = {.isLobbyDisplayed = [] { return Bg::V().IsLobbyDisplayed(); },
                                     .setShowAwardBonus = [] { Bg::M().lobby->showAwardBonus = true; },
                                     .isRateUsPopupActive = [] { return false; },
                                     .closeRateUsPopup = [] {},
                                     .closeActivePopup = [] { Bg::C().popups->ClearAllPopups(); }}});
}

void BgController::OnDestroyed() {
    if (comms && comms->GetState() != CommsController::State::Terminated)
        comms->ShutDown(CommsController::TerminationReason::Cheat);
    if (comms)
        comms->Destroy();
    if (popups)
        popups->Destroy();
    if (store)
        store->Destroy();
    if (comm)
        comm->Destroy();
    if (bonus)
        bonus->Destroy();
    if (levelUp)
        levelUp->Destroy();
    if (game)
        game->Destroy();
    if (matchShell)
        matchShell->Destroy();
    if (audio)
        audio->Destroy();
}

void BgController::InitializeGameControllers() {
    for (const auto& controller : _initializables)
        controller->Initialize();
}

void BgController::DisposeGameControllers() {
    for (const auto& controller : _disposables)
        controller->Dispose();
}

BgCommander& BgController::commander() const {
    return comms->Commander();
}

void BgController::ReportEvent(const std::string& name) {
    Bg::Report("Analytics event: " + name);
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
    OpenUrl(SupportPageUrl());
}

} // namespace zuviva
