#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameComponents.h"
#include "common/frame/AppTools.h"
#include "comms/connection/CommsController.h"
#include "comms/models/parsing/BgModelParser.h"
#include "comms/models/records/SmallModels.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/startup/BgInitParams.h"
#include "core/views/AppScenes.h"
#include "economy/offers/BgImsCashierPopup.h"
#include "economy/store/PurchaseControllerMobile.h"
#include "economy/store/Purchaser.h"
#include "engine/app/Application.h"
#include "engine/json/Json.h"
#include "engine/net/HttpClient.h"
#include "engine/object/Service.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StoredSettings.h"
#include "engine/time/Time.h"
#include "engine/ui/Ui.h"
#include "engine/ui/text/Text.h"
#include "features/minigames/models/MiniGameModel.h"
#include "features/missions/controllers/MissionAdapter.h"
#include "platform/PlatformServices.h"
#include "sandbox/Sandbox.h"
#include "sandbox/economy/Cashier.h"
#include "sandbox/economy/Progression.h"
#include "tests/support/Journey.h"
#include "ui/popups/manager/BgPopupManager.h"

namespace zuviva::testing {

/// Small steps, so that what the sandbox answers over the loopback arrives before the app's time-outs run out.
inline constexpr engine::Seconds FINE_STEP{0.002};
/// How far a wait moves the clock in a frame where nothing moves and nothing is on its way.
inline constexpr engine::Seconds QUIET_STEP{0.05};
/// The same where something moves on screen: a frame of a phone's display at 30 frames a second, as a phone that
/// saves its battery shows a screen.
inline constexpr engine::Seconds MOTION_STEP{1.0 / 30};

/// The whole app against the in-process sandbox, on the simulated clock, from the opening splash on.
class SandboxJourney : public ::testing::Test {
protected:
    void SetUp() override {
        // The player's phone speaks English, as a phone always tells its language; the desktop running the journey
        // may tell none, which the app would log as an error at every start.
        if (const char* language = std::getenv("LC_ALL"))
            _language = language;
        setenv("LC_ALL", "en_US.UTF-8", 1);
        // A unit test may have left its app root behind, bound to the settings store that is about to be replaced.
        Bg::Destroy();
        engine::Services::Install(std::make_shared<engine::DataFolder>());
        engine::Services::Install(std::make_shared<engine::StoredSettings>());
        engine::Services::Install(std::make_shared<engine::HttpClient>());
        engine::Services::Install(MakePlatform());
        // The purchase back-end outlives an app; each journey's app speaks to its own phone store.
        PurchaseController::Forget();
        sandbox::Settings settings;
        settings.dataFolder = engine::Service<engine::DataFolder>().Path() / "sandbox";
        settings.startingGamesPlayed = NewAccountGames();
        settings.firstMatchVariant = FirstMatchVariant();
        settings.promotionAtLogin = PromotionAtLogin();
        settings.cheats = Cheats();
        settings.switches = Switches();
        server = std::make_unique<sandbox::Sandbox>(settings);
        server->Start();
        app = std::make_unique<engine::Application>(engine::ApplicationOptions{
            .window = {.title = "journey", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
        // Each frame waits until the app has caught up with the sandbox, so that no step of the clock outruns the
        // loopback. The sandbox keeps the device's calendar time, as a live server would, so that offers that end at
        // a given moment end when the app counts them out.
        app->Loop().AddPhase(-1, "sandbox", [this] {
            const std::chrono::milliseconds now{engine::Time::UtcMilliseconds()};
            server->PollInStep(now + serverClockAhead);
        });
        app->Clock()->SetStep(FINE_STEP);
        // As the program does: the screen size, input and quitting reach the app's own tools.
        AppTools::Attach(*app, engine::Service<engine::DataFolder>().Path().string());
        RegisterGameComponents();
        Main::SetLaunch([this] {
            BgInitParams params{.params = InitParams::LoadFromContent(), .launchLink = LaunchLink()};
            RebaseServices(params.params, "http://127.0.0.1:" + std::to_string(server->HttpPort()) + "/");
            return params;
        });
    }

    void TearDown() override {
        // The purchase back-end outlives the app: once this start set it going, let it become ready, so that the next
        // journey does not find it waiting on a store of an app that is gone.
        // A start that never reached the store leaves nothing to wait for, so this waits a while at most.
        if (journey && Bg::HasC() && Bg::C().store)
            if (auto purchaser = PurchaseController::Instance()->GetPurchaser())
                for (int frame = 0; frame < 600 && !purchaser->IsInitialized(); ++frame)
                    journey->RunFrames(1);
        Main::SetLaunch({});
        Main::SetTestBuild(false);
        journey.reset();
        Bg::Destroy();
        app.reset();
        AppTools::Reset();
        engine::Services::Install<engine::HttpClient>(nullptr);
        // What lasts for the process goes with the journey, so that a test run after it in the same process finds
        // what a fresh process would: no purchase back-end, no missions, no phone services and no UI left alive.
        PurchaseController::Forget();
        missions::MissionAdapter::Reset();
        MiniGameModel::Forget();
        engine::Services::Install<PlatformServices>(nullptr);
        engine::Services::Install<engine::ui::Ui>(nullptr);
        server->Stop();
        if (_language)
            setenv("LC_ALL", _language->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }

    /// A returning player by default: a newcomer is sent straight into a first match instead of the lobby.
    virtual int NewAccountGames() const { return 1; }
    /// The variant of a newcomer's first match, as the server's lobby names it.
    virtual int FirstMatchVariant() const { return 0; }
    /// The link the app is opened with; none by default.
    virtual std::string LaunchLink() const { return {}; }
    /// Whether the login's messages open the sandbox's promotion.
    virtual bool PromotionAtLogin() const { return false; }
    /// Whether the sandbox obeys a test build's cheats.
    virtual bool Cheats() const { return false; }
    /// The switches of the sandbox's services that are on, by the names each service gives them; none by default.
    virtual std::set<std::string> Switches() const { return {}; }

    virtual std::shared_ptr<PlatformServices> MakePlatform() { return std::make_shared<PlatformServices>(); }

    /// Opens the splash under a journey that fails on any error that the journey itself does not name.
    engine::Journey& Start(std::string name) {
        journey = std::make_unique<engine::Journey>(*app, name, ::testing::TempDir() + "journeys/" + name);
        journey->SetQuietStep(QUIET_STEP);
        journey->SetMotionStep(MOTION_STEP);
        journey->SetHeldBack([this](int port) { return server->HoldsHttpFrom(port); });
        engine::Scene::Load("Splash");
        // The cashier comes with the lobby's data; the sandbox's own stands in for it before the store starts. The
        // purchase back-end lives for the whole process, so every journey gives it the same products.
        journey->WaitUntil([] { return Bg::HasC(); }, "the start-up");
        const auto cashierJson = sandbox::cashier::Json(sandbox::Account{});
        Bg::M().SetCashier(BgModelParser().ParseCashier(&cashierJson));
        return *journey;
    }

    /// How far the server's clock runs ahead of the device's; set it before the start, never during a journey.
    std::chrono::milliseconds serverClockAhead{0};
    void WaitForLobby(engine::Seconds timeout = engine::Seconds(60)) {
        // Until its entry, or a claim, is over the lobby takes no taps.
        journey->WaitUntil(
            [this] { return Bg::HasC() && Bg::V().IsLobbyDisplayed() && !journey->FindVisible("InputLock"); },
            "the lobby", timeout);
    }

    /// The account of a returning player of that level and nickname, on a device of the journey's own that this app
    /// takes for its own: 20,000 coins, a dozen matches played and the level's first experience, or `xp`. Gives the
    /// account's id.
    std::int64_t SetUpReturningPlayer(const std::string& name, int level, std::string nickname,
                                      std::optional<double> xp = {}) {
        const std::string device = name + "-device";
        engine::Service<engine::StoredSettings>().SetString("orvantabg_DeviceId", device);
        sandbox::Account player;
        player.deviceId = device;
        player.nickname = std::move(nickname);
        player.balance = 20'000;
        player.level = level;
        player.xp = xp.value_or(sandbox::progression::LevelStartXp(level));
        player.gamesPlayed = 12;
        return server->SetUpAccount(player).id;
    }

    /// A returning player of that level and nickname on a device of the journey's own, waiting in the lobby.
    /// `prepare` readies the account on the server before the login.
    engine::Journey& StartAtLevel(std::string name, int level, std::string nickname,
                                  const std::function<void(std::int64_t)>& prepare = {}) {
        const auto id = SetUpReturningPlayer(name, level, std::move(nickname));
        if (prepare)
            prepare(id);
        Start(std::move(name));
        WaitForLobby();
        return *journey;
    }

    /// The sandbox's account of the player on this device.
    std::int64_t AccountId() const { return server->FindAccountByDevice(Bg::M().device->deviceId.value_or(""))->id; }

    /// How often the disconnect popup has come up. The app may notice a drop, connect again, log in and take the
    /// popup away within one frame, so it is counted from the log rather than looked for between frames.
    std::size_t DisconnectPopupsShown() const {
        std::size_t count = 0;
        for (const auto& line : journey->LogLines())
            count += line.contains("Adding Popup:") && line.contains("/DisconnectPopup") ? 1 : 0;
        return count;
    }

    /// The whole line that the connection's controller logs for `what`: its state follows, which holds the ports and
    /// times of the run.
    static std::string CommsLine(std::string_view what) { return "CommsController " + std::string(what) + " [ {*}]"; }

    /// How many lines of the journey's log hold the text.
    std::size_t LinesWith(std::string_view text) const {
        std::size_t count = 0;
        for (const auto& line : journey->LogLines())
            count += line.contains(text) ? 1 : 0;
        return count;
    }

    /// The bodies of the in-app message service's requests of one command, oldest first, as the app logged them.
    std::vector<engine::Json> ImsBodies(std::string_view command) const {
        std::vector<engine::Json> bodies;
        const std::string to = "/" + std::string(command) + ", port:";
        for (const auto& line : journey->LogLines())
            if (const auto at = line.find("json: ");
                line.contains("SEND IMS Request to") && line.contains(to) && at != std::string::npos)
                if (auto body = engine::Json::TryParse(std::string_view(line).substr(at + 6)))
                    bodies.push_back(std::move(*body));
        return bodies;
    }

    /// Every shown text of the popup on top, one per line.
    static std::string ActivePopupTexts() {
        const auto& popup = Bg::C().popups->ActivePopup();
        std::string texts;
        if (popup)
            for (const auto& text : popup->GetNode()->GetComponentsInChildren<engine::ui::Text>())
                texts += text->Value() + "\n";
        return texts;
    }

    /// Opens the cashier through the lobby's coin balance and waits until it is on screen.
    static engine::Ref<BgImsCashierPopup> OpenCashierFromTheLobby(engine::Journey& j) {
        j.Tap("Plus");
        engine::Ref<BgImsCashierPopup> popup;
        j.WaitUntil(
            [&popup] {
                popup = Bg::V().BgPopupsLayer->GetComponentInChildren<BgImsCashierPopup>();
                return bool(popup);
            },
            "the cashier", engine::Seconds(10));
        return popup;
    }

    std::unique_ptr<sandbox::Sandbox> server;
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::Journey> journey;

private:
    std::optional<std::string> _language;
};

} // namespace zuviva::testing
