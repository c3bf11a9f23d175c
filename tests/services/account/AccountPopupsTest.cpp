#include "services/account/AccountPopups.h"

#include "engine/async/TaskCompletionSource.h"
#include "engine/ui/controls/InputField.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "tests/zuviva/screen/hud/HudFixture.h"

namespace zuviva::testing {
namespace {

engine::Task<bool> Answer(bool value) {
    engine::TaskCompletionSource<bool> answer;
    answer.SetResult(value);
    return answer.GetTask();
}

class AccountPopupsTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        RegisterAccountPopups();
        auto& services = AccountServices::Current();
        services = {};
        services.showPopup = [this](PopupType type) { shown.push_back(type); };
        services.storedAppleUserId = [] { return std::string(); };
        services.revokeUser = [this](std::optional<AppleData>) {
            ++revokes;
            return Answer(revokeAnswer);
        };
        services.deleteDeviceId = [this] { ++deletedDevice; };
        services.quit = [this] { ++quits; };
        services.showError = [this](const std::string& message) { errorsShown.push_back(message); };
        services.disconnectSocial = [this] { ++disconnects; };
    }
    void TearDown() override {
        AccountServices::Current() = {};
        HudTest::TearDown();
    }
    engine::Ref<engine::Node> Open(std::string_view name) {
        auto popup = library.Instantiate(name, canvas);
        RunFrames(2);
        return popup;
    }
    static void Press(const engine::Ref<engine::Node>& popup, std::string_view path) {
        popup->Find(path)->GetComponent<engine::ui::Button>()->Press();
    }

    std::vector<PopupType> shown;
    int revokes = 0;
    bool revokeAnswer = true;
    int deletedDevice = 0;
    int quits = 0;
    int disconnects = 0;
    std::vector<std::string> errorsShown;
};

TEST_F(AccountPopupsTest, OnlyTheExactCodeLeadsToTheCountdownPage) {
    auto first = Open("services/account/delete_account");
    Press(first, "Box/Buttons/Delete");
    EXPECT_EQ(shown, std::vector{PopupType::AppleDelteAccountCode});

    auto page = Open("services/account/delete_account_code");
    auto field = page->Find("Box/Field")->GetComponent<engine::ui::InputField>();
    auto popup = page->GetComponent<AppleDeleteAccountPopup>();
    popup->OnCodeInputValueChanged("7068 ");
    EXPECT_FALSE(popup->IsCodeValid()) << "no trimming";
    for (const std::string typed : {"706", "7086"}) {
        field->SetText(typed);
        Press(page, "Box/Buttons/Delete");
        EXPECT_TRUE(page->Find("Box/Field/Wrong")->ActiveSelf()) << typed;
        EXPECT_FALSE(page->Find("Box/Field/Ok")->ActiveSelf()) << typed;
    }
    EXPECT_EQ(shown.size(), 1u) << "a wrong code does nothing";
    field->SetText("7068");
    EXPECT_TRUE(page->Find("Box/Field/Ok")->ActiveSelf());
    Press(page, "Box/Buttons/Delete");
    EXPECT_EQ(shown.back(), PopupType::AppleDeleteAccountStarted);
}

TEST_F(AccountPopupsTest, TheCountdownRevokesThenForgetsTheDeviceAndQuitsButARefusalKeepsEverything) {
    for (const bool accepted : {false, true}) {
        revokeAnswer = accepted;
        revokes = deletedDevice = quits = 0;
        errorsShown.clear();
        auto page = Open("services/account/delete_account_started");
        auto seconds = page->Find("Box/Seconds/Value")->GetComponent<engine::ui::Text>();
        EXPECT_EQ(seconds->Value(), "10");
        Run(9.5);
        EXPECT_EQ(revokes, 0);
        Run(1.5);
        EXPECT_EQ(revokes, 1);
        EXPECT_EQ(deletedDevice, accepted ? 1 : 0);
        EXPECT_EQ(quits, accepted ? 1 : 0);
        EXPECT_EQ(errorsShown.size(), accepted ? 0u : 1u)
            << "a refused revocation says so instead of deleting the device";
        page->Destroy();
    }
}

TEST_F(AccountPopupsTest, TheLogoutPopupDisconnectsOnceAndCloses) {
    auto popup = Open("services/account/logout_popup");
    Press(popup, "Box/Buttons/Logout");
    Press(popup, "Box/Buttons/Logout");
    RunFrames(30);
    EXPECT_EQ(disconnects, 1);
    EXPECT_FALSE(popup);
}

TEST(SocialSignInPopupTest, TheSameNameIsTheSameAccount) {
    const auto first = SocialSignInPopup::UserNamed("  Dana Levi ");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->firstName, "Dana");
    EXPECT_EQ(first->lastName, "Levi");
    EXPECT_EQ(first->id, SocialSignInPopup::UserNamed("dana levi")->id);
    EXPECT_NE(first->id, SocialSignInPopup::UserNamed("Dan Levi")->id);
    EXPECT_FALSE(SocialSignInPopup::UserNamed("   "));
}

} // namespace
} // namespace zuviva::testing
