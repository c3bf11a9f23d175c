/*
 * Runs the app from its launch to the lobby and beyond against a sandbox server, and judges it by
 * what stands on the screen, what the run's log says and what the server has booked. Faults,
 * accounts and stored settings that a start depends on are put in place before it, since the app
 * reads them on its way up. The derived fixtures change only the account or the link that the app
 * starts with, by overriding hooks of the base journey. The log covers a whole test, restarts
 * included, so counts are mostly compared with one taken earlier. Errors that a step is bound to
 * log are announced with ExpectError ahead of it.
 */
#include <gmock/gmock.h>

#include "tests/journeys/SandboxJourney.h"

#include "app/GameComponents.h"
#include "comms/codec/MMessage.h"
#include "comms/connection/CommsController.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/lobby/TableModel.h"
#include "comms/models/parsing/BgModelParser.h"
#include "comms/models/player/PlayerModel.h"
#include "comms/models/records/SmallModels.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/shell/AppMessages.h"
#include "core/app/startup/BgInitParams.h"
#include "core/launch/BgExternalParamsController.h"
#include "core/storage/BackgroundController.h"
#include "core/storage/StateController.h"
#include "core/views/AppScenes.h"
#include "core/views/BgDebugger.h"
#include "core/views/LoadingScreenView.h"
#include "economy/offers/BgImsCashierPopup.h"
#include "economy/store/BgCommManager.h"
#include "economy/store/PurchaseControllerMobile.h"
#include "economy/store/PurchaseSuccessfulPopup.h"
#include "economy/store/Purchaser.h"
#include "economy/store/StoreController.h"
#include "engine/app/Application.h"
#include "engine/net/HttpClient.h"
#include "engine/object/Service.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StoredSettings.h"
#include "engine/time/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "platform/PlatformServices.h"
#include "platform/opener/UrlOpener.h"
#include "platform/store/DesktopStore.h"
#include "sandbox/Sandbox.h"
#include "sandbox/economy/Cashier.h"
#include "tests/support/Journey.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/views/loading/Preloader.h"
#include "zuviva/match/controller/ZuvivaGameController.h"

namespace zuviva {
namespace {

/// A stored configuration whose one game server nobody answers.
constexpr std::string_view DEAD_SERVER_CONFIG = R"(<?xml version="1.0"?>
<config><serverList><server id="1" host="127.0.0.1" port="1"/></serverList></config>)";

/// The start-up against the sandbox, with a launcher that records what the app opens.
class StartUpJourneyTest : public testing::SandboxJourney {
protected:
    // The opener and the fixture share one launcher, so whatever the app opens can be read back
    // from `launcher->launches`, as the support and update tests do.
    std::shared_ptr<PlatformServices> MakePlatform() override {
        auto platform = std::make_shared<PlatformServices>();
        platform->opener = std::make_shared<SystemUrlOpener>(launcher);
        return platform;
    }

    /// The analytics events reported so far, in order.
    std::vector<std::string> Events() const {
        // The tag is searched for anywhere in the line, as the log may put something before it;
        // what follows it is taken whole. A line ending in "Analytics event: Foo" gives "Foo".
        std::vector<std::string> events;
        constexpr std::string_view tag = "Analytics event: ";
        for (const auto& line : journey->LogLines())
            if (const auto at = line.find(tag); at != std::string::npos)
                events.push_back(line.substr(at + tag.size()));
        return events;
    }

    // Counts the logins of the whole run, those from before a drop or a restart too, so a test
    // that wants the new ones takes the difference from an earlier count.
    std::size_t LoginsSent() const { return LinesWith("SEND LoginCommand"); }

    /// Waits for the lobby, and gives the first step that the start-up's loading screen showed.
    int FirstLoadingStepUntilTheLobby() {
        // Stays -1 if the lobby comes up without a loading screen having been seen, which then
        // fails the callers' comparison with 94 instead of passing unnoticed.
        int first = -1;
        journey->WaitUntil(
            [&] {
                // The condition does the sampling as well: each time it is asked it looks for the
                // loading screen, and `first < 0` keeps the first step read. It has to happen
                // during the wait, because the lobby takes the loading screen away.
                if (auto splash = Bg::V().Splash.Lock(); splash && first < 0)
                    first = splash->Percent();
                return Bg::V().IsLobbyDisplayed();
            },
            "the lobby", engine::Seconds(60));
        return first;
    }

    // Made together with the fixture, so it exists by the time MakePlatform hands it on; the
    // fixture's own reference keeps the record readable whatever becomes of the opener.
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
};

// Follows one undisturbed start and checks its traces: the order of the events, the steps of the
// loading screen and the settings left in the store.
TEST_F(StartUpJourneyTest, AColdStartWithAnEmptyStoreGoesThroughTheLoadingScreenToTheLobby) {
    auto& j = Start("cold_start");
    // The helper below reads `Bg::V()` without asking whether the app's roots exist, so they are
    // awaited first.
    j.WaitUntil([] { return Bg::HasC(); }, "the start-up");
    const int firstPercent = FirstLoadingStepUntilTheLobby();
    j.Picture("lobby");

    // ElementsAre wants exactly these events in this order: one that is missing, repeated or added
    // fails the test, as does a change of place.
    EXPECT_THAT(Events(),
                ::testing::ElementsAre(
                    "[LOGIN FUNNEL 1] Parsed External Params", "[LOGIN FUNNEL_2] Initialized View",
                    "[LOGIN FUNNEL 3] Parsed Config XML", "[LOGIN FUNNEL 4] Fetched Device ID",
                    "[LOGIN FUNNEL 5] Established Socket Connection", "[LOGIN FUNNEL 7] Finished Facebook Login",
                    "[LOGIN FUNNEL 8] Received Login Response", "[LOGIN FUNNEL 9] Received Lobby Data",
                    "[LOGIN FUNNEL 10] Initialized IronSource Plugin",
                    "[LOGIN FUNNEL 11] Initialized Notifications Plugin",
                    "[LOGIN FUNNEL 12] Received IMS Data Login Data", "[LOGIN FUNNEL 13] Initialized Purchasing",
                    "[LOGIN FUNNEL 14] Showing Lobby On Entrance"))
        << "6 belongs to another platform";
    EXPECT_EQ(firstPercent, 94) << "the start-up takes the loading screen over at 93% and steps on at once";
    // The 18 is the length of "Loading screen at ", and stoi stops at the first character that is
    // no digit, so whatever follows the number does no harm.
    std::vector<int> steps;
    for (const auto& line : j.LogLines())
        if (const auto at = line.find("Loading screen at "); at != std::string::npos)
            steps.push_back(std::stoi(line.substr(at + 18)));
    EXPECT_THAT(steps, ::testing::ElementsAre(94, 95, 96, 97, 98, 99)) << "the rooms reply steps on once";
    EXPECT_FALSE(Bg::V().Splash) << "the lobby took the loading screen away";
    EXPECT_FALSE(Bg::M().lobby->ShouldRequestLobbyFeatures) << "the login fetched the lobby features once";
    // What a first start leaves behind for later ones. The stored CONFIG_XML is the copy that the
    // start falls back on when the download fails, as the test of the dead server shows.
    const auto& store = engine::Service<engine::StoredSettings>();
    EXPECT_EQ(store.GetString("orvantabg_DeviceId").size(), 36u);
    EXPECT_TRUE(store.HasKey("CONFIG_XML"));
    EXPECT_EQ(store.GetString("orvantabg_clientLanguage"), "en");
    EXPECT_TRUE(j.FindVisible(Bg::M().player->nickname())) << "the header names the player";
    EXPECT_TRUE(j.FindVisible("5,000"));
    // Looks through the whole run, not just the login's own line. An empty token would fail here
    // too, as any string contains the empty one, so the check cannot pass for want of a token.
    for (const auto& line : j.LogLines())
        EXPECT_FALSE(line.contains(Bg::M().player->Token())) << "the login token never reaches the log: " << line;
}

// Loads the scenes as the program does and not through `Start`, to see that the start-up and the
// loading screen get along when they wake in the same frame.
TEST_F(StartUpJourneyTest, TheProgramsStartLoadsItsScenesTogetherAndTheStartUpBeginsAsTheLogoFirstShows) {
    // `Start` is not used here, so the journey is made by hand. It has to be in place before the
    // fixture's helpers run, as they reach the app and its log through `journey`.
    journey = std::make_unique<engine::Journey>(*app, "start_scenes", ::testing::TempDir() + "journeys/start_scenes");
    journey->SetQuietStep(testing::QUIET_STEP);
    journey->SetMotionStep(testing::MOTION_STEP);
    auto& j = *journey;
    LoadStartScenes();
    j.RunFrames(2);
    ASSERT_TRUE(Bg::HasC()) << "the start-up began in the frame in which the scenes woke";
    EXPECT_TRUE(engine::Scene::FindComponent<SplashScreenView>()) << "under the logo";
    const auto cashierJson = sandbox::cashier::Json(sandbox::Account{});
    Bg::M().SetCashier(BgModelParser().ParseCashier(&cashierJson));
    const int firstPercent = FirstLoadingStepUntilTheLobby();
    EXPECT_EQ(firstPercent, 94) << "the loading screen, woken beside the start-up, keeps the start-up's step";
    // Two loaders may ask for this scene; a second load would leave two scenes of the same name,
    // and the count would be 2.
    EXPECT_EQ(std::ranges::count_if(engine::Scene::Loaded(), [](const auto& scene) { return scene->Name() == "Main"; }),
              1)
        << "the loader of the scene \"UI\" found it loaded";
    WaitForLobby();
    j.CheckLog();
}

// Takes the start-up through its whole chain of fall-backs: no fresh configuration, a stored one
// that leads nowhere, the attempts to connect, the popup, and then the way back.
TEST_F(StartUpJourneyTest, AGameServerThatNeverAnswersOffersReconnectWhichReachesTheLobbyOnceItIsBack) {
    // Both settings must be made before the start. With the download refused, the app turns to the
    // stored copy, and that names port 1, where the connection is refused. Without the fault, a
    // fresh configuration would lead to the sandbox.
    engine::Service<engine::StoredSettings>().SetString("CONFIG_XML", DEAD_SERVER_CONFIG);
    server->SetFault("config.xml", {.kind = sandbox::Fault::Kind::Refuse});
    auto& j = Start("server_down");
    // The configuration's tries and the fall-back to the stored copy, every one of the reconnection's attempts, and
    // the end of a session that never began.
    for (int i = 0; i < 3; ++i)
        j.ExpectError("File download failed. uri: http://127.0.0.1:{*}/config.xml?ver=1000000&t={*} port: {*} method: "
                      "GET host: 127.0.0.1 status code: 503 result: HttpError error: HTTP status 503");
    // Expected once against three failed downloads: the fall-back to the stored copy comes after
    // the last try, not after each.
    j.ExpectError("[ConfigController.DownloadConfig] [Failed Loading config.xml from remote. Trying to load from "
                  "cache or local file]");
    for (int i = 0; i < 20; ++i)
        j.ExpectError(CommsLine(
            "OnError. error:Client Recv: failed to connect to ip=127.0.0.1 port=1 reason=Could not connect: Connection "
            "refused"));
    j.ExpectError("BgController Same State Change error:False");
    // Nothing answers here, so the attempts may run on ordinary frames; each refusal is in before the clock steps on.
    app->Clock()->SetStep(engine::Seconds(1.0 / 60));
    j.WaitFor("No Internet Connection", engine::Seconds(600));
    // The tip's changes are timed below to within 0.05 s, and a coarse frame of 1/60 s would use
    // up a third of that.
    app->Clock()->SetStep(testing::FINE_STEP);
    j.Find("Please check your connection and try again.");
    j.Picture("no_connection");
    // The loading screen stays behind the popup, its tip changing every 4 s.
    auto splash = Bg::V().Splash.Lock();
    // The rest of this part reads the tip through this reference, so the test cannot go on without
    // it.
    ASSERT_TRUE(splash);
    std::vector<engine::Seconds> changes;
    // The first change comes at an unknown point of the tip's period, so only the gaps between
    // changes are compared. Changes at 101.3, 105.3 and 109.3 s give two gaps of 4.0 s; the time
    // from the loop's start to 101.3 says nothing.
    for (std::string tip = splash->CurrentTip(); changes.size() < 3;) {
        j.WaitUntil([&] { return splash->CurrentTip() != tip; }, "the next tip");
        tip = splash->CurrentTip();
        changes.push_back(engine::Time::Realtime());
    }
    EXPECT_NEAR((changes[2] - changes[1]).count(), 4.0, 0.05);
    EXPECT_NEAR((changes[1] - changes[0]).count(), 4.0, 0.05);
    EXPECT_TRUE(engine::Service<engine::StoredSettings>().GetString("CONFIG_XML") == DEAD_SERVER_CONFIG)
        << "a refused download leaves the stored copy as it was";

    // The stored copy still names the dead server, so the lobby is within reach only through a
    // newly downloaded configuration. The fault has to go before the tap, or the attempt would
    // fail as the first did.
    server->ClearFaults();
    j.Tap("Reconnect");
    WaitForLobby();
    EXPECT_EQ(Bg::C().comms->GetState(), CommsController::State::Connected);
}

// Covers two ways to lose the line, the socket dropped and a reconnection asked for by the server.
// Each must cost exactly one more login and end with the player logged in.
TEST_F(StartUpJourneyTest, ADroppedSocketInTheLobbyShowsTheDisconnectPopupUntilTheNextLoginIsAnswered) {
    auto& j = Start("dropped_socket");
    WaitForLobby();
    // The first login is in the log already, so the later ones are counted from here: one after
    // the drop, two after the server's request.
    const std::size_t before = LoginsSent();
    // The app may connect again and be answered within a frame; the answer is held back a while, so that the popup
    // is still up to be pressed at.
    server->SetFault("L1", {.kind = sandbox::Fault::Kind::Delay, .delay = std::chrono::seconds{2}, .times = 1});
    server->Drop(AccountId());
    j.WaitUntil([] { return app_popups::IsDisconnectShown(); }, "the disconnect popup");
    EXPECT_TRUE(Bg::C().IsDisconnected);
    j.Back();
    EXPECT_TRUE(app_popups::IsDisconnectShown()) << "the back key leaves the disconnect popup alone";
    j.WaitUntil([] { return !app_popups::IsDisconnectShown(); }, "the popup to close", engine::Seconds(60));
    EXPECT_EQ(LoginsSent(), before + 1);
    EXPECT_FALSE(Bg::C().IsDisconnected);
    EXPECT_TRUE(Bg::M().player->userLoggedIn);

    // The server can also ask for a reconnection; that ends nothing.
    server->Disconnect(AccountId(), 2);
    // Both halves are needed: the flag alone could still be the last session's, and the count
    // alone shows that the login went out but not that it was answered.
    j.WaitUntil([&] { return LoginsSent() == before + 2 && Bg::M().player->userLoggedIn; }, "the asked-for login",
                engine::Seconds(60));
    j.WaitUntil([] { return !app_popups::IsDisconnectShown(); }, "the popup to close", engine::Seconds(60));
    EXPECT_EQ(Bg::C().comms->GetState(), CommsController::State::Connected);
    EXPECT_TRUE(Bg::V().IsLobbyDisplayed());
}

// Goes through the endings in one run, restarting the app after each, so an ending that left
// something behind would spoil the next case.
TEST_F(StartUpJourneyTest, EachWayTheServerEndsTheSessionShowsItsPopupAndNoneAfterIt) {
    auto& j = Start("terminations");
    WaitForLobby();
    struct Case {
        std::function<void(sandbox::Sandbox&, std::int64_t)> push;
        std::string title;
        std::string text;
        // Also tells how the popup behaves: empty stands for one with a close button, which the
        // back key takes away, and a label for one that stays. The cases with a label are the ones
        // whose ban must be lifted afterwards.
        std::string button;
        /// The reason that the end of the connection logs.
        std::string reason;
    };
    const std::vector<Case> cases{
        {[](auto& s, auto id) { s.Disconnect(id, 0); }, "Connection Lost",
         "Multitasking?\n\nYou can only play on one device at any given time", "", "UserConnectedFromOtherDevice"},
        {[](auto& s, auto id) { s.Disconnect(id, 1); }, "Maintenance", "We are making the game even better.", "",
         "Maintenance"},
        {[](auto& s, auto id) { s.BanCountry(id); }, "GAME UNAVAILABLE",
         "We're sorry, unfortunately this game isn't available in your country at this time.", "SUPPORT",
         "CountryBanned"},
        {[](auto& s, auto id) { s.Ban(id); }, "LOGIN ERROR",
         "Unfortunately, it seems like there’s an issue with your account.  Please contact customer support to "
         "resolve this issue.",
         "SUPPORT", "UserBanned"},
    };
    for (const auto& c : cases) {
        // Announced before the push, because the line is logged as soon as the server's message
        // ends the connection.
        j.ExpectError(CommsLine("Comms ShutDown due to reason:" + c.reason));
        c.push(*server, AccountId());
        j.WaitFor(c.title);
        j.Find(c.text);
        // Once the popup has come in.
        j.Wait(engine::Seconds(1));
        j.Picture(c.title);
        j.Back();
        j.Wait(engine::Seconds(1));
        // Visible after the back key must equal "has no button of its own": true for "Connection
        // Lost" and "Maintenance" means gone, so the comparison is with `button.empty()`.
        EXPECT_EQ(static_cast<bool>(j.FindVisible(c.title)), c.button.empty())
            << c.title << ": only a popup with a close button goes with the back key";
        // In the first two cases the back key is there to close the popup, so this refusal comes
        // from the ended session and not from a popup still on the screen.
        EXPECT_FALSE(app_popups::ShowMessage({.title = "Later"})) << "no popup follows a termination";
        // A ban lives on the server and would meet the restarted app's login as well, so the
        // faults and the account's status are put right before the restart.
        if (!c.button.empty()) {
            server->ClearFaults();
            auto* account = server->FindAccount(AccountId());
            account->status = sandbox::Account::Status::Ok;
        }
        // Only compared with the new root's address and not read through, since the old root goes
        // with the restart. In the condition below, HasC comes first, as there may be no root at
        // all between the two.
        auto* old = &Bg::C();
        Bg::C().RestartApp();
        j.WaitUntil([old] { return Bg::HasC() && &Bg::C() != old && Bg::V().IsLobbyDisplayed(); }, "the lobby again",
                    engine::Seconds(60));
    }
}

// The server answers with its error codes, for which the app has no handler: each is refused and logged, by the
// socket's drain and by the connection, and the line stays up for what follows. A refused login leaves the
// reconnection waiting behind its popup until the next login's answer serves both.
TEST_F(StartUpJourneyTest, TheServersErrorCodesAreRefusedAndLoggedAndTheLineStaysUp) {
    auto& j = Start("server_errors");
    WaitForLobby();
    const std::int64_t account = AccountId();
    // Kept aside because the last case empties the model's id, and the login after it needs the
    // same one back.
    const std::string device = *Bg::M().device->deviceId;
    int drops = 0;
    const auto token = std::make_shared<int>(0);
    // The handler sits on this root's connection. The test does not restart the app, so one
    // subscription counts the drops of all the cases.
    Bg::C().comms->onDisconnected.Subscribe(token, [&drops] { ++drops; });
    // Success here means only that the message went out; the server's refusal comes back later as
    // an answer of its own.
    const auto send = [](std::string code) { EXPECT_TRUE(Bg::C().comms->Send(MMessage(std::move(code)))); };
    // Returns as soon as the login has gone out, not when it is answered. The first case sends its
    // request in just that gap.
    const auto loginAfterADrop = [&](std::chrono::milliseconds offFor) {
        const auto logins = LoginsSent();
        server->Drop(account, offFor);
        j.WaitUntil([&] { return LoginsSent() > logins; }, "the login after the drop", engine::Seconds(30));
    };
    // `provoke` does whatever makes the server answer with `code`; the loop then checks the same
    // things for all the cases and treats E3 apart.
    struct Case {
        const char* name;
        std::string code;
        std::function<void()> provoke;
    };
    const Case cases[] = {
        // The device is off the network a while, so the login waits for its answer.
        {"a request while the login waits", "E5",
         [&] {
             loginAfterADrop(std::chrono::seconds{3});
             send("V1");
         }},
        {"a request that the server does not take", "E4", [&] { send("LH"); }},
        {"a login not laid out as one", "E2", [&] { send("L1"); }},
        {"a login without the device's id", "E3",
         [&] {
             // The id has to go before the drop, as the login that follows by itself takes it from
             // the model. The other way round, the login could still carry it.
             Bg::M().device->deviceId.reset();
             loginAfterADrop(std::chrono::milliseconds{0});
         }},
    };
    for (const auto& [name, code, provoke] : cases) {
        SCOPED_TRACE(name);
        const std::string refusal = "Error in message: " + code;
        j.ExpectError("BgSocket: onDataRcvd - ERROR:" + refusal);
        j.ExpectError(CommsLine("OnError. error:" + refusal));
        provoke();
        // One refusal makes two lines, the socket's and the connection's announced above. The
        // codes differ from case to case, so the count starts from nothing each time.
        j.WaitUntil([&] { return LinesWith(refusal) == 2; }, "the refusal", engine::Seconds(10));
        // Taken after the refusal and not before `provoke`, which may drop the line itself. Only a
        // drop that follows the refusal counts against the app.
        const int dropsBefore = drops;
        j.Wait(engine::Seconds(2));
        EXPECT_EQ(drops, dropsBefore) << "the line stays up";
        EXPECT_EQ(Bg::C().comms->GetState(), CommsController::State::Connected);
        if (code == "E3") {
            EXPECT_TRUE(app_popups::IsDisconnectShown()) << "the reconnection waits for a login's answer";
            EXPECT_FALSE(Bg::M().player->userLoggedIn);
            j.Picture("login_refused");
            // Nothing ends the wait but a new connection. The server does not know the line as the player's, so the
            // app drops it, as its keep-alive does when answers stop.
            Bg::M().device->deviceId = device;
            // Counted before the disconnection, as the login may follow it at once; the device's
            // id is already back in the model, so this one can be accepted.
            const auto logins = LoginsSent();
            Bg::C().comms->Disconnect();
            j.WaitUntil([&] { return LoginsSent() > logins; }, "the next login", engine::Seconds(30));
        }
        j.WaitUntil([] { return !app_popups::IsDisconnectShown() && Bg::M().player->userLoggedIn; },
                    "the player logged in", engine::Seconds(30));
        WaitForLobby();
    }
    // One answer at the start, one after the drop of the first case, and one in the last case for
    // the two logins there. The cases that only send a message add none.
    EXPECT_EQ(LinesWith("OnLoginSuccess"), 3u) << "the refused login and the next one take one answer";
}

// The first answer to a login is cut off together with the connection, so two logins are sent and
// one is answered. What follows a login must then run once, not once per login sent.
TEST_F(StartUpJourneyTest, AConnectionLostBeforeTheFirstLoginIsAnsweredLogsInAgainAndReachesTheLobby) {
    server->SetFault("L1", {.kind = sandbox::Fault::Kind::Cut, .times = 1});
    Start("drop_before_login_reply");
    WaitForLobby();
    EXPECT_EQ(LoginsSent(), 2u) << "the login lost with the connection is sent again";
    // The one reply answers both logins; the steps after it run once.
    EXPECT_EQ(LinesWith("OnLoginSuccess"), 1u);
    EXPECT_EQ(LinesWith("SEND GetRoomsCommand"), 1u);
    EXPECT_FALSE(app_popups::IsDisconnectShown());
    EXPECT_FALSE(Bg::C().IsDisconnected);
    EXPECT_TRUE(Bg::M().player->userLoggedIn);
}

TEST_F(StartUpJourneyTest, TheSupportPageIsToldTheDeviceThePlayerAndTheLanguage) {
    auto& j = Start("support");
    WaitForLobby();
    j.ExpectError(CommsLine("Comms ShutDown due to reason:CountryBanned"));
    server->BanCountry(AccountId());
    j.WaitFor("GAME UNAVAILABLE");
    j.Tap("SUPPORT");
    // Each launch is recorded as a list whose last entry is the address. It is matched whole
    // below, so a parameter renamed, moved or left out fails the test.
    ASSERT_EQ(launcher->launches.size(), 1u);
    EXPECT_EQ(launcher->launches.front().back(), "http://127.0.0.1:" + std::to_string(server->HttpPort()) +
                                                     "/support_m.html?v=1?did=" + *Bg::M().device->deviceId +
                                                     "&uid=" + std::to_string(Bg::M().player->user_id()) +
                                                     "&plm=ANDROID&lae=en&v=1");
    EXPECT_TRUE(j.FindVisible("GAME UNAVAILABLE")) << "the support page leaves the popup up";
}

TEST_F(StartUpJourneyTest, EscapeInTheLobbyAsksBeforeQuittingAndNoKeepsTheAppRunning) {
    auto& j = Start("quit_question");
    WaitForLobby();
    j.Back();
    j.WaitFor("Are you sure you would like to quit?");
    EXPECT_EQ(Bg::C().popups->ModalAlpha(), 0) << "the queue dims nothing: the box brings its own backdrop";
    // A message shown while the question is up reuses its box, and must not inherit its "Yes".
    app_popups::ShowMessage({.description = "Second message", .buttons = {{"Yes", {}}}});
    j.WaitFor("Second message");
    // The label is the same as in the quit question and this button has no action of its own, so a
    // request to quit could come only from the first message's handler.
    j.Tap("Yes");
    j.Wait(engine::Seconds(1));
    EXPECT_FALSE(app->QuitRequested()) << "the second message's button does not quit";
    EXPECT_FALSE(j.FindVisible("Second message"));

    j.Back();
    j.WaitFor("Are you sure you would like to quit?");
    j.Tap("No");
    j.Wait(engine::Seconds(1));
    EXPECT_FALSE(j.FindVisible("Are you sure you would like to quit?"));
    EXPECT_FALSE(app->QuitRequested());

    // Has no buttons, just the close button, so the back key has something to close before it
    // would come to the quit question.
    app_popups::ShowMessage({.title = "Closable", .closeButton = true});
    j.WaitFor("Closable");
    j.Back();
    j.Wait(engine::Seconds(1));
    EXPECT_FALSE(j.FindVisible("Closable")) << "the back key closes the popup on top";
    EXPECT_FALSE(j.FindVisible("Are you sure you would like to quit?")) << "and only that";

    // The same question and button do quit when the question itself is on top, so the checks above
    // did not pass merely because "Yes" does nothing. The quit is a request the test can read; the
    // app is still there to be asked.
    j.Back();
    j.Tap("Yes");
    EXPECT_TRUE(app->QuitRequested());
}

TEST_F(StartUpJourneyTest, AForcedUpdateOffersTheStoreAndCannotBeClosed) {
    auto& j = Start("forced_update");
    WaitForLobby();
    server->ForceUpdate(AccountId(), 2000000, true);
    // An optional: having a value means that the news has arrived, whatever it says. Showing the
    // lobby before that would be too early for the offer.
    j.WaitUntil([] { return Bg::M().lobby->IsForceUpdate.has_value(); }, "the news of a new version");
    // The lobby is shown anew so that it acts on the news now in the model. The result is of no
    // interest here, hence std::ignore.
    std::ignore = Bg::V().ShowLobby(false);
    j.WaitFor("UPDATE");
    j.Picture("forced_update");
    auto dim = j.FindVisible("Dim");
    ASSERT_TRUE(dim);
    EXPECT_TRUE(dim->Parent() == Bg::V().PopupsLayer) << "the dimmer covers the screen, not scaling in with the popup";
    EXPECT_FALSE(j.FindVisible("Close")) << "a forced update has no close button";
    j.Back();
    EXPECT_TRUE(j.FindVisible("UPDATE")) << "nor does the back key close it";
    j.Tap("UPDATE");
    ASSERT_EQ(launcher->launches.size(), 1u);
    EXPECT_THAT(launcher->launches.front().back(), ::testing::StartsWith("market://details?id="));
    EXPECT_TRUE(j.FindVisible("UPDATE")) << "the popup stays after the store opens";

    // The player cannot close this popup, so it is cleared from outside. The lobby is then shown
    // just as before, and an announcement not yet used up would bring the offer back.
    Bg::C().popups->ClearAllPopups();
    std::ignore = Bg::V().ShowLobby(false);
    j.RunFrames(2);
    EXPECT_FALSE(j.FindVisible("UPDATE")) << "one announcement offers the update once";
}

// Starts as a build for players, restarts as a test build in the same run, and then works through
// the panel: statistics, report, timer and the switch itself.
TEST_F(StartUpJourneyTest, OnlyATestBuildHasTheDebugSwitchWhichOpensThePanelAndRemembersIt) {
    auto& j = Start("production");
    WaitForLobby();
    EXPECT_FALSE(j.FindVisible("DebugToggle")) << "production removes the switch";

    // Has to be set before the restart, as it is the next start that decides whether the switch is
    // there.
    Main::SetTestBuild(true);
    Bg::C().RestartApp();
    // `IsQA` tells the new lobby from the old one here, where the other restarts compare the
    // root's address.
    j.WaitUntil([] { return Bg::HasC() && Bg::V().IsLobbyDisplayed() && Bg::consts().IsQA(); }, "a test build's lobby",
                engine::Seconds(60));
    j.Tap("DebugToggle");
    j.WaitFor("Disconnect");
    EXPECT_EQ(engine::Service<engine::StoredSettings>().GetInt("ShowStats"), 1);
    // The frame statistics along the bottom, refreshed while the panel is up; the general page is the one shown.
    j.WaitUntil(
        [&j] {
            auto stats = j.FindVisible("Stats");
            auto text = stats ? stats->GetComponent<engine::ui::Text>() : nullptr;
            return text && text->Value().starts_with("FPS ") && text->Value().ends_with(" ms");
        },
        "the frame statistics");
    j.Picture("debug_panel");
    ASSERT_EQ(j.Find("DebugView")->GetComponent<BgDebugView>()->Pages().size(), 3u);
    EXPECT_TRUE(j.FindVisible("General"));

    // A tester's report reaches the error logger with what was typed, the app's state and the log of the run.
    j.Tap("SendLog");
    j.WaitFor("SEND LOG");
    j.Wait(engine::Seconds(0.6));
    j.Picture("send_log");
    j.Tap("ClearCache");
    EXPECT_TRUE(std::ranges::any_of(
        j.LogLines(), [](const std::string& line) { return line.contains("Cleared AssetBundle Cache"); }));
    j.Tap("Field");
    j.Type("Tiles froze");
    j.Tap("Send");
    EXPECT_FALSE(j.FindVisible("SEND LOG")) << "the view closes while the log is sent";
    j.WaitUntil([this] { return !server->UserLogs().empty(); }, "the log at the error logger");
    const std::string& log = server->UserLogs().front();
    // The report is laid out as a fixed title, the typed text and the state, with the log after
    // it. A failure prints just the first 200 characters, as the log can be long.
    EXPECT_TRUE(log.starts_with("User Requested Log\nTiles froze\nState:\n")) << log.substr(0, 200);
    EXPECT_TRUE(log.contains("\nLogs:\n")) << "and the rolling log after the state";
    j.WaitUntil(
        [&j] {
            return std::ranges::any_of(j.LogLines(),
                                       [](const std::string& line) { return line.contains("sent log:True"); });
        },
        "the upload's answer");

    // The test timer: one at a time, at the interval last given as a number.
    auto panel = j.Find("DebugView")->GetComponent<BgDebugView>();
    // "half" is no number, so it is logged as an error and the interval stays at the 0.5 given
    // before it; the timer below runs at that.
    j.ExpectError("Failed to SetTimerInterval with value:half");
    panel->SetTimerInterval("0.5");
    panel->SetTimerInterval("half");
    EXPECT_FLOAT_EQ(panel->TimerInterval(), 0.5f);
    const auto ticks = [&j] {
        return std::ranges::count_if(j.LogLines(), [](const std::string& line) { return line.contains("Test TImer"); });
    };
    j.Tap("StartTimer");
    j.Tap("StartTimer");
    // At 0.5 s, ticks fall at 0.5, 1.0, 1.5 and 2.0 s, and the odd 0.2 s keeps the end of the wait
    // off a tick. A second timer from the second tap would make it 8.
    j.Wait(engine::Seconds(2.2));
    EXPECT_EQ(ticks(), 4);
    j.Tap("StopTimer");
    j.Wait(engine::Seconds(1));
    EXPECT_EQ(ticks(), 4);
    // Left running on purpose, so that closing the panel has a timer to end.
    j.Tap("StartTimer");
    EXPECT_TRUE(panel->IsTimerRunning());

    j.Tap("Disconnect");
    j.WaitUntil([] { return app_popups::IsDisconnectShown(); }, "the disconnect popup");
    j.Tap("DebugToggle");
    j.RunFrames(2);
    EXPECT_FALSE(j.FindVisible("Disconnect")) << "switching off closes the panel";
    // The reference turns false once the panel's component is destroyed, so this asks for more
    // than a hidden panel.
    EXPECT_FALSE(panel) << "and its test timer with it";
    EXPECT_EQ(engine::Service<engine::StoredSettings>().GetInt("ShowStats"), 0);
}

TEST_F(StartUpJourneyTest, AWiderWindowMakesTheLowerPopupLayerFitTheScreensHeight) {
    auto& j = Start("popup_scale");
    WaitForLobby();
    const auto canvas = Bg::V().BgPopupsLayer->GetComponent<engine::ui::Canvas>();
    EXPECT_EQ(canvas->GetScreenMatch(), engine::ui::ScreenMatch::Match);
    EXPECT_EQ(canvas->MatchWidthOrHeight(), 0.0f) << "16:9 is not wider than 1.79";
    // 1600 by 720 is about 2.22, above 1.79, so the layer goes over to matching the height, 1. The
    // 1024 by 768 window below is about 1.33 and takes it back to 0, so the choice is made anew at
    // each size and not just once.
    app->GetWindow().SetSize({1600, 720});
    j.RunFrames(3);
    EXPECT_EQ(canvas->MatchWidthOrHeight(), 1.0f);
    app->GetWindow().SetSize({1024, 768});
    j.RunFrames(3);
    EXPECT_EQ(canvas->MatchWidthOrHeight(), 0.0f);
}

TEST_F(StartUpJourneyTest, TheLoadingOverlayCoversTheLobbyWithATurningSpinnerUntilItIsHidden) {
    auto& j = Start("loading_overlay");
    WaitForLobby();
    Bg::V().ShowPreloader(0.6f);
    j.RunFrames(1);
    const auto overlay = Bg::V().preloader();
    ASSERT_TRUE(overlay && overlay->IsShown());
    // `IsShown` is the overlay's own word; this asks whether its view can be seen in the scene.
    EXPECT_TRUE(j.FindVisible(overlay->View()->Name())) << "the overlay is drawn over the lobby";
    const auto spinner = overlay->GetSpinner()->GetNode();
    const float before = spinner->LocalEulerAngles().z;
    j.Wait(engine::Seconds(0.25));
    EXPECT_NE(spinner->LocalEulerAngles().z, before) << "the spinner turns";
    Bg::V().HidePreloader();
    j.RunFrames(1);
    EXPECT_FALSE(j.FindVisible(overlay->View()->Name()));
}

TEST_F(StartUpJourneyTest, AReturnFromALongAbsenceClearsThePopupsKeepsTheLobbyAndAsksTheMessageServiceAgain) {
    auto& j = Start("back_from_background");
    WaitForLobby();
    // Counts from the start of the run, so the expected numbers below are totals: none, then one,
    // then two.
    const auto resends = [&j] {
        std::size_t count = 0;
        for (const auto& line : j.LogLines())
            count += line.contains("resending ims login") ? 1 : 0;
        return count;
    };
    // The events are raised by hand with the length of the absence as an argument, so an hour away
    // takes no hour of the test.
    auto& background = *Bg::C().background;

    // Each of these two lacks one thing that the later event has: the first is two hours long but
    // carries false, the second carries true but is one second short of a quarter of an hour.
    // Neither may ask for the messages again.
    background.OnBackFromBackground.Raise(false, std::chrono::hours(2));
    background.OnBackFromBackground.Raise(true, std::chrono::seconds(14 * 60 + 59));
    j.Wait(engine::Seconds(2));
    EXPECT_EQ(resends(), 0u) << "a short absence leaves the in-app messages as they were";
    EXPECT_EQ(Bg::C().comms->GetState(), CommsController::State::Connected);

    app_popups::ShowMessage({.title = "Left open", .buttons = {{"OK", [] {}}}});
    j.WaitFor("Left open");
    background.OnBackFromBackground.Raise(true, std::chrono::minutes(65));
    j.WaitUntil([&] { return !j.FindVisible("Left open"); }, "the popups to go");
    // Read as soon as the popups have gone: the first request is out by then and the second, due a
    // second later, is not.
    EXPECT_EQ(resends(), 1u);
    j.WaitUntil([&] { return resends() == 2; }, "the login's messages asked again a second later");
    j.WaitUntil([] { return !Bg::V().preloader()->IsShown(); }, "the answer", engine::Seconds(20));
    // The overlay also goes away after a failure, so the log is searched for one before the return
    // counts as a success.
    for (const auto& line : j.LogLines())
        EXPECT_FALSE(line.contains("on return from background failed")) << line;
    EXPECT_TRUE(Bg::V().IsLobbyDisplayed());
    EXPECT_TRUE(Bg::M().player->userLoggedIn);
}

TEST_F(StartUpJourneyTest, ThreeRestartsInARowEachReachTheLobbyWithOneSetOfHandlers) {
    auto& j = Start("restarts");
    WaitForLobby();
    const std::string deviceId = *Bg::M().device->deviceId;
    // The count after one clean start is the measure for the restarts. A handler left behind each
    // time would give one more per restart, three more at the end.
    const std::size_t handlers = Bg::C().comms->onConnected.Count();
    // The background controller outlives the roots: each new root's listeners replace the last one's.
    const std::size_t backHandlers = Bg::C().background->OnBackFromBackground.Count();
    for (int restart = 0; restart < 3; ++restart) {
        const std::size_t before = LoginsSent();
        auto* old = &Bg::C();
        Bg::C().RestartApp();
        // The old lobby is still displayed when the restart is asked for, so the lobby alone would
        // not do: the root must be another one as well.
        j.WaitUntil([old] { return Bg::HasC() && &Bg::C() != old && Bg::V().IsLobbyDisplayed(); }, "the lobby again",
                    engine::Seconds(60));
        EXPECT_EQ(LoginsSent(), before + 1) << "restart " << restart;
        EXPECT_EQ(Bg::M().device->deviceId, deviceId) << "a restart keeps the guest's device";
        EXPECT_EQ(Bg::C().comms->onConnected.Count(), handlers) << "restart " << restart;
        EXPECT_EQ(Bg::C().background->OnBackFromBackground.Count(), backHandlers) << "restart " << restart;
    }
    EXPECT_TRUE(j.FindVisible(Bg::M().player->nickname())) << "texts and fonts still draw after restarts";

    // The old roots' refresh timers went with them: the rooms are asked for once every 30 s.
    const auto roomRequests = [&j] {
        return std::ranges::count_if(j.LogLines(),
                                     [](const std::string& line) { return line.contains("SEND GetRoomsCommand"); });
    };
    const auto before = roomRequests();
    // 65 s hold two periods of 30 s. A timer left over from an old root would add requests of its
    // own: with all four roots still asking there would be about 8.
    j.Wait(engine::Seconds(65));
    EXPECT_EQ(roomRequests() - before, 2);
}

} // namespace
} // namespace zuviva

namespace zuviva {
namespace {

/// A room with the sandbox's first table, as the rooms reply puts it in the lobby model.
void OfferFirstTable(LobbyModel& lobby) {
    // Table 1 is the one that the forced entry is later expected to select.
    auto table = std::make_shared<TableModel>();
    table->id = 1;
    table->variant = ZuvivaGameVariant::Block;
    table->targetPoints = 50;
    table->bet = 100;
    auto room = std::make_shared<RoomModel>();
    room->id = 1;
    room->tables = {table};
    lobby.SetRooms(std::vector<RoomPtr>{room});
    // The defaults repeat the table's variant and its target of 50, so that the player's default
    // game and the offered table agree.
    lobby.DefaultGameVariant = ZuvivaGameVariant::Block;
    lobby.DefaultTargetPoints = 50;
}

// True for a line from any moment of the run, so it suits things that must not happen at all or
// that happen for the first time.
bool Logged(const engine::Journey& journey, std::string_view fragment) {
    return std::ranges::any_of(journey.LogLines(), [&](const std::string& line) { return line.contains(fragment); });
}

// The start-up tests' fixture with accounts that have played no game, the condition under which
// the app may send a player straight into a match.
class NewPlayerJourneyTest : public StartUpJourneyTest {
protected:
    int NewAccountGames() const override { return 0; }

    /// A newcomer by the server's count whom the start-up still sends to the lobby, not into a first match.
    void ExpectTheLobbyAndNoMatch() {
        WaitForLobby();
        // These come first because the absence of a match proves something only for a player who
        // really counts as new.
        EXPECT_TRUE(Bg::M().player->isNewUser);
        EXPECT_EQ(Bg::M().player->numGames, 0);
        EXPECT_TRUE(Bg::M().player->isSpecialNewUser);
        const auto events = Events();
        // Step 14 has two wordings, one for each way out of the start-up. Both are checked, so
        // reporting both would fail as surely as reporting the wrong one.
        EXPECT_THAT(events, ::testing::Contains("[LOGIN FUNNEL 14] Showing Lobby On Entrance"));
        EXPECT_THAT(events, ::testing::Not(::testing::Contains("[LOGIN FUNNEL 14] Forcing Entry To Game")));
        EXPECT_FALSE(Bg::C().game->IsFindGamePopupOn());
        EXPECT_FALSE(Logged(*journey, "code=G2")) << "no match starts by itself";
    }
};

// Follows the forced entry from the search through the found match to its first tip, with the
// lobby left out on the way.
TEST_F(NewPlayerJourneyTest, ANewPlayerIsSentStraightToTheFindGamePopupAndIntoAMatch) {
    auto& j = Start("forced_entry");
    j.WaitUntil([] { return Bg::HasC(); }, "the start-up");
    // The model is there as soon as the root is, and the table goes in while the start-up is still
    // on its way, before the forced entry needs one to choose.
    OfferFirstTable(*Bg::M().lobby);

    j.WaitUntil([] { return static_cast<bool>(Bg::C().popups->TryGetActivePopup(PopupType::Find_Game)); },
                "the find-game popup", engine::Seconds(60));
    j.Picture("find_game");
    EXPECT_FALSE(Bg::V().IsLobbyDisplayed());
    EXPECT_TRUE(Bg::C().game->IsFindGamePopupOn());
    j.Back();
    EXPECT_TRUE(Bg::C().game->IsFindGamePopupOn()) << "a forced entry cannot be cancelled";

    j.WaitUntil([&] { return Logged(j, "code=G2"); }, "the start of the match", engine::Seconds(60));
    // Taken after the match has begun, as the list is a copy and would miss events reported later.
    const auto events = Events();
    EXPECT_THAT(events, ::testing::Contains("Display Forced Game Search Opponent"));
    EXPECT_THAT(events, ::testing::Contains("[LOGIN FUNNEL 14] Forcing Entry To Game"));
    EXPECT_THAT(events, ::testing::Not(::testing::Contains("[LOGIN FUNNEL 14] Showing Lobby On Entrance")));
    EXPECT_NE(Bg::C().game->Game().GameId, 0);
    EXPECT_EQ(Bg::M().lobby->SelectedTableId, 1);
    j.WaitUntil([] { return Bg::V().CurrentState() == BgViewState::Game; }, "the match screen", engine::Seconds(30));
    EXPECT_FALSE(Bg::C().game->IsFindGamePopupOn()) << "the popup went when the game was found";
    EXPECT_EQ(app_popups::ActiveText(), "");
    EXPECT_EQ(Bg::M().game, Bg::C().game->Models().game) << "the model root hands out the match's own game";
    // The newcomer's first match gives time to read the tips, and the newcomer leads it: the welcome tip shows.
    EXPECT_TRUE(std::ranges::any_of(j.LogLines(), [](const std::string& line) {
        // The first number is the table's target of 50. The commas at both ends keep the fragment
        // from matching inside longer numbers, as 120 would in 1200.
        return line.contains("RCVD StartGameCommand") && line.contains(",50,40,120,");
    })) << "40 s a turn and 120 s in reserve at the first table";
    j.WaitUntil([&] { return static_cast<bool>(j.FindVisible("Tutorial1")); }, "the welcome tip", engine::Seconds(30));
    j.Picture("welcome_tip");

    // The rooms refresh that the login started stops with the match, although no lobby was ever shown.
    const auto roomsRequests = [&] {
        return std::ranges::count_if(j.LogLines(), [](const std::string& line) {
            return line.contains("SEND GetRoomsCommand:[Message: code=L3");
        });
    };
    // The lobby asks for the rooms every 30 s, so 40 s without a request show that the refresh has
    // stopped; a shorter wait could fall between two of them.
    const auto before = roomsRequests();
    j.Wait(engine::Seconds(40));
    EXPECT_EQ(roomsRequests(), before);
}

class SpecialCampaignJourneyTest : public NewPlayerJourneyTest {
protected:
    // The link's campaign is all that sets this player apart from the newcomer who is forced into
    // a match.
    std::string LaunchLink() const override { return "zuviva://open?cid=21212"; }
};

TEST_F(SpecialCampaignJourneyTest, ANewPlayerOfTheSpecialCampaignStartsInTheLobby) {
    Start("special_campaign");
    ExpectTheLobbyAndNoMatch();
    EXPECT_EQ(Bg::M().player->cid, "21212");
}

TEST_F(NewPlayerJourneyTest, ANewPlayerAlreadyAtLevelTwoStartsInTheLobby) {
    // The app logs in with the stored id, and the server knows the prepared account by the same
    // one. Both must be set before the start, or the app would come as a guest of its own at
    // another level.
    engine::Service<engine::StoredSettings>().SetString("orvantabg_DeviceId", "level-two-device");
    sandbox::Account account;
    account.deviceId = "level-two-device";
    account.nickname = "Level Two";
    account.balance = 5000;
    account.level = 2;
    server->SetUpAccount(account);
    Start("level_two_newcomer");
    ExpectTheLobbyAndNoMatch();
    EXPECT_EQ(Bg::M().player->level(), 2);
}

// Starts the app from a link with both a campaign and a bonus code, to tell apart what is kept for
// later logins and what is sent once.
class LinkLaunchJourneyTest : public StartUpJourneyTest {
protected:
    std::string LaunchLink() const override { return "zuviva://open?cid=77&bc=ABC"; }

    // Gives the whole lines in the order sent, so an index stands for the nth login of the run and
    // the fields can be matched in place.
    std::vector<std::string> Logins() const {
        std::vector<std::string> logins;
        for (const auto& line : journey->LogLines())
            if (line.contains("SEND LoginCommand"))
                logins.push_back(line);
        return logins;
    }
};

TEST_F(LinkLaunchJourneyTest, TheLinksBonusCodeGoesWithTheFirstLoginOnlyAndAPushLinkSendsItsOwn) {
    auto& j = Start("launch_link");
    // The link's gift stands before the lobby and has to be collected first.
    j.WaitFor("A GIFT FOR YOU", engine::Seconds(60));
    j.Tap("COLLECT");
    WaitForLobby();
    // An assertion, as the next line reads the first entry.
    ASSERT_EQ(Logins().size(), 1u);
    EXPECT_THAT(Logins()[0], ::testing::HasSubstr(",{0,77,0,0,},ABC,")) << "campaign block at 7, bonus code at 8";

    server->Drop(AccountId());
    j.WaitUntil(
        [&] { return Logins().size() == 2 && Bg::M().player->userLoggedIn && !app_popups::IsDisconnectShown(); },
        "the login after the drop", engine::Seconds(60));
    // The campaign 77 is still in its block, while the field after it is now empty: nothing stands
    // between the two commas where ABC was.
    EXPECT_THAT(Logins()[1], ::testing::HasSubstr(",{0,77,0,0,},,")) << "the code was sent once";

    // This link has a code and no campaign, so the next login must carry XYZ beside the 77 that
    // came with the launch.
    Bg::C().external->InitParamsWithPushUrl("zuviva://open?bc=XYZ");
    j.WaitUntil([&] { return Logins().size() == 3; }, "the push link's login", engine::Seconds(60));
    EXPECT_THAT(Logins()[2], ::testing::HasSubstr(",{0,77,0,0,},XYZ,"));
    j.WaitUntil(
        [&j] {
            return std::ranges::count_if(j.LogLines(), [](const std::string& line) {
                       return line.contains("SendUpdateExternalTracking done");
                   }) == 3;
        },
        "the tracking identifiers of every login");
}

// The plain purchase, with the server's books and the app's balance checked apart: one could be
// right without the other.
TEST_F(StartUpJourneyTest, ACoinPackageBoughtInTheRunningAppReachesTheAccountAndTheBalance) {
    auto& j = Start("purchase");
    WaitForLobby();
    const auto& package = sandbox::cashier::Packages().front();
    const auto before = server->FindAccount(AccountId())->balance;

    Bg::C().store->BuyPackage(package.id, {});
    j.WaitUntil([] { return bool(Bg::C().popups->TryGetActivePopup<PurchaseSuccessfulPopup>()); }, "the purchase",
                engine::Seconds(60));
    j.Picture("purchase");
    EXPECT_EQ(server->FindAccount(AccountId())->balance, before + package.coins);
    EXPECT_EQ(Bg::M().player->balance(), before + package.coins);
    // A lock left on after a success would keep the player from buying again.
    EXPECT_FALSE(Bg::C().store->IsPurchaseLocked());
}

TEST_F(StartUpJourneyTest, AnOffersOwnPackageFromTheLoginsMessagesCanBeBought) {
    auto& j = Start("offer_package");
    WaitForLobby();
    // The paid spin is no cashier package: only the login's messages tell the store of its product.
    const auto& spin = sandbox::cashier::SpinOffer();
    const auto before = server->FindAccount(AccountId())->balance;

    Bg::C().store->BuyPackage(spin.id, {});
    j.WaitUntil([] { return bool(Bg::C().popups->TryGetActivePopup<PurchaseSuccessfulPopup>()); }, "the purchase",
                engine::Seconds(60));
    // Only growth is asked for, not an amount; the next check then holds the app to whatever
    // figure the server has.
    EXPECT_GT(server->FindAccount(AccountId())->balance, before);
    EXPECT_EQ(Bg::M().player->balance(), server->FindAccount(AccountId())->balance);
}

// The awkward moment for a purchase: the store has charged and the service has booked, but the app
// ends before it hears so. The next start finds the purchase pending and must complete it without
// a second grant.
TEST_F(StartUpJourneyTest, ARestartBetweenTheChargeAndTheServicesAnswerGrantsThePurchaseOnce) {
    auto& j = Start("purchase_restart");
    WaitForLobby();
    // What the store still holds can be asked only of the desktop store, hence the cast; with any
    // other store the test ends here.
    auto store = std::dynamic_pointer_cast<DesktopStore>(PurchaseController::Instance()->Store());
    ASSERT_TRUE(store);
    const auto& package = sandbox::cashier::Packages().front();
    const auto before = server->FindAccount(AccountId())->balance;
    // The service books the purchase but its answer is late: the app is gone before it comes.
    server->SetFault("purchase", {.kind = sandbox::Fault::Kind::Delay, .delay = std::chrono::seconds(20), .times = 1});

    Bg::C().store->BuyPackage(package.id, {});
    // Both must hold before the restart: the store has charged and the app has a purchase under
    // way. An earlier restart would test a purchase that never got that far.
    j.WaitUntil([&store] { return store->Pending().size() == 1 && Bg::C().comm->pendingPurchase(); },
                "the charged purchase on its way to the service", engine::Seconds(30));
    // Copies, not references: the store's list is emptied by the time the ids are used again at
    // the end.
    const auto transaction = store->Pending().front().transactionId;
    const auto product = store->Pending().front().definition.id;
    EXPECT_FALSE(Bg::C().state->GetPurchaseDataByTransId(transaction).empty());

    Bg::C().RestartApp();
    j.WaitUntil([&] { return Bg::HasC() && Bg::M().player->balance() == before + package.coins; },
                "the recovered purchase's grant", engine::Seconds(60));
    j.RunFrames(10);
    j.Picture("purchase_restart");
    // Past the late answer of the first start: nothing more is granted or shown.
    j.Wait(engine::Seconds(30));
    // The balance alone would not show a success reported twice, so the reports in the log are
    // counted too, over both starts.
    std::size_t successes = 0;
    for (const auto& line : j.LogLines())
        successes += line.contains("Purchase Data: ") ? 1 : 0;
    EXPECT_EQ(successes, 1U);
    EXPECT_EQ(server->FindAccount(AccountId())->balance, before + package.coins);
    EXPECT_EQ(Bg::M().player->balance(), before + package.coins);
    // Nothing may be left to recover, neither in the store nor in the saved state, whether looked
    // up by transaction or by product; a leftover would be taken up again by a later start.
    EXPECT_TRUE(store->Pending().empty());
    EXPECT_TRUE(Bg::C().state->GetPurchaseDataByTransId(transaction).empty());
    EXPECT_TRUE(Bg::C().state->GetPurchaseDataByExtId(product).empty());
    EXPECT_FALSE(Bg::C().store->IsPurchaseLocked());
}

// Here the answer arrives broken instead of late: the player is told of a failure although the
// service has granted the coins, and the next start has to bring the two together.
TEST_F(StartUpJourneyTest, APurchaseWhoseAnswerIsCutShortFailsAtOnceAndTheNextStartGrantsItOnce) {
    auto& j = Start("purchase_cut");
    WaitForLobby();
    // The cut answer follows the first line: the grant whole, then half of the in-app messages that come with it.
    j.ExpectError(
        "[Comm] Cannot parse response for command purchase:\n"
        R"({"purchase":{"sts":"s","cBe":{n},"rGs":[{"gTe":"C","quy":{n}},{"gTe":"G","quy":{n}}],"ims":{"bPe":{*})");
    j.ExpectError("Purchase error received:\nnull");
    auto store = std::dynamic_pointer_cast<DesktopStore>(PurchaseController::Instance()->Store());
    ASSERT_TRUE(store);
    const auto& package = sandbox::cashier::Packages().front();
    const auto before = server->FindAccount(AccountId())->balance;
    // The service books the purchase, but its answer breaks off half-way.
    server->SetFault("purchase", {.kind = sandbox::Fault::Kind::Cut, .times = 1});
    Bg::C().store->BuyPackage(package.id, {});
    j.WaitUntil([] { return ActivePopupTexts().contains("FAILED"); }, "the purchase's failure", engine::Seconds(30));
    EXPECT_FALSE(Bg::C().store->IsPurchaseLocked());
    EXPECT_EQ(LinesWith("Auto retrying command 'purchase'"), 0U) << "the service has acted on it";
    // The server has already paid out while the app shows "FAILED", so from here on the recovery
    // may add nothing to this account.
    EXPECT_EQ(server->FindAccount(AccountId())->balance, before + package.coins);
    EXPECT_EQ(store->Pending().size(), 1U) << "unconfirmed, so the store hands it over again";
    j.Wait(engine::Seconds(1));
    j.Picture("purchase_cut");

    Bg::C().RestartApp();
    // No success popup has been shown before the restart, so finding one is enough to know that
    // the new app has recovered the purchase.
    j.WaitUntil([] { return Bg::HasC() && Bg::C().popups->TryGetActivePopup(PopupType::Purchase_Success); },
                "the recovered purchase", engine::Seconds(60));
    j.Wait(engine::Seconds(5));
    EXPECT_EQ(server->FindAccount(AccountId())->balance, before + package.coins);
    // The store hands the same purchase over a second time; one deposit and a balance raised by
    // the package once show that the service did not book it again.
    EXPECT_EQ(server->FindAccount(AccountId())->deposits, 1);
    EXPECT_EQ(Bg::M().player->balance(), before + package.coins);
    EXPECT_TRUE(store->Pending().empty());
    EXPECT_FALSE(Bg::C().store->IsPurchaseLocked());
}

TEST_F(StartUpJourneyTest, ATableAboveTheBalanceOffersTheLastFittingPackageOrElseTheCashier) {
    auto& j = Start("insufficient_funds");
    WaitForLobby();
    const auto balance = Bg::M().player->balance();
    const auto& packages = sandbox::cashier::Packages();
    // The 100,000-coin package is the last one that covers this bet.
    (void)Bg::C().game->TryShowFindGamePopup({.Id = 1, .Bet = static_cast<int>(balance + 100'000)}, false,
                                             OpenTableRequestOrigin::Unknown);
    j.WaitUntil([] { return ActivePopupTexts().contains("NOT ENOUGH COINS"); }, "the package offer");
    EXPECT_THAT(ActivePopupTexts(), ::testing::HasSubstr("100,000"));
    EXPECT_THAT(ActivePopupTexts(), ::testing::HasSubstr("$" + packages.back().price)) << "the button shows the price";
    j.Picture("offer");
    j.Tap("Buy");
    // The package also carries the multiplier wheel, which follows the granted purchase.
    const auto granted = balance + packages.back().coins;
    j.WaitUntil([granted] { return Bg::M().player->balance() == granted; }, "the purchase", engine::Seconds(30));
    // Clears the wheel and whatever else the purchase brought up, so that the cashier asked for
    // next is not kept waiting behind it.
    Bg::C().popups->ClearAllPopups();

    // Nothing covers this one: the cashier opens instead.
    (void)Bg::C().game->TryShowFindGamePopup({.Id = 1, .Bet = 2'000'000'000}, false, OpenTableRequestOrigin::Unknown);
    j.WaitUntil([] { return bool(Bg::V().BgPopupsLayer->GetComponentInChildren<BgImsCashierPopup>()); }, "the cashier");
}

TEST_F(StartUpJourneyTest, TheLobbysCoinBalanceOpensTheCashierWithARowPerPackage) {
    auto& j = Start("cashier");
    WaitForLobby();
    auto popup = OpenCashierFromTheLobby(j);
    j.Picture("cashier");
    ASSERT_TRUE(popup->CurrentTemplate());
    EXPECT_EQ(popup->CurrentTemplate()->id, *Bg::M().cashier()->Layout);
    // One row for each package: a row short would hide something for sale, and one too many would
    // show something that the cashier's data does not have.
    EXPECT_EQ(popup->CurrentTemplate()->Offers().size(), Bg::M().cashier()->Cashier_packages.size());
    // A cashier without a sheet of its own is reported as seen all the same.
    const auto seen = [this] {
        // Counts at the server and not in the app's log, so the report must really have arrived.
        return std::ranges::count_if(server->TrackingPosts(), [](const sandbox::TrackingPost& post) {
            return post.kind == "impression" && post.data["mDa"].AsString() == "cashier-Z1";
        });
    };
    j.WaitUntil([&] { return seen() == 1; }, "the cashier's impression");

    // Asks for the cashier again while it is open. The ten frames give a second one time to appear
    // before they are counted.
    Bg::V().lobby()->GetComponentInChildren<LobbyHeaderView>(true)->OnCashierClick();
    j.RunFrames(10);
    EXPECT_EQ(Bg::V().BgPopupsLayer->GetComponentsInChildren<BgImsCashierPopup>().size(), 1U)
        << "one cashier at a time";
    popup->OnCloseClick();
    // The popup's reference turns false when it is destroyed, so this waits for it to be gone and
    // not just hidden.
    j.WaitUntil([&popup] { return !popup; }, "the cashier to close");
}

TEST_F(StartUpJourneyTest, AtLevelTwentyTheCashierWearsItsDownloadedSheetAndTheLevelBand) {
    auto& j = Start("cashier_level_20");
    WaitForLobby();
    // Only the app is raised to level 20, by a cashier made for such an account and the level in
    // the model. The account on the server stays as it was; the next test changes that one
    // instead.
    sandbox::Account account;
    account.level = 20;
    const auto cashierJson = sandbox::cashier::Json(account);
    Bg::M().player->SetLevel(20);
    Bg::M().SetCashier(BgModelParser().ParseCashier(&cashierJson));
    auto popup = OpenCashierFromTheLobby(j);
    // Opening the cashier does not mean that its sheet is on yet; the frames leave time for it to
    // arrive and be laid out.
    j.RunFrames(30);
    j.Picture("cashier_level_20");
    const auto& layout = popup->CurrentTemplate();
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->id, "Z3");
    EXPECT_EQ(layout->levelsTxt->Value(), "LEVELS 20-44");
    // The sheet's background is 300 by 420; the template's own is a plain colour.
    const engine::Sprite* background = layout->bg->CurrentSprite();
    // No sprite at all would mean that the template kept its plain colour, so the test stops here
    // before it reads a size.
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->size, glm::vec2(300, 420)) << "the hero wears the sheet's background";
    // The first row is the best value, and wears the promoted row.
    const engine::Sprite* promoted = layout->Offers()
                                         .front()
                                         ->GetNode()
                                         ->FindChild("Background")
                                         ->GetComponent<engine::ui::Image>()
                                         ->CurrentSprite();
    ASSERT_NE(promoted, nullptr);
    EXPECT_EQ(promoted->size, glm::vec2(580, 68));
}

TEST_F(StartUpJourneyTest, TheCashiersSheetIsKeptOnDiskAndWornAfterARestartWithTheServerRefusingIt) {
    auto& j = Start("cashier_sheet_cache");
    WaitForLobby();
    // Opens the cashier, measures its background and closes it again, so each call starts from the
    // lobby. Without a sprite it gives a size of zero, which fails the comparison instead of
    // stopping the run.
    const auto sheetBackground = [&j] {
        auto popup = OpenCashierFromTheLobby(j);
        j.RunFrames(30);
        const auto& layout = popup->CurrentTemplate();
        const engine::Sprite* background = layout ? layout->bg->CurrentSprite() : nullptr;
        // Copied before the cashier closes, as the sprite may go with it.
        const auto size = background ? background->size : glm::vec2(0);
        popup->OnCloseClick();
        j.WaitUntil([&popup] { return !popup; }, "the cashier to close");
        return size;
    };
    const auto restart = [&] {
        Bg::C().RestartApp();
        // Two frames let the restart get under way, so that the wait after them is for the new
        // lobby. The last wait is for the cashier's data, which may come later than the lobby.
        j.RunFrames(2);
        WaitForLobby();
        j.WaitUntil([] { return Bg::M().cashier() && Bg::M().cashier()->Layout == "Z3"; }, "the level band's cashier");
    };
    // The level is raised on the server this time, so each restart is given the level band's
    // cashier by the login itself.
    ASSERT_TRUE(server->SetProgress(AccountId(), 20, 0));
    restart();
    EXPECT_EQ(sheetBackground(), glm::vec2(300, 420)) << "the sheet came from the content server";

    // Set only after the first showing has fetched the picture. From here on the server refuses
    // it, so after the next restart a background of 300 by 420 cannot have come from there.
    server->SetFault("ims/cashier/z3.png", {.kind = sandbox::Fault::Kind::Refuse});
    restart();
    EXPECT_EQ(sheetBackground(), glm::vec2(300, 420)) << "the sheet's picture came from the disk";
}

} // namespace
} // namespace zuviva
