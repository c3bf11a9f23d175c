#include "services/sharing/FacebookShareManager.h"
#include "services/sharing/SocialBase.h"
#include "services/sharing/SocialChannels.h"

#include "core/storage/StateController.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/controls/Selectable.h"
#include "platform/PlatformServices.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/Attribution.h"
#include "platform/prompts/TrackingPermission.h"
#include "platform/share/PhoneShare.h"
#include "services/analytics/TrackingManager.h"
#include "tests/engine/ui/UiFixture.h"

namespace zuviva {
namespace {

/// A sharer of a phone app, which the desktop never has.
class AppSharer final : public SharerBase {
public:
    ChannelOptions channel() const override { return ChannelOptions::Whatsapp; }
    MediaOptions mediaOptions() const override { return MediaOptions::Text; }
    bool IsAppInstalled() override { return CheckAndroidBundleExist("com.whatsapp"); }
    void Share() override {}
    using SharerBase::ReportSharing;
};

class SharersTest : public engine::testing::UiTest {
protected:
    template <typename T>
    engine::Ref<T> Sharer(const engine::Ref<engine::Node>& row, std::string name) {
        auto node = Box(std::move(name), row, {0, 0}, {120, 60});
        node->AddComponent<engine::ui::Button>();
        return node->AddComponent<T>();
    }
};

TEST_F(SharersTest, ARowHoldsItsCallbacksOnceAndKeepsTheButtonOfAMissingAppOff) {
    auto row = Box("ShareRow", canvas, {0, 0}, {600, 80});
    auto view = row->AddComponent<SocialSharerViewBase>();
    auto test = Sharer<CropTestSharer>(row, "Test");
    auto app = Sharer<AppSharer>(row, "Whatsapp");
    Frame();
    ASSERT_EQ(view->sharers.size(), 2u);

    int firstStart = 0, secondStart = 0, firstEnd = 0, secondEnd = 0;
    view->SetClickDelegates(SocialClickDelegate([&] { ++firstStart; }), SocialClickDelegate([&] { ++firstEnd; }));
    view->SetClickDelegates(SocialClickDelegate([&] { ++secondStart; }), SocialClickDelegate([&] { ++secondEnd; }));
    view->Init("1001");
    view->Init("1001");

    EXPECT_EQ(test->OnClickHandler.Count(), 2u) << "both start callbacks, each once";
    test->OnClickHandler();
    test->OnEnd();
    EXPECT_EQ(firstStart, 1);
    EXPECT_EQ(secondStart, 1);
    EXPECT_EQ(firstEnd, 0) << "the later end callback replaced the first";
    EXPECT_EQ(secondEnd, 1);
    EXPECT_EQ(test->sharingConfig.userID, "1001");

    EXPECT_TRUE(test->Button()->Interactable());
    EXPECT_FALSE(app->Button()->Interactable()) << "the desktop has no phone apps";
    EXPECT_TRUE(app->OnClickHandler.Empty());
    EXPECT_EQ(app->ChannelName(), "Whatsapp");
    EXPECT_EQ(view->GetSharerByChannel(SocialBase::ChannelOptions::Whatsapp).Lock(), app.Lock());
    EXPECT_FALSE(view->GetSharerByChannel(SocialBase::ChannelOptions::Snapchat));
    EXPECT_TRUE(view->IsSharingAvailable());
    test->SetButtonInteractable(false);
    EXPECT_FALSE(view->IsSharingAvailable());
}

TEST_F(SharersTest, AShareIsReportedUnderTheSettingsEventWithItsChannelAndNotWithoutTheAppsAnalytics) {
    auto row = Box("ShareRow", canvas, {0, 0}, {600, 80});
    auto app = Sharer<AppSharer>(row, "Whatsapp");
    app->sharingConfig.eventName = "ShareWin";
    engine::StoredSettings settings;
    auto analytics = std::make_shared<RecordingAnalytics>();
    TrackingManager reporter(std::make_shared<RecordingAttribution>(), analytics, std::make_shared<NoTrackingPrompt>(),
                             std::make_shared<StateController>(settings));
    app->ReportSharing(reporter);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "ShareWin");
    EXPECT_EQ(analytics->events[0].parameters, (EventParameters{{"type", "Whatsapp"}}));
    app->ReportSharing(); // no app here: nothing to report to, and no fault
    EXPECT_EQ(analytics->events.size(), 1u);
}

TEST_F(SharersTest, TheShareSheetStandInKeepsWhatItWasGiven) {
    auto sheet = std::make_shared<DesktopShareSheet>();
    Platform().shareSheet = sheet;
    NativeShareManager::ShowNativeAndroidShare("Play dominoes with me", "Zuviva");
    ASSERT_EQ(sheet->shared.size(), 1u);
    EXPECT_EQ(sheet->shared[0].title, "Zuviva");
}

TEST(ChannelNamesTest, ShareAndInviteChannelsShareOneTable) {
    EXPECT_EQ(ChannelFlagName(-1), "TestCropping");
    EXPECT_EQ(ChannelFlagName(128), "GMail");
    EXPECT_EQ(ChannelFlagName(512), "Snapchat");
    EXPECT_EQ(ChannelFlagName(3), "");
}

TEST(StorySharesTest, AShareIsPostedWithItsTokensAndAShareWithoutPicturesGoesWithout) {
    std::vector<std::vector<std::string>> posted;
    FacebookShareManager::Sharer share = [&](std::string og, std::string title, std::string text, std::string image) {
        posted.push_back({og, title, text, image});
        engine::TaskCompletionSource<bool> answer;
        answer.SetResult(true);
        return answer.GetTask();
    };
    auto manager = engine::Object::Create<FacebookShareManager>(
        R"([{"id": "win", "title": "{0} won!", "description": "A {0}-point match", "og_action": "win",
             "images": ["https://cdn.zuviva.test/share/win.png"]},
            {"id": "plain", "title": "Dominoes", "description": "No pictures", "og_action": "play"}])",
        share);
    EXPECT_EQ(FacebookShareManager::Instance(), manager.get());
    ASSERT_EQ(manager->Shares().size(), 2u);

    std::vector<bool> done;
    manager->Share("win", [&](bool ok) { done.push_back(ok); }, {"Mara"}, {"150"});
    manager->Share("plain", [&](bool ok) { done.push_back(ok); }, {"unused"});
    manager->Share("missing", [&](bool ok) { done.push_back(ok); });
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0], (std::vector<std::string>{"win", "Mara won!", "A 150-point match",
                                                   "https://cdn.zuviva.test/share/win.png"}));
    EXPECT_EQ(posted[1][1], "Dominoes") << "a title without placeholders stays as it is";
    EXPECT_EQ(posted[1][3], "");
    EXPECT_EQ(done, (std::vector<bool>{true, true})) << "an unknown key calls nothing";

    auto repeated = engine::Object::Create<FacebookShareManager>(R"([{"id": "a"}, {"id": "a"}])", share);
    EXPECT_THROW(repeated->ReadStaticAchievementsData(), engine::JsonError);
    EXPECT_EQ(FacebookShareManager::Instance(), manager.get()) << "the first manager stays";
}

} // namespace
} // namespace zuviva
