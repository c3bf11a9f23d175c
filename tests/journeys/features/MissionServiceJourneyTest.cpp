#include <gmock/gmock.h>

#include "tests/journeys/SandboxJourney.h"

#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgModel.h"
#include "features/missions/controllers/MissionAdapter.h"
#include "features/missions/controllers/MissionController.h"
#include "sandbox/Sandbox.h"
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

    server->SetMissionProgress(AccountId(), 1, 3);
    ASSERT_EQ(Fetch(), true);
    EXPECT_EQ(MissionAdapter::Controller()->GetTotalChallengesGoodsCollection(MissionType::Play), 1);
    EXPECT_TRUE(Await(MissionAdapter::Controller()->ClaimSingleChallengeReward(mission->ID, 0, true)));
    EXPECT_EQ(Bg::M().player->balance(), before + 1'000);
    EXPECT_EQ(server->FindAccount(AccountId())->balance, before + 1'000);
    ASSERT_EQ(Fetch(), true);
    EXPECT_EQ(MissionAdapter::Controller()->GetTotalChallengesGoodsCollection(MissionType::Play), 0);
    EXPECT_EQ(MissionAdapter::Model()->GetMission(MissionType::Play)->GetActiveChallenge()->Order, 2);
}

} // namespace
} // namespace zuviva
