#include "core/app/BgController.h"

#include <stdexcept>

#include "assets/InstallAssets.h"
#include "assets/skins/InstallTileSkins.h"
#include "comms/connection/CommsController.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/parsing/BgModelParser.h"
#include "comms/models/player/PlayerModel.h"
#include "comms/models/records/SmallModels.h"
#include "core/InstallCore.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/app/Features.h"
#include "core/app/shell/AppMessages.h"
#include "core/app/shell/AppStoreScreens.h"
#include "core/app/startup/BgInitParams.h"
#include "core/config/BgConsts.h"
#include "core/log/LoggerController.h"
#include "core/storage/BackgroundController.h"
#include "core/storage/LocalDataController.h"
#include "core/storage/StateController.h"
#include "core/text/TextModel.h"
#include "economy/InstallEconomy.h"
#include "economy/store/StoreController.h"
#include "engine/async/Scheduler.h"
#include "engine/async/Waits.h"
#include "engine/object/Service.h"
#include "engine/scene/Scene.h"
#include "engine/storage/StoredSettings.h"
#include "ims/app/AppIMS.h"
#include "lobby/InstallLobby.h"
#include "progression/InstallProgression.h"
#include "services/InstallServices.h"
#include "services/analytics/BgTrackingController.h"
#include "services/experiments/ExperimentsManager.h"
#include "zuviva/InstallMatch.h"

namespace zuviva {

BgController::BgController() = default;

BgController::~BgController() = default;

void BgController::OnCreated() {
    FindAppComponents();
    // The platform-facing controllers.
    InstallLaunchParams(*this);
    InstallConfig(*this);
    InstallDevice(*this);
    InstallBackButton(*this);
    InstallBackground(*this);
    InstallTracking(*this);
    InstallMessages(*this);
    InstallComms(*this);
    InstallNotifications(*this);
    InstallSocial(*this);
    InstallRemoteAssets(*this);
    InstallAds(*this);
    InstallStore(*this);
    InstallDynamicAssets(*this);
    InstallAnalytics(*this);
    InstallModelParsing(*this);
    InstallRewardedVideo(*this);
    // The game's controllers.
    InstallPopups(*this);
    InstallLobby(*this);
    InstallLogin(*this);
    InstallLevels(*this);
    InstallMatch(*this);
    InstallGoodsFlights(*this);
    InstallTileSkins(*this);
    InstallStars(*this);
    InstallTutorial(*this);
    InstallPlayerProfile(*this);
    InstallTables(*this);
    InstallAudio(*this);
    InstallVibration(*this);
    InstallRematch(*this);
    InstallBonus(*this);
    InstallRateUs(*this);
    // The features, in the order the composition root names them.
    for (const FeatureInstall install : Features())
        install(*this);
    InstallCometEffects(*this);
    InstallVersion(*this);
    InstallGoods(*this);
    InstallTips(*this);
    InstallTilePlay(*this);
    InstallAccount(*this);
    for (const FeatureInstall install : FinalInstalls())
        install(*this);
    SubscribeToConnection();
}

std::function<bool(const MMessage&)> BgController::Sender() const {
    return [comms = engine::Ref<CommsController>(comms)](const MMessage& message) {
        return comms && comms->Send(message);
    };
}

void BgController::FindAppComponents() {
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
    // The in-app messages are handed the parser and the store's popups before the store is made; the parser takes
    // its place in the list further down.
    Parsing = std::make_shared<BgModelParser>();
    storeScreens = std::make_shared<AppStoreScreens>();
}

void BgController::SubscribeToConnection() {
    comms->onConnected.Subscribe(*this, [this] { std::ignore = OnConnected(); });
    comms->onDisconnected.Subscribe(*this, [this] { OnDisconnected(); });
    comms->onBeginDisconnect.Subscribe(*this, [this] { OnBeginDisconnect(); });
    comms->onShutdown.Subscribe(*this, [this] { std::ignore = OnShutdownAsync(); });
    // Nothing raises the return from the background on this platform; the handler stands ready for one that does.
    background->OnBackFromBackground.Subscribe(*this,
                                               [this](bool timeout, const std::chrono::duration<double>& interval) {
                                                   OnBackFromBackground(timeout, interval);
                                               });
}

void BgController::OnDestroyed() {
    // Each area's install handed over how what it made goes with the root.
    for (const auto& destroy : _destroyers)
        destroy();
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
    // A cheat ends the session with its own reason before it restarts; any other restart that finds the session
    // still open ends it the same way, but was not asked for by a cheat.
    const bool forCheat = comms->GetState() == CommsController::State::Terminated &&
                          comms->GetTerminationReason() == CommsController::TerminationReason::Cheat;
    if (comms->GetState() != CommsController::State::Terminated)
        comms->ShutDown(CommsController::TerminationReason::Cheat);
    commander().Reset();
    Bg::instance().Reset();
    Bg::M().lobby->LoginPopupsHeld = forCheat;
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
