/*
 * Builds the core controllers of a root, one function for each step. A step creates its
 * controller, keeps it in a field of the root and enters it in the root's list with `Add`, some
 * with their own way of being destroyed. Settings come from `Bg::initParams()`, which throws until
 * the start-up parameters are stored, so those must be in place first. Callbacks that need the
 * models ask `Bg::M()` when they run, because `Bg::Reset` puts a new model root in place of the
 * one present at installation.
 */
#include "core/InstallCore.h"

#include <stdexcept>

#include <pugixml.hpp>

#include "assets/ViewModel.h"
#include "comms/commands/ConnectionCommands.h"
#include "comms/connection/CommsController.h"
#include "comms/connection/CommsModel.h"
#include "comms/dispatch/BgCommander.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/parsing/BgModelParser.h"
#include "comms/models/player/PlayerModel.h"
#include "comms/models/records/SmallModels.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/UpdateCommand.h"
#include "core/app/shell/AndroidBackButtonController.h"
#include "core/app/shell/AppMessages.h"
#include "core/app/startup/BgInitParams.h"
#include "core/config/ConfigController.h"
#include "core/config/VersionController.h"
#include "core/device/DeviceController.h"
#include "core/launch/BgExternalParamsController.h"
#include "core/login/LoginCommand.h"
#include "core/login/LoginController.h"
#include "core/storage/BackgroundController.h"
#include "core/storage/LocalDataController.h"
#include "engine/net/HttpClient.h"
#include "engine/object/Service.h"
#include "engine/storage/StoredSettings.h"
#include "ui/popups/manager/BgPopupManager.h"

namespace zuviva {

namespace {

// Starts from the defaults of `ConnectionParams` and overrides what the section gives: a missing
// section returns them untouched, and a missing timeout attribute falls back to the value already
// there. Just the exact text "websocket" selects that protocol; another spelling, such as
// "WebSocket", leaves the default protocol.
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

} // namespace

void InstallLaunchParams(BgController& root) {
    // The launch link is copied into the callback here, so the callback does not depend on the
    // parameters staying alive. An empty link is given as no link at all.
    root.external = root.Add(ExternalParamsManager::Create<BgExternalParamsController>(
        [link = Bg::initParams().launchLink]() -> std::optional<std::string> {
            return link.empty() ? std::nullopt : std::optional(link);
        },
        BgExternalParamsController::Hooks{
            .targets =
                [] {
                    // The targets are addresses inside the current models, gathered at each call
                    // instead of once at installation. A set kept across `Bg::Reset` would still
                    // point into the models that were replaced.
                    BgModel& models = Bg::M();
                    PlayerModel& player = *models.player;
                    return LaunchTargets{.xmlVer = &models.view->xmlVer,
                                         .assetVer = &models.view->assetVer,
                                         .sndVer = &models.view->sndVer,
                                         .avatarVer = &models.view->avatarVer,
                                         .ip = &player.ip,
                                         .sid = &player.sid,
                                         .cid = &player.cid,
                                         .agid = &player.agid,
                                         .adid = &player.adid,
                                         .extData = &player.extData,
                                         .bonusCode = &player.bonusCode,
                                         .webPlatform = &models.device->webPlatform,
                                         .qaOverrideIndex = &models.comms->qaOverrideIndex};
                },
            .isLoggedIn = [] { return Bg::M().player->userLoggedIn; },
            .relogin = [] { std::ignore = Bg::C().Login->LoginRequest(Bg::M().player->IsConnectedToFacebook()); },
        }));
}

void InstallConfig(BgController& root) {
    root.config = root.Add(engine::Object::Create<ConfigController>(Bg::initParams().params.configXML,
                                                                    engine::Service<engine::HttpClient>(),
                                                                    engine::Service<engine::StoredSettings>()));
}

void InstallDevice(BgController& root) {
    root.device = root.Add(engine::Object::Create<DeviceController>(*Bg::M().localData));
}

void InstallBackButton(BgController& root) {
    root.BackButtonController = root.Add(engine::Object::Create<AndroidBackButtonController>());
}

void InstallBackground(BgController& root) {
    // An instance may already exist from an earlier root. The cast gives null both when there is
    // none and when it is of another type; the check below tells the two apart and throws for the
    // second, so that a foreign instance is not quietly replaced.
    root.background = std::dynamic_pointer_cast<BgBackgroundController>(BackgroundController::Instance());
    if (!root.background && BackgroundController::Instance())
        throw std::logic_error("The background controller is not the app's");
    if (!root.background)
        root.background = BackgroundController::Create<BgBackgroundController>();
    // Reached with a found instance as well as a new one, so each new root lists the watcher even
    // when it did not create it.
    root.Add(root.background);
}

void InstallComms(BgController& root) {
    // The connection ends with its root: a session still open is ended as a cheat's restart ends it.
    root.comms =
        root.Add(engine::Object::Create<CommsController>(ReadConnectionParams(Bg::initParams().params), Bg::M().comms),
                 {.destroy = [&root] {
                     // A connection that has already terminated is not shut down again, which
                     // keeps its first termination reason; `Destroy` follows in both cases. The
                     // callback reads `root.comms` when it runs, so the field must still be set
                     // when the list is torn down.
                     if (root.comms->GetState() != CommsController::State::Terminated)
                         root.comms->ShutDown(CommsController::TerminationReason::Cheat);
                     root.comms->Destroy();
                 }});
    // Asked through a callback because the answer changes while the app runs, unlike the build
    // kind on the next line, which is passed once as a value.
    root.comms->SetActivityTest([] { return Bg::isActive(); });
    root.comms->SetProductionBuild(Bg::consts().IsProduction());
    // The commands reach the models through these two callbacks, so a maintenance notice or a
    // login status that arrives after a `Bg::Reset` lands in the new models.
    RegisterConnectionCommands(
        *root.comms,
        {.markMaintenance = [] { Bg::M().lobby->IsInMaintenance = true; },
         .setLoginAccountStatus = [](LoginAccountStatus status) { Bg::M().player->loginAccountStatus = status; }});
}

void InstallModelParsing(BgController& root) {
    root.Add(root.Parsing);
}

void InstallPopups(BgController& root) {
    // The callback holds the root by reference and destroys the queue that `root.popups` names at
    // that moment, so the root has to outlive its list.
    root.popups = root.Add(app_popups::CreateQueue(), {.destroy = [&root] { root.popups->Destroy(); }});
}

void InstallLogin(BgController& root) {
    root.Login = root.Add(engine::Object::Create<LoginController>());
    // The command is created after the controller is stored in `root.Login`, so the field is
    // already set when the command comes into being.
    root.commander().Create<LoginCommand>();
}

void InstallVersion(BgController& root) {
    root.versionController = root.Add(std::make_shared<VersionController>(app_popups::OpenStorePage));
    root.commander().Create<UpdateCommand>();
}

} // namespace zuviva
