#include "services/ads/VideoAdController.h"

#include <gmock/gmock.h>

#include "../../platform/PlatformFixture.h"
#include "comms/models/lobby/LobbyModel.h"
#include "comms/models/player/PlayerModel.h"
#include "engine/async/TaskCompletionSource.h"
#include "ims/model/IMSInteractionZone.h"
#include "platform/ads/DesktopAdNetwork.h"

namespace zuviva {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class VideoAdControllerTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        network = engine::Object::Create<DesktopAdNetwork>();
    }
    void TearDown() override {
        network.reset();
        PlatformFixture::TearDown();
    }

    struct Claim {
        std::string zoneId;
        int index = 0;
    };

    std::shared_ptr<VideoAdController> MakeController() {
        auto controller = engine::Object::Create<VideoAdController>(
            VideoAdController::Setup{.network = network,
                                     .player = player,
                                     .lobby = lobby,
                                     .claim = [this](IMSInteractionZonePtr zone, int index) -> engine::Task<bool> {
                                         claims.push_back({zone->id, index});
                                         return ClaimAnswer(claimGranted);
                                     },
                                     .showNotAvailable = [this] { ++notAvailablePopups; },
                                     .muteForAd = [this](bool muted) { mutes.push_back(muted); }});
        controller->Init();
        RunFrames(2);
        return controller;
    }

    static engine::Task<bool> ClaimAnswer(bool granted) { co_return granted; }

    static IMSInteractionZonePtr Zone(std::string id) {
        auto zone = std::make_shared<IMSInteractionZone>();
        zone->id = std::move(id);
        return zone;
    }

    std::shared_ptr<DesktopAdNetwork> network;
    std::shared_ptr<PlayerModel> player = std::make_shared<PlayerModel>();
    std::shared_ptr<LobbyModel> lobby = std::make_shared<LobbyModel>();
    std::vector<Claim> claims;
    std::vector<bool> mutes;
    int notAvailablePopups = 0;
    bool claimGranted = true;
};

TEST_F(VideoAdControllerTest, PicksThePlacementByLevelBand) {
    const std::pair<int, const char*> bands[] = {{19, "R"}, {20, "A"}, {44, "A"},  {45, "C"},
                                                 {74, "C"}, {75, "P"}, {104, "P"}, {105, "M"}};
    for (const auto& [level, letter] : bands)
        EXPECT_EQ(VideoAdController::PlacementFor(level, 3), std::string("Award_Video_placement_") + letter + "3")
            << level;
    auto controller = MakeController();
    EXPECT_EQ(controller->PlacementName(), "Award_Video_placement") << "before the first login";
}

TEST_F(VideoAdControllerTest, AWatchedVideoClaimsOnceWithTheZoneAndIndexOfItsShow) {
    auto controller = MakeController();
    ASSERT_TRUE(controller->IsRewardVideoAvailable());
    EXPECT_TRUE(network->PausesGameDuringAds()) << "the game stands still under an ad";

    auto watched = controller->ShowRewardedVideo(Zone("RV1"), "", {}, 3);
    RunFrames(2);
    // The lobby's watch-video banner may name its zone while the video runs; this video still pays its own.
    controller->SetAwardedVideoIzone(Zone("H4"));
    ASSERT_TRUE(Finish(watched));
    EXPECT_TRUE(watched.Get());
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].zoneId, "RV1");
    EXPECT_EQ(claims[0].index, 3);
    EXPECT_THAT(mutes, ElementsAre(true, false)) << "muted for the video, and sound given back";

    claimGranted = false;
    auto refused = controller->ShowRewardedVideo(Zone("RV1"), "", {}, 0);
    ASSERT_TRUE(Finish(refused));
    EXPECT_FALSE(refused.Get()) << "the show yields the claim's outcome";
}

TEST_F(VideoAdControllerTest, AVideoClosedEarlyOrFailedClaimsNothing) {
    auto controller = MakeController();
    int awarded = 0;
    network->CloseNextEarly();
    auto closed = controller->ShowRewardedVideo(Zone("RV1"), "", [&] { ++awarded; }, 0);
    ASSERT_TRUE(Finish(closed));
    EXPECT_FALSE(closed.Get());
    EXPECT_EQ(notAvailablePopups, 0);

    network->FailNextShow("no fill");
    auto failed = controller->ShowRewardedVideo(Zone("RV1"), "", [&] { ++awarded; }, 0);
    ASSERT_TRUE(Finish(failed));
    EXPECT_FALSE(failed.Get());
    EXPECT_EQ(notAvailablePopups, 1);
    EXPECT_THAT(claims, IsEmpty());
    EXPECT_EQ(awarded, 0);
    EXPECT_THAT(mutes, ElementsAre(true, false, true, false));
}

TEST_F(VideoAdControllerTest, TheWatchVideoButtonFollowsAvailabilityAlsoAfterARestart) {
    auto first = MakeController();
    EXPECT_FALSE(lobby->showVideoButton()) << "no zone for the button yet";
    first->SetAwardedVideoIzone(Zone("H4"));
    EXPECT_TRUE(lobby->showVideoButton());

    // A restart makes a new controller; the network started once must now speak to it.
    first.reset();
    auto second = MakeController();
    EXPECT_EQ(network->GetRecord().initializeCalls, 1);
    second->SetAwardedVideoIzone(Zone("H4"));
    network->SetUnavailable(true);
    EXPECT_FALSE(lobby->showVideoButton());
    network->SetUnavailable(false);
    EXPECT_TRUE(lobby->showVideoButton());
    auto watched = second->ShowRewardedVideo(Zone("H4"), "code", {}, 0);
    ASSERT_TRUE(Finish(watched));
    EXPECT_TRUE(watched.Get());
}

TEST_F(VideoAdControllerTest, AnInterstitialShowsWhenReadyAndOnlyAShownOneAsksForTheNext) {
    network->FailInterstitialLoads(true);
    auto controller = MakeController();
    auto none = controller->ShowInterstitialAd();
    ASSERT_TRUE(Finish(none));
    EXPECT_FALSE(none.Get()) << "nothing to show after a failed load";
    EXPECT_THAT(mutes, IsEmpty()) << "a failed load leaves the sound alone";

    network->FailInterstitialLoads(false);
    controller->LoadInterstitialAd();
    RunFrames(2);
    ASSERT_EQ(network->GetRecord().interstitialLoads, 2);
    auto shown = controller->ShowInterstitialAd();
    ASSERT_TRUE(Finish(shown));
    EXPECT_TRUE(shown.Get());
    EXPECT_EQ(network->GetRecord().interstitialLoads, 3);
    RunFrames(2);

    network->FailNextShow("broken");
    auto failed = controller->ShowInterstitialAd();
    ASSERT_TRUE(Finish(failed));
    EXPECT_TRUE(failed.Get()) << "a show that was tried counts as done";
    EXPECT_EQ(network->GetRecord().interstitialLoads, 3) << "a failed show asks for no other";
    EXPECT_THAT(mutes, ElementsAre(true, false, true, false));
}

} // namespace
} // namespace zuviva
