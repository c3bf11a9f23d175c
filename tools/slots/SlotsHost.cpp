/*
 * Runs a window in which a slot machine can be chosen, downloaded and played. The app object sets
 * up storage, the HTTP client and either an in-process sandbox or a given service, and stores the
 * login in a shared slot before it instantiates the screen, whose OnStart reads it. A start button
 * goes through Start into the module, whose progress and end events come back to the bar and the
 * status line. The load and close events set and clear _game, from which each update takes the
 * balance.
 */
#include "tools/slots/SlotsHost.h"

#include <chrono>

#include "app/GameComponents.h"
#include "common/format/NumberFormat.h"
#include "common/frame/AppTools.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/net/HttpClient.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StoredSettings.h"
#include "engine/time/Time.h"
#include "sandbox/Sandbox.h"
#include "slots/ModularClass.h"
#include "slots/RegisterSlots.h"
#include "slots/SlotGameEvents.h"
#include "slots/game/SlotGameManager.h"

namespace zuviva::slots {
namespace {

// One login for the whole process, built with empty strings on first use. Reading it does not
// clear it, so a later host gets the same login until SetLogin replaces it.
SlotsHost::Login& NextLogin() {
    static SlotsHost::Login login;
    return login;
}

/// The machine ids of the service.
constexpr int ThreeReelsMachine = 1;
constexpr int FiveReelsMachine = 7;

} // namespace

void SlotsHost::Describe(engine::ComponentDescription<SlotsHost>& description) {
    description.Required("_main", &SlotsHost::_main)
        .Required("_progress", &SlotsHost::_progress)
        .Required("_fill", &SlotsHost::_fill)
        .Required("_status", &SlotsHost::_status)
        .Required("_buttons", &SlotsHost::_buttons)
        .Required("_balance", &SlotsHost::_balance)
        .Required("_balanceText", &SlotsHost::_balanceText)
        .Action("StartThreeReels", &SlotsHost::StartThreeReels)
        .Action("StartFiveReels", &SlotsHost::StartFiveReels);
}

void SlotsHost::SetLogin(Login login) {
    NextLogin() = std::move(login);
}

void SlotsHost::OnStart() {
    // The login is read once, here, so a SetLogin after this point does not reach this host. The
    // same base address is passed twice because it serves both the calls and the bundles.
    _main->Init("", NextLogin().token, NextLogin().server, NextLogin().server);
    _main->OnLoadingProgress.Subscribe(*this, [this](float progress) { ShowProgress(progress); });
    _main->OnLoadingDone.Subscribe(*this, [this](const std::string& error) { ShowDone(error); });
    SlotGameEvents::GameLoaded.Subscribe(*this, [this] { FindGame(); });
    // Without a game the next OnUpdate finds nothing to show and hides the balance.
    SlotGameEvents::GameClosed.Subscribe(*this, [this] { _game = {}; });
    _balance->SetActive(false);
}

void SlotsHost::FindGame() {
    if (auto container = _main->slot_target.Lock())
        _game = container->GetComponentInChildren<SlotGameManager>(true);
}

void SlotsHost::OnUpdate(float /*deltaSeconds*/) {
    // The machine's own count, which it changes as a spin is sent, settled, refused or failed; hidden under the
    // pay table, whose close button it would cover.
    auto game = _game.Lock();
    const bool shown = game && game->IsInitialised() && game->CanRunSlots();
    if (_balance->ActiveSelf() != shown)
        _balance->SetActive(shown);
    // An empty _shownBalance equals no number, so the first balance is written even when it is 0;
    // after that the text is set again when the count changes.
    if (!shown || _shownBalance == game->MyCoinBalance)
        return;
    _shownBalance = game->MyCoinBalance;
    _balanceText->SetText(NumberFormat::FormatLong(static_cast<double>(*_shownBalance), -1));
}

void SlotsHost::StartThreeReels() {
    Start(ThreeReelsMachine);
}

void SlotsHost::StartFiveReels() {
    Start(FiveReelsMachine);
}

void SlotsHost::Start(int machine) {
    // The text and the bar are set before StartGame, so an end reported from within that call
    // would still have the last word through ShowDone.
    _status->SetText("Loading...");
    ShowProgress(0);
    _progress->SetActive(true);
    _main->StartGame(Game, Version, machine);
}

void SlotsHost::ShowProgress(float progress) {
    const auto track = _fill->Parent();
    const auto trackRect = track ? track->GetComponent<engine::RectTransform>() : engine::Ref<engine::RectTransform>();
    const auto fill = _fill->GetComponent<engine::RectTransform>();
    if (!trackRect || !fill)
        return;
    // The full bar is 8 units narrower than its track: with a track of 408 the width is 400, and a
    // progress of 0.25 gives a fill of 100. Progress outside 0 to 1 is clamped, and the height
    // stays.
    const float width = trackRect->SizeDelta().x - 8;
    fill->SetSizeDelta({width * std::clamp(progress, 0.0F, 1.0F), fill->SizeDelta().y});
}

// An empty error means success. Either way the bar goes and the status line invites a choice or
// gives the reason.
void SlotsHost::ShowDone(const std::string& error) {
    _progress->SetActive(false);
    _status->SetText(error.empty() ? "Choose a machine" : "The machine could not be loaded: " + error);
}

void RegisterSlotsHost() {
    RegisterSlots();
    engine::RegisterComponent<SlotsHost>("SlotsHost");
}

SlotsHostApp::SlotsHostApp(Options options) {
    // Empties the folder before anything opens files in it, so every run starts without earlier
    // data or cached bundles. A folder that does not exist yet is no error.
    std::filesystem::remove_all(options.folder);
    auto data = std::make_shared<engine::DataFolder>();
    data->SetPath(options.folder / "app");
    engine::Services::Install(data);
    engine::Services::Install(std::make_shared<engine::StoredSettings>());
    engine::Services::Install(std::make_shared<engine::HttpClient>());
    std::string token = options.token;
    if (options.server.empty()) {
        sandbox::Settings settings;
        settings.dataFolder = options.folder / "sandbox";
        server = std::make_unique<sandbox::Sandbox>(settings);
        server->Start();
        const auto& account = server->SetUpAccount({.deviceId = "slots-host",
                                                    .token = "slots-host-token",
                                                    .nickname = "Slots",
                                                    .balance = options.startingCoins});
        _accountId = account.id;
        // The sandbox's account replaces whatever token the options carried.
        token = account.token;
        _server = "http://127.0.0.1:" + std::to_string(server->HttpPort()) + "/slots/";
    } else {
        // Both branches leave a base address that ends in a slash, so a given path /slots becomes
        // /slots/.
        _server = options.server.ends_with('/') ? options.server : options.server + "/";
    }
    app = std::make_unique<engine::Application>(engine::ApplicationOptions{
        .window = {.title = "Zuviva slots", .size = {options.width, options.height}, .hidden = options.headless},
        .headless = options.headless,
        .simulated = options.simulated});
    if (server) {
        // The flag is copied because options is gone once the constructor returns, while the loop
        // keeps this phase. The sandbox gets the engine's time, so both follow one clock.
        app->Loop().AddPhase(-1, "sandbox", [this, simulated = options.simulated] {
            const std::chrono::milliseconds now{engine::Time::UtcMilliseconds()};
            if (simulated)
                server->PollInStep(now);
            else
                server->Poll(now);
        });
    }
    AppTools::Attach(*app, data->Path().string());
    RegisterGameComponents();
    RegisterSlotsHost();
    SlotsHost::SetLogin({.token = token, .server = _server});
    engine::Scene::CreateEmpty("Slots");
    engine::Node::Create("SlotsModule")->AddComponent<ModularClass>();
    app->Library().Instantiate(SlotsHost::Template);
}

// The scene goes first, while the app and its services still exist. The app follows, and with it
// the loop phase that polls the sandbox, which is why the sandbox is stopped last.
SlotsHostApp::~SlotsHostApp() {
    engine::Scene::Reset();
    engine::Object::DestroyPending();
    app.reset();
    AppTools::Reset();
    engine::Services::Install<engine::HttpClient>(nullptr);
    if (server)
        server->Stop();
}

} // namespace zuviva::slots
