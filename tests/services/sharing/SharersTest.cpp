#include "services/sharing/FacebookShareManager.h"
#include "services/sharing/SocialBase.h"
#include "services/sharing/SocialChannels.h"

// The match's fixture first: the engine's own test fixtures name gtest's namespace as the UI fixture's would hide it.
#include "tests/zuviva/screen/hud/HudFixture.h"

#include "core/storage/LocalDataController.h"
#include "core/storage/StateController.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/storage/ContentFolder.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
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
    // The lookup finds no such app on the desktop, which is what makes this sharer the "missing
    // app" of the row tests.
    bool IsAppInstalled() override { return CheckAndroidBundleExist("com.whatsapp"); }
    // Nothing is posted: the tests look at the button, the callbacks and the report alone.
    void Share() override {}
    using SharerBase::ReportSharing;
};

class SharersTest : public engine::testing::UiTest {
protected:
    template <typename T>
    engine::Ref<T> Sharer(const engine::Ref<engine::Node>& row, std::string name) {
        // The button is added before the sharer, so it is already on the node when the sharer
        // arrives.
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
    // Start callbacks add up while the end callback is replaced, so after both calls a click
    // should run two starts and one end.
    view->SetClickDelegates(SocialClickDelegate([&] { ++firstStart; }), SocialClickDelegate([&] { ++firstEnd; }));
    view->SetClickDelegates(SocialClickDelegate([&] { ++secondStart; }), SocialClickDelegate([&] { ++secondEnd; }));
    // Initialising twice must not attach the callbacks again: the count below stays at 2 and does
    // not become 4.
    view->Init("1001");
    view->Init("1001");

    EXPECT_EQ(test->OnClickHandler.Count(), 2u) << "both start callbacks, each once";
    // The handler is called directly, so neither a real share nor the click delay comes into play.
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
    // This was the last button still on, as the app's was off from the start, so the row as a
    // whole has nothing left to offer.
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
    // This overload reports to the tracker it is given, while the one without arguments below has
    // to find the app's own, which does not exist here. The unchanged count shows that the second
    // call did not reach this recorder.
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
    // The text comes first and the title second; the check on the title would notice if the two
    // were swapped.
    NativeShareManager::ShowNativeAndroidShare("Play dominoes with me", "Zuviva");
    ASSERT_EQ(sheet->shared.size(), 1u);
    EXPECT_EQ(sheet->shared[0].title, "Zuviva");
}

TEST(ChannelNamesTest, ShareAndInviteChannelsShareOneTable) {
    // 128 and 512 are single bits. 3 has two bits set and matches no single channel, so its name
    // is empty.
    EXPECT_EQ(ChannelFlagName(-1), "TestCropping");
    EXPECT_EQ(ChannelFlagName(128), "GMail");
    EXPECT_EQ(ChannelFlagName(512), "Snapchat");
    EXPECT_EQ(ChannelFlagName(3), "");
}

/// The shipped share row, built from the built content.
class ShareRowTest : public testing::HudTest {
protected:
    void SetUp() override {
        // The platform's stand-ins are made before the fixture counts the objects that a test leaves behind.
        Platform();
        HudTest::SetUp();
        // Platform() outlives the test, so a new sheet is put in for each one and its list of
        // shares starts empty.
        Platform().shareSheet = sheet;
        settings->SetAppVersion(250);
    }

    std::shared_ptr<DesktopShareSheet> sheet = std::make_shared<DesktopShareSheet>();
    std::shared_ptr<LocalDataController> settings = LocalDataController::Create();
};

TEST_F(ShareRowTest, EachSharerTakesItsSettingsFromTheRowAndEveryOneGetsTheInvitingLink) {
    using enum SocialBase::ChannelOptions;
    auto row = library.Instantiate("services/sharing/share_row", canvas);
    RunFrames(1);
    auto view = row->GetComponent<SocialSharerViewBase>();
    ASSERT_EQ(view->sharers.size(), 3u);
    // These are references into the sharers, not copies, so the checks after LoadSettings see the
    // new links. They must not be used once their sharer is destroyed, which for photo happens
    // further down.
    const SharingConfig& photo = view->sharers[0]->sharingConfig;
    const SharingConfig& story = view->sharers[1]->sharingConfig;
    EXPECT_EQ(photo.eventName, "match_won");
    EXPECT_EQ(photo.croppingArea.Lock(), row.Lock());
    EXPECT_TRUE(photo.useFrame);
    EXPECT_FALSE(photo.useBackground);
    EXPECT_TRUE(story.useBackground);
    EXPECT_EQ(story.shareFileName, "screenshot.png") << "what the row leaves out keeps its default";
    auto native = view->GetSharerByChannel(Native);
    ASSERT_TRUE(native);

    view->Init("4821");
    view->Init("4821");
    // {0} is filled with the channel's name and {1} with the user id from Init, so the Native
    // sharer of user 4821 gets "via=Native&from=4821".
    settings->LoadSettings(R"({"InviteLink": "https://zuviva.test/join?via={0}&from={1}"})");
    EXPECT_EQ(photo.invitingURL, "https://zuviva.test/join?via=TestCropping&from=4821");
    EXPECT_EQ(native->sharingConfig.invitingURL, "https://zuviva.test/join?via=Native&from=4821");

    int ended = 0;
    native->OnEndHandler.Add(SocialClickDelegate([&] { ++ended; }));
    // The whole path runs inside this call: the sheet has its entry and the end callback has fired
    // without a frame in between.
    native->OnClick();
    ASSERT_EQ(sheet->shared.size(), 1u);
    EXPECT_EQ(sheet->shared[0].title, "Zuviva");
    EXPECT_EQ(sheet->shared[0].body,
              "Come and play dominoes with me on Zuviva! https://zuviva.test/join?via=Native&from=4821");
    EXPECT_EQ(ended, 1);

    // A sharer that is gone no longer listens; the others follow every load.
    view->sharers[0]->GetNode()->Destroy();
    RunFrames(1);
    settings->LoadSettings(R"({"InviteLink": "https://zuviva.test/{1}"})");
    EXPECT_EQ(native->sharingConfig.invitingURL, "https://zuviva.test/4821");
    // There are values for {0} and {1} but none for {2}, so filling fails, an error is logged and
    // the link made before stays in use.
    settings->LoadSettings(R"({"InviteLink": "https://zuviva.test/{2}"})");
    EXPECT_EQ(native->sharingConfig.invitingURL, "https://zuviva.test/4821") << "a link that cannot be filled";
    // Two of the three sharers bear the name TestCropping, the one destroyed above and one that
    // remains, so the first message comes from the survivor. Exactly two messages also show that
    // the double Init did not make a sharer answer a load twice.
    EXPECT_THAT(errors, ::testing::ElementsAre(
                            ::testing::HasSubstr("The inviting link of the TestCropping sharer could not be made"),
                            ::testing::HasSubstr("The inviting link of the Native sharer could not be made")))
        << "only the two sharers left";
    errors.clear();
}

TEST_F(ShareRowTest, ASharerThatGoesWithinItsClickDelayTakesTheClickWithIt) {
    auto row = library.Instantiate("services/sharing/share_row", canvas);
    RunFrames(1);
    auto view = row->GetComponent<SocialSharerViewBase>();
    ASSERT_GE(view->sharers.size(), 2u);
    auto kept = view->sharers[0];
    auto gone = view->sharers[1];
    int keptClicks = 0;
    int goneClicks = 0;
    kept->OnClickHandler.Add(SocialClickDelegate([&] { ++keptClicks; }));
    gone->OnClickHandler.Add(SocialClickDelegate([&] { ++goneClicks; }));
    // Naming the base class runs its own OnClick, the one with the delay, whatever the sharer
    // overrides. Both clicks are still waiting when the second sharer is destroyed.
    kept->SocialBase::OnClick();
    gone->SocialBase::OnClick();
    gone->GetNode()->DestroyImmediately();
    // The kept sharer is the control: its click arrives within these frames, so the missing one
    // was dropped and is not just late.
    RunFrames(5);
    EXPECT_EQ(keptClicks, 1);
    EXPECT_EQ(goneClicks, 0);
}

TEST_F(ShareRowTest, TheRowsStorySharesComeFromThePackagedFile) {
    std::vector<std::vector<std::string>> posted;
    auto row = library.Instantiate("services/sharing/share_row", canvas);
    RunFrames(1);
    FacebookShareManager* manager = FacebookShareManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->Shares().size(), 4u);
    manager->share = [&](std::string og, std::string title, std::string text, std::string image) {
        posted.push_back({og, title, text, image});
        engine::TaskCompletionSource<bool> answer;
        answer.SetResult(true);
        return answer.GetTask();
    };

    std::vector<bool> done;
    // The first list fills the title and the second the text: "Mara" and "150" turn up in
    // posted[0][1] and posted[0][2].
    manager->Share("match_won", [&](bool ok) { done.push_back(ok); }, {"Mara"}, {"150"});
    manager->Share("all_fives_streak", [&](bool ok) { done.push_back(ok); }, {"unused"});
    manager->Share("missing", [&](bool ok) { done.push_back(ok); });
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0][0], "win");
    EXPECT_EQ(posted[0][1], "Mara won a match of Zuviva!");
    EXPECT_EQ(posted[0][2], "A 150-point finish at the dominoes table. Can you beat it?");
    // The share has two pictures and either may be picked, so the test accepts both.
    EXPECT_THAT(posted[0][3], ::testing::AnyOf("https://cdn.zuviva.app/share/match_won_1.png",
                                               "https://cdn.zuviva.app/share/match_won_2.png"));
    EXPECT_EQ(posted[1][1], "Five in a row at All Fives!") << "a title without placeholders stays as it is";
    EXPECT_EQ(posted[1][3], "") << "a share without pictures goes without one";
    EXPECT_EQ(done, (std::vector<bool>{true, true})) << "an unknown key calls nothing";
    EXPECT_THAT(errors, ::testing::ElementsAre(::testing::HasSubstr("Share key doesn't exist")));
    errors.clear();

    // A second row's manager is not the instance; a damaged or missing file keeps the shares read before.
    auto second = library.Instantiate("services/sharing/share_row", canvas);
    RunFrames(1);
    EXPECT_EQ(FacebookShareManager::Instance(), manager);
    engine::TemporaryFolder folder;
    // The JSON itself is well formed; the id "a" used twice is what makes the read throw.
    engine::WriteFileAtomically(folder.Path() / "shares.json", R"([{"id": "a"}, {"id": "a"}])");
    auto& content = engine::Service<engine::ContentFolder>();
    // The content folder is a shared service, so its path is kept here and put back after the
    // failed reads. EXPECT_THROW does not end the test when it fails, so that line is still
    // reached.
    const auto shipped = content.Path();
    content.SetPath(folder.Path());
    manager->m_static_fb_share_json_file = "shares.json";
    EXPECT_THROW(manager->ReadStaticAchievementsData(), engine::JsonError);
    manager->m_static_fb_share_json_file = "missing.json";
    EXPECT_THROW(manager->ReadStaticAchievementsData(), engine::FileError);
    content.SetPath(shipped);
    // Four shares, as before: neither failed read emptied the list or left part of the damaged
    // file in it.
    EXPECT_EQ(manager->Shares().size(), 4u);
}

} // namespace
} // namespace zuviva
