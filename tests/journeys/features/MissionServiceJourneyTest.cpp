#include <gmock/gmock.h>

#include "tests/journeys/SandboxJourney.h"

#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "features/missions/controllers/MissionAdapter.h"
#include "features/missions/controllers/MissionController.h"
#include "sandbox/Sandbox.h"
#include "sandbox/missions/MissionService.h"
#include "tests/support/Journey.h"

namespace zuviva {
namespace {

using missions::MissionAdapter;
using missions::MissionType;

/// The missions of the whole app against the sandbox's mission service, over the signed REST client.
class MissionServiceJourneyTest : public testing::SandboxJourney {
protected:
    void SetUp() override {
        MissionAdapter::Reset();
        SandboxJourney::SetUp();
    }

    /// Fetches the missions as a view does and waits for the outcome.
    std::optional<bool> Fetch() {
        auto fetch = MissionAdapter::TryGetEndpointFeatures();
        journey->WaitUntil([&fetch] { return fetch.IsDone(); }, "the missions", engine::Seconds(15));
        return fetch.Get();
    }

    bool Await(engine::Task<bool> claim) {
        journey->WaitUntil([&claim] { return claim.IsDone(); }, "the claim", engine::Seconds(40));
        return claim.Get();
    }
};

TEST_F(MissionServiceJourneyTest, TheServersMissionComesInAndEachClaimPaysOnceOnBothSides) {
    Start("mission_service");
    WaitForLobby();
    ASSERT_EQ(Fetch(), true);
    const auto mission = MissionAdapter::Model()->GetMission(MissionType::Play);
    ASSERT_TRUE(mission);
    EXPECT_EQ(mission->GetNumChallenges(), 3);
    EXPECT_EQ(MissionAdapter::Controller()->GetTitleFromChallenge(*mission->GetActiveChallenge()), "Win 3 games");
    ASSERT_TRUE(MissionAdapter::Controller()->GetIMSInteractionZone()) << "the login's messages name the banner";

    // A refused claim pays nothing and can be tried again.
    const auto before = Bg::M().player->balance();
    EXPECT_FALSE(Await(MissionAdapter::Controller()->ClaimSingleChallengeReward(mission->ID, 0, true)));
    EXPECT_EQ(Bg::M().player->balance(), before);

    server->Get<sandbox::MissionService>().SetProgress(AccountId(), 1, 3);
    ASSERT_EQ(Fetch(), true);
    EXPECT_EQ(MissionAdapter::Controller()->GetTotalChallengesGoodsCollection(MissionType::Play), 1);
    EXPECT_TRUE(Await(MissionAdapter::Controller()->ClaimSingleChallengeReward(mission->ID, 0, true)));
    EXPECT_EQ(Bg::M().player->balance(), before + 1'000);
    EXPECT_EQ(server->FindAccount(AccountId())->balance, before + 1'000);
    ASSERT_EQ(Fetch(), true);
    EXPECT_EQ(MissionAdapter::Controller()->GetTotalChallengesGoodsCollection(MissionType::Play), 0);
    EXPECT_EQ(MissionAdapter::Model()->GetMission(MissionType::Play)->GetActiveChallenge()->Order, 2);
}

TEST_F(MissionServiceJourneyTest, ALookAtTheMissionsThatTheLineTookIsMadeAgainAtTheNextLogin) {
    Start("mission_service_look_again");
    WaitForLobby();
    server->Get<sandbox::MissionService>().SetProgress(AccountId(), 1, 3);
    ASSERT_EQ(Fetch(), true);
    const int missionId = MissionAdapter::Model()->GetMission(MissionType::Play)->ID;
    ASSERT_TRUE(Await(MissionAdapter::Controller()->ClaimSingleChallengeReward(missionId, 0, true)));

    // The look that follows a paid claim goes while the device is off the network.
    journey->ExpectError("RestClient.NetworkErrorCallback. command:getFeatures responseCode:503 error:HTTP status 503");
    journey->ExpectError("[Comm] Error response for 'getFeatures': HTTP status 503");
    journey->ExpectError("[MissionAdapter.OnGetFeaturesResponse] [Response: false]");
    server->Drop(AccountId(), std::chrono::seconds(3));
    EXPECT_EQ(Fetch(), false);
    const auto active = [] { return MissionAdapter::Model()->GetMission(MissionType::Play)->GetActiveChallenge(); };
    EXPECT_EQ(active()->Order, 1) << "the app still offers the paid challenge";
    EXPECT_TRUE(MissionAdapter::IsBehind());

    // Back on the line, the login looks again by itself: the paid challenge is gone and the next one is open.
    journey->WaitUntil([&] { return active() && active()->Order == 2; }, "the missions after the next login",
                       engine::Seconds(60));
    EXPECT_FALSE(MissionAdapter::IsBehind());
    EXPECT_EQ(MissionAdapter::Controller()->GetTotalChallengesGoodsCollection(MissionType::Play), 0);
}

} // namespace
} // namespace zuviva
