/*
 * Drives the player settings popup on a HUD canvas while the test decides how Apple sign-in ends.
 * A press on the popup's button goes through the hooks in AccountServices to an AppleController,
 * which asks the fake platform; the outcome shows in the player model held by Bg, in switchUser
 * calls and in log lines. AccountServices, Bg and the log hook are shared by the whole process, so
 * the fixture sets them before a popup opens and clears them afterwards.
 */
#include "services/profile/PlayerSettingsPopup.h"

#include "../../platform/social/FakeAppleSignIn.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "core/storage/StateController.h"
#include "engine/log/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/controls/Selectable.h"
#include "platform/PlatformServices.h"
#include "services/account/AccountPopups.h"
#include "services/social/AppleButton.h"
#include "services/social/AppleController.h"
#include "tests/zuviva/screen/hud/HudFixture.h"

namespace zuviva::testing {
namespace {

/// The settings popup where the platform has Sign in with Apple: the Apple controller over a fake platform.
class PlayerSettingsPopupTest : public HudTest {
protected:
    void SetUp() override {
        // The popup reads the phone's switches from the process-wide stand-ins, made once before the count.
        Platform();
        HudTest::SetUp();
        // Models left by an earlier test would decide whether the Apple button can be used, so a
        // test starts from fresh ones.
        Bg::Destroy();
        state = std::make_shared<StateController>(settings);
        apple = engine::Object::Create<AppleController>(platform, state);
        auto& services = AccountServices::Current();
        // Older hooks are wiped first, so just the three set below are in place. They capture
        // this, which is why TearDown has to empty them again.
        services = {};
        services.appleSignInSupported = [this] { return apple->IsSupported(); };
        services.signInWithApple = [this] { return apple->SignInWithApple(true); };
        services.switchUser = [this](bool isConnectedToFb) { switches.push_back(isConnectedToFb); };
        engine::SetLogHook([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        // The hook writes into the fixture's lines, so it goes first; the service hooks follow,
        // since they still reach apple.
        engine::SetLogHook({});
        AccountServices::Current() = {};
        apple->Destroy();
        apple.reset();
        // The popup goes before the models it reads.
        canvas->Destroy();
        RunFrames(1);
        Bg::Destroy();
        HudTest::TearDown();
    }

    engine::Ref<engine::Node> Open() {
        auto popup = library.Instantiate("services/profile/settings_popup", canvas);
        RunFrames(2);
        return popup;
    }
    static engine::Ref<AppleButton> AppleConnect(const engine::Ref<engine::Node>& popup) {
        return popup->FindDescendant("AppleConnect")->GetComponent<AppleButton>();
    }
    bool Logged(std::string_view text) const {
        return std::ranges::any_of(lines, [&](const std::string& line) { return line.contains(text); });
    }

    engine::StoredSettings settings;
    std::shared_ptr<StateController> state;
    std::shared_ptr<FakeAppleSignIn> platform = std::make_shared<FakeAppleSignIn>();
    std::shared_ptr<AppleController> apple;
    std::vector<bool> switches;
    std::vector<std::string> lines;
};

TEST_F(PlayerSettingsPopupTest, AGuestSignsInWithAppleAndTheLoginIsSentAgain) {
    // With hold set the request stays open until Answer(), which leaves time for a second press.
    platform->hold = true;
    platform->credential = AppleUser();
    auto popup = Open();
    ASSERT_TRUE(popup->FindDescendant("Apple")->ActiveSelf()) << "the platform has Sign in with Apple";
    EXPECT_FALSE(popup->FindDescendant("DeleteAccount")->ActiveSelf());
    auto button = AppleConnect(popup);
    ASSERT_TRUE(button->Interactable());

    button->Button()->Press();
    EXPECT_FALSE(button->Interactable()) << "no second sign-in while one runs";
    button->Button()->Press();
    EXPECT_EQ(platform->requests.size(), 1U);

    platform->Answer();
    RunFrames(2);
    ASSERT_TRUE(Bg::M().player->appleConnectUser);
    EXPECT_EQ(Bg::M().player->appleConnectUser->UserId, "001234.apple");
    EXPECT_THAT(switches, ::testing::ElementsAre(false)) << "a guest without a social id logs in again as a guest";
    EXPECT_FALSE(button->Interactable());
    EXPECT_TRUE(Logged("Apple Connect - Send login"));
    // Lines are gathered from SetUp on, so a token printed at the request or at the answer would
    // be caught.
    for (const auto& line : lines)
        EXPECT_FALSE(line.contains("id-token") || line.contains("auth-code")) << line;
}

TEST_F(PlayerSettingsPopupTest, ASignInThatDoesNotHappenGivesTheButtonBack) {
    // The test sets neither hold nor a credential, so the fake answers by itself within the two
    // frames, and without a user.
    auto popup = Open();
    auto button = AppleConnect(popup);
    button->Button()->Press();
    RunFrames(2);
    EXPECT_TRUE(button->Interactable());
    EXPECT_FALSE(Bg::M().player->appleConnectUser);
    EXPECT_TRUE(switches.empty());
    EXPECT_TRUE(Logged("Apple connect failed."));
}

TEST_F(PlayerSettingsPopupTest, APlayerWhoIsSignedInAlreadyCannotUseTheButton) {
    for (const bool social : {false, true}) {
        // New models keep the Apple user of the first round out of the second, where the Facebook
        // id alone must turn the button off.
        Bg::Destroy();
        if (social)
            Bg::M().player->fbUserData = FacebookData{.user_id = "77"};
        else
            Bg::M().player->appleConnectUser = AppleData{.SignedIn = true, .UserId = "001234.apple"};
        auto popup = Open();
        EXPECT_TRUE(popup->FindDescendant("Apple")->ActiveSelf()) << social;
        auto button = AppleConnect(popup);
        EXPECT_FALSE(button->Interactable()) << social;
        button->Button()->Press();
        RunFrames(2);
        EXPECT_TRUE(platform->requests.empty());
        // The popup has to be gone before the next round destroys the models it reads.
        popup->Destroy();
        RunFrames(1);
    }
}

TEST_F(PlayerSettingsPopupTest, WithoutSignInWithAppleTheButtonStaysHiddenAndThePanelFitsTheRest) {
    // The room between the last button and the page links, which the panel keeps whatever rows it shows.
    const auto roomUnderButtons = [](const engine::Ref<engine::Node>& popup) {
        const engine::Rect button =
            popup->FindDescendant("ContactUs")->GetComponent<engine::RectTransform>()->WorldRect();
        const engine::Rect links = popup->FindDescendant("Links")->GetComponent<engine::RectTransform>()->WorldRect();
        // One difference is the gap and the other is negative, whichever rectangle lies higher.
        // With the button at 100 to 140 and the links at 40 to 60, they are 100 - 60 = 40 and 40 -
        // 140 = -100, so the room is 40. Overlapping rectangles make both negative, which the
        // check for more than 0 below would catch.
        return std::max(button.YMin() - links.YMax(), links.YMin() - button.YMax());
    };
    auto withApple = Open();
    ASSERT_TRUE(withApple->FindDescendant("Apple")->ActiveSelf());
    const float room = roomUnderButtons(withApple);
    withApple->Destroy();
    RunFrames(1);

    AccountServices::Current().appleSignInSupported = [] { return false; };
    auto popup = Open();
    EXPECT_FALSE(popup->FindDescendant("Apple")->ActiveSelf());
    EXPECT_FALSE(popup->FindDescendant("DeleteAccount")->ActiveSelf());
    EXPECT_GT(roomUnderButtons(popup), 0.0f);
    EXPECT_NEAR(roomUnderButtons(popup), room, 1.0f);
}

} // namespace
} // namespace zuviva::testing
