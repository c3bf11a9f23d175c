/*
 * Plays the end of a match on a headless app and checks whether the results show a mission banner.
 * The match's data goes in through MissionAdapter::ApplyPlayerMissionData; ShowResults then builds
 * a container, asks for the banner and waits before it looks for the view. The two halves meet
 * only in the state that the adapter holds, so the data must be applied first, and the second
 * round runs on what the first one left.
 */
#include "features/missions/views/banners/AdHocMissionEndGameBanner.h"

#include "app/GameComponents.h"
#include "comms/codec/Param.h"
#include "engine/app/Application.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/time/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/text/Text.h"
#include "features/missions/controllers/MissionAdapter.h"
#include "features/missions/controllers/MissionController.h"
#include "features/missions/views/RegisterMissionViews.h"
#include "tests/support/Journey.h"

#include <gmock/gmock.h>

namespace zuviva::missions {
namespace {

/// The match results' mission banner, made as the results make it, on a headless app with a running play mission.
class EndGameMissionBannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Missions left by an earlier test are dropped before this test's app is made.
        MissionAdapter::Reset();
        app = std::make_unique<engine::Application>(engine::ApplicationOptions{
            .window = {.title = "results", .size = {1280, 720}, .hidden = true}, .headless = true, .simulated = true});
        RegisterGameComponents();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        journey = std::make_unique<engine::Journey>(*app, test->name(),
                                                    ::testing::TempDir() + "journeys/missions/" + test->name());
        // The player's level of 5 lies above the missions' minimum of 3.
        MissionAdapter::SetHost(
            {.playerLevel = [] { return std::optional<int>(5); }, .missionMinLevel = [] { return 3; }});
        MissionAdapter::Initialize();
        auto mission = std::make_shared<MissionModelData>(engine::Time::Utc() + std::chrono::hours(30));
        // The id 812, the play type and the challenge's order 1 have to agree with the mId, mTe
        // and oId of the update in the test, which is how the update finds this challenge.
        mission->ID = 812;
        mission->Type = MissionType::Play;
        mission->ActiveChallengeIndex = 1;
        mission->Challenges = {
            std::make_shared<ChallengeModel>(1, 1, std::vector<int>{3}, ChallengeStatus::InProgress)};
        MissionAdapter::Model()->SetMission(mission);
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp: the missions first, then the journey, which
        // works on the app, and the app last.
        MissionAdapter::Reset();
        journey.reset();
        app.reset();
    }

    /// The player's block of an end of match whose missions item is {text}, or empty.
    static CompositeParam PlayerData(std::optional<std::string> text) {
        CompositeParam block;
        block.AddValueParam(1001);
        // Fills places 1 to 12 behind the 1001 at place 0, so that the missions block lands at
        // MissionIndex.
        for (int i = 1; i < MissionIndex; ++i)
            block.AddValueParam("");
        auto missions = std::make_shared<CompositeParam>();
        if (text)
            missions->AddValueParam(*text);
        block.Params().push_back(missions);
        return block;
    }

    /// The results' banner container after the results have shown for a while.
    engine::Ref<AdHocMissionEndGameBannerView> ShowResults() {
        // A new container for each call, so that the second search cannot find the banner of the
        // first results.
        auto container = engine::Node::Create("Results");
        container->AddComponent<engine::RectTransform>();
        container->AddComponent<engine::ui::Canvas>();
        std::ignore = ShowEndGameMissionBanner(container, {});
        journey->Wait(engine::Seconds(2));
        return container->GetComponentInChildren<AdHocMissionEndGameBannerView>(true);
    }

    static constexpr int MissionIndex = 13;
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<engine::Journey> journey;
};

TEST_F(EndGameMissionBannerTest, AMatchThatCountedShowsItsProgressAndOneWithAnEmptyMissionBlockShowsNoBanner) {
    MissionAdapter::ApplyPlayerMissionData(
        PlayerData(R"({"chs": [{"sts": "I", "uCPs": 2, "mId": 812, "oId": 1, "mSs": "R", "mTe": 5, "rGs": []}]})"),
        MissionIndex);
    const auto counted = ShowResults();
    ASSERT_TRUE(counted);
    EXPECT_TRUE(counted->GetNode()->ActiveInHierarchy());
    // The 2 is the update's uCPs, the 3 the threshold of the stored challenge.
    EXPECT_EQ(counted->ProgressBarText()->Value(), "2/3");

    // The next match counted for no challenge: its results carry no mission banner, not the last one again.
    MissionAdapter::ApplyPlayerMissionData(PlayerData(std::nullopt), MissionIndex);
    const auto next = ShowResults();
    // Both outcomes are right: no view in the container, or one whose node is not active.
    EXPECT_FALSE(next && next->GetNode()->ActiveInHierarchy());
}

} // namespace
} // namespace zuviva::missions
