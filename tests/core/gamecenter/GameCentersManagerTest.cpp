/*
 * Checks that achievement progress reaches the game centre only after a sign-in through the
 * manager, and how the avatar suppliers and record models behave next to it. The fixture puts a
 * recording game centre into PlatformServices and collects the engine's log lines through a hook.
 * Its tests create a manager when they need one, call it or an adaptor, and then look at what was
 * sent and logged. The last test needs no scene and works on the records alone.
 */
#include "core/gamecenter/GameCentersManager.h"

#include <cmath>

#include <gmock/gmock.h>

#include "comms/models/records/AvatarRecords.h"
#include "core/log/LoggerController.h"
#include "dormant/comms/models/records/AvatarRecords.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "platform/PlatformServices.h"
#include "platform/gamecenter/GameCenter.h"
#include "tests/engine/scene/SceneFixture.h"

namespace zuviva {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

/// A game centre that signs in as the test says and keeps what it is sent.
class RecordingGameCenter final : public GameCenter {
public:
    // Answers before it returns, so a test can read the result right after Login. The state is set
    // ahead of the callback, which therefore already sees the new sign-in.
    void Authenticate(std::function<void(bool, std::string)> done) override {
        signedIn = accepts;
        done(accepts, accepts ? "Rina" : "");
    }
    bool IsAuthenticated() const override { return signedIn; }
    void ShowAchievements() override { ++screensShown; }
    // Keeps the percentage exactly as it was given, without rounding or limits, so that odd values
    // stay visible to the tests.
    void ReportProgress(std::string_view id, double percent) override { reports.emplace_back(id, percent); }

    bool accepts = true;
    bool signedIn = false;
    int screensShown = 0;
    std::vector<std::pair<std::string, double>> reports;
};

class GameCentersTest : public engine::testing::SceneTest {
protected:
    // The base class comes first because the scene has to be running before another one can be
    // created in it.
    void SetUp() override {
        SceneTest::SetUp();
        engine::Scene::CreateEmpty("GameCenters");
        auto platform = std::make_shared<PlatformServices>();
        platform->gameCenter = service;
        engine::Services::Install(platform);
        logger = LoggerController::Create<BgLoggerController>();
        engine::SetLogHook([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so it is taken out before the fixture and its
        // list of lines go away.
        engine::SetLogHook({});
        // Installing null takes the recording service out again, so the next test does not find
        // it.
        engine::Services::Install<PlatformServices>(nullptr);
        SceneTest::TearDown();
    }

    // Made together with the fixture and so before SetUp, which shares it with the platform
    // services; the tests and the manager thus see the same object.
    std::shared_ptr<RecordingGameCenter> service = std::make_shared<RecordingGameCenter>();
    std::shared_ptr<LoggerController> logger;
    std::vector<std::string> lines;
    // The Google and Apple ids differ so that a report shows which adaptor sent it.
    Achievement wins{"g", 7,      "Ten wins", "Win ten games", 500, Achievement::AchievementType::Accumulative,
                     10,  "fb-7", "google-7", "apple-7"};
};

TEST_F(GameCentersTest, PhoneAdaptorsReportTheShareDoneOnlyWhileSignedIn) {
    auto manager = engine::Node::Create("GameCenters")->AddComponent<GameCentersManager>();
    ASSERT_EQ(GameCentersManager::Instance(), manager.Lock());
    // 3 of the total of 10 is the 30.0 that both phone adaptors must report below.
    wins.IncCounter(3);
    AndroidAchievementsAdaptor android;
    iOSAchievementsAdaptor ios;

    android.UpdateAchievement(wins);
    manager->ShowNativeAchievementsScreen();
    EXPECT_TRUE(service->reports.empty()) << "signed out, nothing is sent";
    EXPECT_EQ(service->screensShown, 0);

    std::optional<bool> signedIn;
    manager->Login([&signedIn](bool success) { signedIn = success; });
    EXPECT_EQ(signedIn, true);
    android.UpdateAchievement(wins);
    ios.UpdateAchievement(wins);
    manager->ShowNativeAchievementsScreen();
    // Exactly two reports also prove that the update made before the sign-in was dropped and not
    // kept for sending later.
    EXPECT_THAT(service->reports, ElementsAre(Pair("google-7", 30.0), Pair("apple-7", 30.0)));
    EXPECT_EQ(service->screensShown, 1);
    EXPECT_THAT(lines, ::testing::Contains(HasSubstr("Game Center login success. User name: Rina")));

    // The counter still stands at 3, and dividing it by 0 in floating point gives infinity.
    // Neither the adaptor nor the manager replaces that value.
    wins.m_total = 0;
    android.UpdateAchievement(wins);
    EXPECT_FALSE(std::isfinite(service->reports.back().second)) << "a total of 0 is passed on as it comes out";
}

TEST_F(GameCentersTest, AFailedSignInIsLoggedAndTheOtherAdaptorsSendNothing) {
    auto manager = engine::Node::Create("GameCenters")->AddComponent<GameCentersManager>();
    service->accepts = false;
    std::optional<bool> signedIn;
    manager->Login([&signedIn](bool success) { signedIn = success; });
    EXPECT_EQ(signedIn, false);
    EXPECT_THAT(lines, ::testing::Contains(HasSubstr("Game Center login failed")));

    // The editor adaptor leaves a log line as its only trace here, and the Facebook adaptor does
    // not go through the game centre at all.
    EditorAchievementsAdaptor().UpdateAchievement(wins);
    FBAchievementsAdaptor().UpdateAchievement(wins);
    EXPECT_THAT(lines, ::testing::Contains(HasSubstr("Achievement updated in Editor Ten wins")));
    EXPECT_TRUE(service->reports.empty());
}

TEST_F(GameCentersTest, WithoutAManagerAndOnTheDesktopNothingIsSent) {
    // No manager component exists in this test, so the adaptor has to cope with finding none.
    AndroidAchievementsAdaptor().UpdateAchievement(wins);
    EXPECT_TRUE(service->reports.empty());

    NoGameCenter desktop;
    std::optional<bool> signedIn;
    // The desktop version still runs the callback, with false, so a caller that waits for the
    // answer is not left hanging.
    desktop.Authenticate([&signedIn](bool success, const std::string&) { signedIn = success; });
    EXPECT_EQ(signedIn, false);
    EXPECT_FALSE(desktop.IsAuthenticated());
}

/// An avatar supplier that names what it makes after the id.
class NamedAvatars final : public CommonMAvatarController {
public:
    engine::Ref<engine::Node> GetPrefabByID(std::string_view id, const engine::Ref<engine::Node>& parent) override {
        return engine::Node::Create("Avatar " + std::string(id), parent);
    }
};

TEST_F(GameCentersTest, TheLatestAvatarSupplierServesAndPlacesItsAvatarUnderTheParent) {
    // Holds only while no supplier from an earlier test is still alive, since the instance is
    // shared by the whole process.
    EXPECT_FALSE(CommonMAvatarController::Instance());
    engine::Node::Create("First")->AddComponent<NamedAvatars>();
    // The second supplier takes over although the first is still in the scene.
    auto latest = engine::Node::Create("Latest")->AddComponent<NamedAvatars>();
    ASSERT_EQ(CommonMAvatarController::Instance(), latest.Lock());
    auto parent = engine::Node::Create("Item");
    auto avatar = CommonMAvatarController::Instance()->GetPrefabByID("1_hm03", parent);
    EXPECT_EQ(avatar->Name(), "Avatar 1_hm03");
    EXPECT_TRUE(avatar->Parent() == parent);
}

TEST(AvatarRecords, AchievementsCompleteAtTheirTotalAndComposedAvatarsFillEverySlot) {
    // With a total of 2, one step is not enough, the second completes it, and 7 steps still count
    // as complete. The counter may therefore run past the total.
    Achievement once("g", 1, "First win", "", 100, Achievement::AchievementType::OneTime, 2, "", "", "");
    once.IncCounter(1);
    EXPECT_FALSE(once.IsCompleted());
    once.IncCounter(1);
    EXPECT_TRUE(once.IsCompleted());
    once.IncCounter(5);
    EXPECT_TRUE(once.IsCompleted());

    MAvatarModel avatar("Rina", MAvatarModel::MAvatarMode::AvatarFlat, "flat_3", "fb-1");
    // Only a flat image was given, yet each of these slots must hold an item with an empty id, so
    // code that walks the slots finds one everywhere.
    for (const MavatarItem* item :
         {&avatar.Hair, &avatar.Face, &avatar.Outfit, &avatar.Accessory, &avatar.Trophy, &avatar.Body, &avatar.Costume})
        EXPECT_EQ(*item, MavatarItem(""));
    EXPECT_EQ(avatar.FlatAvatarImage, "flat_3");
    std::vector<bool> changes;
    // Fired before a listener is set, which must do no harm. The single false expected at the end
    // shows that this first event is not delivered afterwards.
    avatar.FireOnModelChangedEvent(true);
    avatar.OnModelChanged = [&changes](MAvatarModel&, bool full) { changes.push_back(full); };
    avatar.FireOnModelChangedEvent(false);
    EXPECT_THAT(changes, ElementsAre(false));
}

} // namespace
} // namespace zuviva
