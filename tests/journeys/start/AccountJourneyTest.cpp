/*
 * Runs account flows in the live app against a sandbox server and checks both ends of each: what
 * the server's account holds and what the app's models, popups and recorded platform calls show.
 * The tests share one pattern: Start brings the app up, WaitForLobby marks it usable, a tap or
 * controller call acts, and a wait on a condition comes before the checks. What the app must meet
 * while starting, such as a fake service, a withheld token or a server fault, is put in place
 * before Start. Logins are followed through the log: a test counts them before acting and waits
 * for the count to grow.
 */
#include "tests/journeys/SandboxJourney.h"

#include "tests/platform/social/FakeAppleSignIn.h"

#include <gmock/gmock.h>

#include "assets/skins/TileSkinViews.h"
#include "comms/models/player/PlayerModel.h"
#include "comms/models/records/SmallModels.h"
#include "core/app/BgView.h"
#include "core/app/shell/AppMessages.h"
#include "core/login/LoginController.h"
#include "core/storage/BackgroundController.h"
#include "core/views/LoadingScreenView.h"
#include "economy/bonus/BonusController.h"
#include "economy/store/PurchaseSuccessfulPopup.h"
#include "economy/store/StoreController.h"
#include "engine/ui/controls/InputField.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/Attribution.h"
#include "platform/analytics/ProductAnalytics.h"
#include "platform/opener/UrlOpener.h"
#include "platform/push/DesktopPushService.h"
#include "platform/push/LocalNotifications.h"
#include "platform/social/DesktopSocialNetwork.h"
#include "services/account/AccountPopups.h"
#include "services/notifications/BgNotificationsController.h"
#include "services/profile/AccountScreens.h"
#include "services/profile/EditProfilePopup.h"
#include "services/profile/PlayerProfilePopup.h"
#include "services/profile/PlayerSettingsPopup.h"
#include "services/social/BgFacebookController.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/popups/manager/PopupType.h"
#include "zuviva/match/services/AudioController.h"

#include <fmt/format.h>

#include <regex>

namespace zuviva {
namespace {

/// Sign-in, logout, push registration and reminders in the running app against the sandbox.
class AccountJourneyTest : public testing::SandboxJourney {
protected:
    // Asks HasC first, so Bg::V() is reached only when the app's controller exists. That makes the
    // wait usable during a start or a restart, when there may be none yet.
    void WaitForLobby() {
        journey->WaitUntil([] { return Bg::HasC() && Bg::V().IsLobbyDisplayed(); }, "the lobby", engine::Seconds(60));
    }

    // Looks the account up afresh on each call, so a check sees the server's current state. The
    // server must already know this device, which is why the tests call it only after the lobby
    // has shown.
    sandbox::Account& Account() const { return *server->FindAccountByDevice(Bg::M().device->deviceId.value_or("")); }

    // The cast to a reference throws std::bad_cast when the platform holds another implementation,
    // so a wrong setup ends the test at this point instead of giving misleading records.
    DesktopSocialNetwork& Social() const { return dynamic_cast<DesktopSocialNetwork&>(*Platform().social); }
    DesktopPushService& Push() const { return dynamic_cast<DesktopPushService&>(*Platform().push); }

    // Counts over the whole log, the app's own login at start included, so the number means
    // something only next to one taken earlier. It depends on the exact text "SEND LoginCommand":
    // if the log's wording changes, WaitForLogin runs into its timeout.
    std::size_t LoginsSent() const {
        std::size_t count = 0;
        for (const auto& line : journey->LogLines())
            count += line.contains("SEND LoginCommand") ? 1 : 0;
        return count;
    }

    // Take `before` ahead of the action that causes the login; taken later, it may already include
    // that login and the wait would time out. With before = 1, the wait ends when a second login
    // is in the log and its reply is in. Both halves are needed: straight after the action no
    // login may be outstanding yet, so the second half alone could pass too early.
    void WaitForLogin(std::size_t before) {
        journey->WaitUntil([&] { return LoginsSent() > before && !Bg::C().Login->IsLoginOutstanding(); },
                           "the login's reply", engine::Seconds(20));
        WaitForLobby();
    }
};

// Goes through connect, restart and logout in one run, because each step starts from the state the
// last one left. The dialog count stays at 1 across the restart, which shows that the second
// sign-in came from kept data and not from the player.
TEST_F(AccountJourneyTest, ConnectingSendsTheSocialUserWithTheFlagARestartKeepsItAndLogoutDropsIt) {
    auto& j = Start("social_connect");
    WaitForLobby();
    EXPECT_FALSE(Bg::M().player->IsConnectedToFacebook()) << "a guest at first";
    EXPECT_TRUE(Account().socialUser.empty());

    std::size_t before = LoginsSent();
    auto connected = std::make_shared<bool>(false);
    // Connect waits for the dialog that the test itself fills in below, so it has to run alongside
    // the test and not be awaited here. The result is a parameter because parameters are copied
    // into the coroutine's frame, while captures would die with the temporary lambda at the end of
    // this statement. The shared pointer keeps the flag alive for whichever side finishes last.
    std::ignore = [](std::shared_ptr<bool> result) static -> engine::Task<> {
        *result = co_await Bg::C().facebook->Connect();
    }(connected);
    // The desktop's sign-in dialog asks for the player's name.
    j.WaitFor("SocialSignIn", engine::Seconds(10));
    j.Tap("Field");
    j.Type("Desktop Player");
    j.Tap("SignIn");
    WaitForLogin(before);
    ASSERT_TRUE(*connected);
    const auto user = *SocialSignInPopup::UserNamed("Desktop Player");
    EXPECT_EQ(Social().GetRecord().dialogsShown, 1);
    // The typed name arrives split: "Desktop Player" becomes "Desktop" and "Player". ElementsAre
    // fixes the number of entries and their order, so an empty field that is dropped or moved
    // fails as well.
    EXPECT_THAT(Account().socialUser, ::testing::ElementsAre(user.id, "Desktop", "Player", "", "c", "", ""))
        << "the login carries the whole user block, an unknown gender as \"c\"";
    EXPECT_EQ(Account().socialId, user.id);

    before = LoginsSent();
    Bg::C().RestartApp();
    // Watches only the log and leaves Bg::C() alone, since the restart replaces that object.
    // WaitForLogin would read it at once.
    j.WaitUntil([&] { return LoginsSent() > before; }, "the login after the restart", engine::Seconds(30));
    WaitForLobby();
    EXPECT_TRUE(Bg::M().player->IsConnectedToFacebook()) << "signed in again without asking";
    EXPECT_EQ(Social().GetRecord().dialogsShown, 1);
    EXPECT_EQ(Account().socialUser.front(), user.id);

    before = LoginsSent();
    Bg::C().facebook->Disconnect();
    WaitForLogin(before);
    EXPECT_FALSE(Bg::M().player->fbUserData);
    EXPECT_FALSE(Social().IsLoggedIn());
    EXPECT_TRUE(Account().socialUser.empty()) << "the login after a logout has flag 0 and no user";

    // The typed name signs in with no e-mail address; the push token is the secret here.
    for (const auto& line : j.LogLines())
        EXPECT_FALSE(line.contains("desktop-push-")) << "the push token stays out of the log: " << line;

    // The count is taken just before the event is raised, so activations from the start and the
    // restart don't matter. The event is raised by hand, and a few frames give its handlers time
    // to run.
    const int activations = Social().GetRecord().activations;
    BackgroundController::Instance()->OnBackFromBackground.Raise(false, std::chrono::duration<double>(30));
    j.RunFrames(3);
    EXPECT_EQ(Social().GetRecord().activations, activations + 1) << "a return to the front is an activation too";
}

TEST_F(AccountJourneyTest, TheSettingsButtonSignsInAndThenOffersTheLogout) {
    auto& j = Start("settings_connect");
    WaitForLobby();
    // Waits for an earlier settings popup to go before opening the next. Without that, the second
    // wait could find the old popup and hand it back with its old sign-in state. On the first call
    // there is none, so the first wait passes at once.
    const auto openSettings = [&j] {
        j.WaitUntil([] { return !Bg::C().popups->TryGetActivePopup<PlayerSettingsPopup>(); }, "the settings to close");
        std::ignore = AccountScreens::ShowPlayerSettings();
        engine::Ref<PlayerSettingsPopup> popup;
        j.WaitUntil(
            [&popup] {
                popup = Bg::C().popups->TryGetActivePopup<PlayerSettingsPopup>();
                return static_cast<bool>(popup);
            },
            "the settings");
        j.RunFrames(2); // its start reads the sign-in state
        return popup;
    };

    auto settings = openSettings();
    ASSERT_FALSE(settings->IsUserConnectedToFacebook());
    std::size_t before = LoginsSent();
    settings->FacebookButtonOnClick();
    engine::Ref<SocialSignInPopup> signIn;
    j.WaitUntil(
        [&signIn] {
            signIn = Bg::C().popups->TryGetActivePopup<SocialSignInPopup>();
            return static_cast<bool>(signIn);
        },
        "the sign-in dialog");
    signIn->GetNode()->GetComponentInChildren<engine::ui::InputField>(true)->SetText("Ada Lovelace");
    signIn->SignIn();
    WaitForLogin(before);
    EXPECT_EQ(Social().GetRecord().dialogsShown, 1);
    EXPECT_EQ(Account().socialId, SocialSignInPopup::UserNamed("Ada Lovelace")->id)
        << "the login after the connect is the social user's";

    EXPECT_TRUE(Bg::M().player->HasValidFbId());
    settings = openSettings();
    ASSERT_TRUE(settings->IsUserConnectedToFacebook());
    settings->FacebookButtonOnClick();
    engine::Ref<FacebookLogoutPopupZuviva> logout;
    j.WaitUntil(
        [&logout] {
            logout = Bg::C().popups->TryGetActivePopup<FacebookLogoutPopupZuviva>();
            return static_cast<bool>(logout);
        },
        "the logout question in place of the settings");
    // Counted only now, after the earlier sign-in has settled, so that just the login caused by
    // the logout can satisfy the wait.
    before = LoginsSent();
    logout->DisconnectFromFacebook();
    WaitForLogin(before);
    EXPECT_FALSE(Social().IsLoggedIn());
    EXPECT_TRUE(Account().socialUser.empty()) << "the login after the logout is a guest's";
}

TEST_F(AccountJourneyTest, WhereThePlatformHasSignInWithAppleTheSettingsSignInAndTheLoginCarriesTheAppleUser) {
    auto apple = std::make_shared<testing::FakeAppleSignIn>();
    // The fake has to be in place before Start, because the app makes its first request while
    // starting. `kept` holds the service it replaces, which goes back at the end.
    const auto kept = std::exchange(Platform().apple, apple);
    auto& j = Start("apple_connect");
    WaitForLobby();
    EXPECT_THAT(apple->requests, ::testing::ElementsAre(false)) << "the quiet sign-in at start";
    EXPECT_FALSE(Bg::M().player->appleConnectUser);

    std::ignore = AccountScreens::ShowPlayerSettings();
    j.WaitUntil([] { return static_cast<bool>(Bg::C().popups->TryGetActivePopup<PlayerSettingsPopup>()); },
                "the settings");
    j.Wait(engine::Seconds(1));
    ASSERT_TRUE(j.FindVisible("AppleConnect"));
    // Set only after the start, so the quiet request found no user and the player began without
    // one. The tap then adds a second request, which turns the recorded flags from {false} into
    // {false, true}.
    apple->credential = testing::AppleUser("001234.apple");
    const std::size_t before = LoginsSent();
    j.Tap("AppleConnect");
    WaitForLogin(before);
    EXPECT_THAT(apple->requests, ::testing::ElementsAre(false, true));
    ASSERT_TRUE(Bg::M().player->appleConnectUser);
    // Each match overwrites the one before, which leaves the newest login line. The closing
    // bracket in the check proves that nothing follows the Apple user.
    std::string login;
    for (const auto& line : j.LogLines())
        if (line.contains("SEND LoginCommand"))
            login = line;
    EXPECT_TRUE(login.ends_with(",001234.apple]")) << "the Apple user is the login's last parameter: " << login;
    Platform().apple = kept;
}

TEST_F(AccountJourneyTest, TheServerLearnsThePushTokenAndThePushServiceTheUsersTagsInOrder) {
    Start("push_registration");
    WaitForLobby();
    journey->WaitUntil([&] { return !Account().pushToken.empty(); }, "the push token at the server");
    EXPECT_EQ(Account().pushToken, Push().Token());
    EXPECT_EQ(Bg::M().device->pushToken, Push().Token());
    // The tags get a wait of their own, as the token reaching the server says nothing about when
    // the push service receives them. The names are then compared as a list, so a missing, extra
    // or reordered tag fails.
    journey->WaitUntil([&] { return !Push().Tags().empty(); }, "the tags");
    std::vector<std::string> names;
    for (const auto& [name, value] : Push().Tags())
        names.push_back(name);
    EXPECT_THAT(names, ::testing::ElementsAre("Name", "Uvs_level", "Gps_level", "Activity_level", "DaysFromReactivated",
                                              "Level", "Purchases_quantity", "Lang", "User_id", "lastDigit", "Balance",
                                              "Bonus", "NoCards"));
    EXPECT_EQ(Push().Tags().front().second, Bg::M().player->nickname());
    EXPECT_EQ(Push().GetRecord().externalUserIds.back(), std::to_string(Bg::M().player->user_id()));
}

TEST_F(AccountJourneyTest, APushTokenThatComesLateIsSentThenAndAnEmptyOneNever) {
    Push().WithholdToken(true);
    Start("late_push_token");
    WaitForLobby();
    // That nothing is sent can't be waited for as a condition, so the test gives an empty token
    // two seconds in which it could have gone out.
    journey->Wait(engine::Seconds(2));
    EXPECT_TRUE(Account().pushToken.empty());
    EXPECT_FALSE(Bg::M().device->pushToken) << "no empty token is kept";

    // Raises the event that announces a token and follows it to both places it must reach: the
    // server's account and the stored settings.
    Push().tokenReceived.Raise("late-token");
    journey->WaitUntil([&] { return Account().pushToken == "late-token"; }, "the late token at the server");
    EXPECT_EQ(engine::Service<engine::StoredSettings>().GetString("orvantabg_PushToken"), "late-token");
}

TEST_F(AccountJourneyTest, AReadyHourlyBonusSchedulesTheReminderAtOnce) {
    Start("hourly_reminder");
    WaitForLobby();
    Bg::C().bonus->UpdateHourlyBonus(0.2f);
    journey->WaitUntil([] { return !Platform().notifications->Scheduled().empty(); }, "the reminder");
    const auto scheduled = Platform().notifications->Scheduled();
    // Stops the test before scheduled[0] is read from an empty list, and also fails if the
    // reminder was scheduled twice.
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].notification.title, "TICK-TOCK :alarm_clock: ");
    EXPECT_EQ(scheduled[0].notification.message, "It’s BONUS :moneybag: collecting time!");
    EXPECT_EQ(scheduled[0].notification.delay.count(), 0);
}

TEST_F(AccountJourneyTest, SwitchesTurnedOffInTheSettingsStayOffAfterARestartAndContactUsNamesThePlayer) {
    // Only the last step, starting a process, is replaced. SystemUrlOpener still does its own
    // work, and the address is read as the last argument of the recorded launch.
    auto launcher = std::make_shared<RecordingLauncher>();
    Platform().opener = std::make_shared<SystemUrlOpener>(launcher);
    auto& j = Start("settings_switches");
    WaitForLobby();
    const auto openSettings = [&j] {
        std::ignore = AccountScreens::ShowPlayerSettings();
        j.WaitUntil([] { return static_cast<bool>(Bg::C().popups->TryGetActivePopup<PlayerSettingsPopup>()); },
                    "the settings");
        j.Wait(engine::Seconds(1));
    };
    openSettings();
    EXPECT_FALSE(j.FindVisible("Apple")) << "no Sign in with Apple on this platform";
    EXPECT_FALSE(j.FindVisible("DeleteAccount"));
    j.Tap("Sfx");
    j.Tap("Music");
    j.RunFrames(2);
    ASSERT_FALSE(Bg::C().audio->IsSfxOn());
    ASSERT_FALSE(Bg::C().audio->IsMusicOn());

    j.Tap("ContactUs");
    ASSERT_EQ(launcher->launches.size(), 1u);
    const std::string url = launcher->launches.front().back();
    // Search, not a full match, leaves the part before "?" open. The end is strict: `v` may have
    // any value without "&" but must come last, so "&v=1.0" passes and "&v=1.0&x=1" does not.
    EXPECT_TRUE(std::regex_search(url, std::regex("\\?did=" + *Bg::M().device->deviceId +
                                                  "&uid=" + std::to_string(Bg::M().player->user_id()) +
                                                  "&plm=ANDROID&lae=en&v=[^&]*$")))
        << url;

    Bg::C().RestartApp();
    WaitForLobby();
    // Checks the controller first and the reopened settings screen after it, since either could be
    // wrong on its own.
    EXPECT_FALSE(Bg::C().audio->IsSfxOn()) << "the switches are read back after a restart";
    EXPECT_FALSE(Bg::C().audio->IsMusicOn());
    openSettings();
    EXPECT_FALSE(j.FindVisible("SfxOn"));
    EXPECT_FALSE(j.FindVisible("MusicOn"));
}

TEST_F(AccountJourneyTest, APageThatNoBrowserTakesIsNamedInAMessageOverTheSettings) {
    struct RefusingLauncher final : ProcessLauncher {
        bool Launch(std::vector<std::string>) override { return false; }
    };
    Platform().opener = std::make_shared<SystemUrlOpener>(std::make_shared<RefusingLauncher>());
    auto& j = Start("page_without_browser");
    WaitForLobby();
    std::ignore = AccountScreens::ShowPlayerSettings();
    j.WaitUntil([] { return static_cast<bool>(Bg::C().popups->TryGetActivePopup<PlayerSettingsPopup>()); },
                "the settings");
    j.Wait(engine::Seconds(1));

    // Has to be announced before the tap, as the tap is what causes the error.
    j.ExpectError("The address could not be opened: https://help.zuviva.example");
    j.Tap("Help");
    j.WaitUntil([] { return app_popups::ActiveText().starts_with("No browser\n"); }, "the message");
    EXPECT_THAT(app_popups::ActiveText(), ::testing::HasSubstr("https://")) << "the address is shown in full";
    j.Wait(engine::Seconds(1));
    j.Tap("Button1");
    j.WaitUntil([] { return static_cast<bool>(Bg::C().popups->TryGetActivePopup<PlayerSettingsPopup>()); },
                "the settings back after OK");
}

TEST_F(AccountJourneyTest, TheThirdPurchaseReachesAttributionAsAMilestoneAndProductAnalyticsGetsNoEvent) {
    auto& j = Start("purchase_analytics");
    WaitForLobby();
    const auto& package = sandbox::cashier::Packages().front();
    // Each round waits until the success popup has closed. Otherwise the next round's wait could
    // be met by the old popup, and fewer than three purchases might be complete when the events
    // are counted.
    for (int purchase = 0; purchase < 3; ++purchase) {
        Bg::C().store->BuyPackage(package.id, {});
        j.WaitUntil([] { return static_cast<bool>(Bg::C().popups->TryGetActivePopup<PurchaseSuccessfulPopup>()); },
                    "the purchase", engine::Seconds(60));
        j.Wait(engine::Seconds(2));
        j.Tap("Collect");
        j.WaitUntil([] { return !Bg::C().popups->TryGetActivePopup<PurchaseSuccessfulPopup>(); },
                    "the purchase to close", engine::Seconds(20));
    }
    const auto names = [](const std::vector<RecordedEvent>& events) {
        std::vector<std::string> names;
        for (const auto& event : events)
            names.push_back(event.name);
        return names;
    };
    const auto& attribution = dynamic_cast<RecordingAttribution&>(*Platform().attribution);
    const auto sent = names(attribution.events);
    EXPECT_EQ(std::ranges::count(sent, "af_purchase"), 3);
    // Exactly one, although three purchases were made: the milestone belongs to the third alone
    // and is not repeated per purchase. DepositTimes5 must be absent, as five were never reached.
    EXPECT_EQ(std::ranges::count(sent, "DepositTimes3"), 1);
    EXPECT_THAT(sent, ::testing::Not(::testing::Contains("DepositTimes5")));
    const auto logged = names(dynamic_cast<RecordingAnalytics&>(*Platform().analytics).events);
    EXPECT_EQ(std::ranges::count(logged, "Purchase_receipt"), 3) << "the receipt goes to the analytics service";
    EXPECT_EQ(std::ranges::count(logged, "DepositTimes3"), 1) << "every attribution event is mirrored there";
    const auto& product = dynamic_cast<RecordingProductAnalytics&>(*Platform().productAnalytics);
    EXPECT_TRUE(product.events.empty()) << "product analytics stays off";
    EXPECT_FALSE(product.identities.empty()) << "while the user's identity is still sent";
}

// The level-up message comes before the player model takes the new level, so the funnel names the level left.
TEST_F(AccountJourneyTest, LeavingLevelThreeReachesAttributionAsItsFunnelEvent) {
    auto& j = Start("level_three");
    WaitForLobby();
    const auto& attribution = dynamic_cast<RecordingAttribution&>(*Platform().attribution);
    const auto levelUps = [&] {
        std::vector<std::string> names;
        for (const auto& event : attribution.events)
            if (event.name.starts_with("CL_FUNNEL_LEVELUP_"))
                names.push_back(event.name);
        return names;
    };
    // Looks for the level-up message among the executed log lines. For user 42 and level 2 the
    // text is "code=LB, params=42,2,"; the comma at the end keeps level 2 from matching 20. The
    // wait needs this because going to level 2 should send no event, and that can be checked only
    // once the message has been handled.
    const auto received = [&](int level) {
        return std::ranges::any_of(j.LogLines(), [level](const std::string& line) {
            return line.contains("EXEC") &&
                   line.contains("code=LB, params=" + std::to_string(Bg::M().player->user_id()) + "," +
                                 std::to_string(level) + ",");
        });
    };
    const auto id = Bg::M().player->user_id();
    ASSERT_TRUE(server->PushLevelUp(id, 2));
    j.WaitUntil([&] { return received(2); }, "the level-up to 2", engine::Seconds(20));
    EXPECT_TRUE(levelUps().empty()) << "level 1 is no funnel level";

    // Sets level 3 at the server and restarts, so the app loads it with the new login and needs no
    // further level-ups. The push to 4 is then the one that leaves level 3.
    ASSERT_TRUE(server->SetProgress(id, 3, 0));
    // Tells the new app from the one still standing: the wait ends only when a different
    // controller exists and its lobby shows. The pointer is only compared, never followed, as its
    // object may be gone by then.
    const auto* old = &Bg::C();
    Bg::C().RestartApp();
    j.WaitUntil([old] { return Bg::HasC() && &Bg::C() != old && Bg::V().IsLobbyDisplayed(); }, "the lobby again",
                engine::Seconds(60));
    ASSERT_EQ(Bg::M().player->level(), 3);
    ASSERT_TRUE(server->PushLevelUp(id, 4));
    j.WaitUntil([&] { return received(4); }, "the level-up to 4", engine::Seconds(20));
    EXPECT_THAT(levelUps(), ::testing::ElementsAre("CL_FUNNEL_LEVELUP_3"));
}

TEST_F(AccountJourneyTest, TheTilesTabWaitsThreeSecondsForASilentServerThenShowsTheLoginSkin) {
    server->SetFault("TA", {.kind = sandbox::Fault::Kind::Refuse});
    auto& j = Start("tiles_silent");
    WaitForLobby();
    std::ignore = AccountScreens::ShowPlayerProfile(ProfileTab::Tiles);
    // Searches again on each call, because the view doesn't exist until the tab is built. The
    // first wait therefore tests for null before it asks IsLoading.
    const auto selection = [] { return Bg::V().PopupsLayer->GetComponentInChildren<TileSkinSelectionView>(); };
    j.WaitUntil([&] { return selection() && selection()->IsLoading(); }, "the tiles tab", engine::Seconds(10));
    // Brackets the three seconds from both sides: still loading two seconds after the tab was
    // seen, and finished within three more, so by about five.
    j.Wait(engine::Seconds(2));
    EXPECT_TRUE(selection()->IsLoading()) << "still waiting for the owned skins";
    EXPECT_TRUE(selection()->Items().empty());
    j.WaitUntil([&] { return !selection()->IsLoading(); }, "the grid", engine::Seconds(3));
    j.Wait(engine::Seconds(1));
    j.Picture("tiles_silent");
    ASSERT_EQ(selection()->Items().size(), 1u) << "the login skin only";
    EXPECT_EQ(selection()->SelectedTileSkinId(), Bg::M().player->SelectedTileSkinId());
}

TEST_F(AccountJourneyTest, TheProfileEditorSendsTheNewNameAndShowsTheServersAnswer) {
    auto& j = Start("profile_save");
    WaitForLobby();
    const auto openEditor = [&j] {
        j.WaitUntil([] { return !Bg::C().popups->TryGetActivePopup<PlayerProfilePopup>(); }, "the profile to close");
        std::ignore = AccountScreens::ShowPlayerProfile(ProfileTab::Profile);
        engine::Ref<EditProfilePopup> editor;
        // The profile popup can be up before it has an editor, so each poll asks for both again
        // and goes on until the editor is there.
        j.WaitUntil(
            [&editor] {
                const auto popup = Bg::C().popups->TryGetActivePopup<PlayerProfilePopup>();
                editor = popup ? popup->Editor() : engine::Ref<EditProfilePopup>{};
                return static_cast<bool>(editor);
            },
            "the profile editor");
        j.RunFrames(2); // its start reads the player
        return editor;
    };
    const auto field = [](const engine::Ref<EditProfilePopup>& editor) {
        return editor->GetNode()->GetComponentInChildren<engine::ui::InputField>();
    };

    auto editor = openEditor();
    ASSERT_TRUE(j.FindVisible(fmt::format("User ID: {}", Bg::M().player->user_id())));
    EXPECT_FALSE(editor->IsSaveEnabled());
    field(editor)->SetText("J.Doe"); // pasted at once, as a web address
    j.RunFrames(2);
    // The whole text is refused, not trimmed to "JDoe". The field is empty again, so the typing
    // below yields exactly "Ada".
    EXPECT_EQ(field(editor)->Value(), "");
    EXPECT_FALSE(editor->IsSaveEnabled());
    j.Tap("NameField");
    j.Type("Ada");
    j.RunFrames(2);
    ASSERT_TRUE(editor->IsSaveEnabled());
    j.Tap("Save");
    j.WaitFor("Your profile has been updated", engine::Seconds(10));
    EXPECT_EQ(Account().nickname, "Ada");
    EXPECT_EQ(Bg::M().player->nickname(), "Ada");
    j.Wait(engine::Seconds(1)); // the box's way in
    j.Picture("profile_saved");
    j.Tap("OK");
    j.WaitUntil([&j] { return static_cast<bool>(j.FindVisible("Ada")); }, "the lobby's new name");

    // A name the server turns down keeps the old one.
    editor = openEditor();
    // Save becomes enabled for this name, so the app's own check lets it through and the refusal
    // is the server's. Both the player model and the account must still hold "Ada" afterwards.
    field(editor)->SetText("Stupid");
    j.RunFrames(2);
    ASSERT_TRUE(editor->IsSaveEnabled());
    j.Tap("Save");
    j.WaitFor("Please try another name", engine::Seconds(10));
    EXPECT_EQ(Bg::M().player->nickname(), "Ada");
    EXPECT_EQ(Account().nickname, "Ada");
}

} // namespace
} // namespace zuviva
