/*
 * Runs DesktopAdNetwork through rewarded videos and interstitials on the fixture's simulated
 * clock. A show returns a task; frames have to run for it to end, and its result says whether the
 * ad was shown, whether it paid, and what error stopped it. The same events also reach the bound
 * listener, whose log pins down their order. Switches on the network, set before the call they are
 * meant for, bring about early closes, failed shows, failed loads and missing videos.
 */
#include "platform/ads/DesktopAdNetwork.h"

#include <gmock/gmock.h>

#include "../PlatformFixture.h"
#include "engine/time/Time.h"

namespace zuviva {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The app's ad controller, writing down what it hears.
class Listener : public AdListener {
public:
    // Both directions land in the same log as the other events, so a test can see where a change
    // of availability falls within a show.
    void OnRewardedVideoAvailabilityChanged(bool available) override {
        heard.push_back(available ? "available" : "unavailable");
    }
    void OnRewardedVideoRewarded(std::string placement) override { heard.push_back("rewarded " + placement); }
    void OnRewardedVideoClosed() override { heard.push_back("closed"); }
    void OnRewardedVideoShowFailed(std::string) override { heard.push_back("show failed"); }
    void OnInterstitialLoadFailed(std::string) override { heard.push_back("interstitial load failed"); }
    void OnInterstitialShowFailed(std::string) override { heard.push_back("interstitial show failed"); }
    void OnInterstitialClosed() override { heard.push_back("interstitial closed"); }

    std::vector<std::string> heard;
};

class DesktopAdNetworkTest : public PlatformFixture {
protected:
    // Binds before initializing, so that the listener hears the first "available". The two frames
    // let the network come up; after them a video can be shown.
    std::shared_ptr<DesktopAdNetwork> StartNetwork(const std::shared_ptr<Listener>& listener) {
        auto network = engine::Object::Create<DesktopAdNetwork>();
        network->Bind(listener);
        network->Initialize("c58e3b7a4", {.userId = "42", .level = 7}, {{"child_directed", "false"}});
        RunFrames(2);
        return network;
    }
};

TEST_F(DesktopAdNetworkTest, EachShowEndsWithItsOwnOutcome) {
    auto listener = std::make_shared<Listener>();
    auto network = StartNetwork(listener);
    ASSERT_TRUE(network->IsRewardedVideoAvailable());

    auto watched = network->ShowRewardedVideo("Award_Video_placement_R1");
    RunFrames(2);
    auto second = network->ShowRewardedVideo("Award_Video_placement_R1");
    // Availability that moves during a show must not take the show's ending from it.
    network->SetUnavailable(true);
    network->SetUnavailable(false);
    // The refused show ends while the first one is still running, so it is awaited first and the
    // first is then checked to be unfinished.
    ASSERT_TRUE(Finish(second));
    EXPECT_FALSE(second.Get().shown) << "a second show while one runs fails alone";
    EXPECT_FALSE(watched.IsDone());
    ASSERT_TRUE(Finish(watched));
    EXPECT_TRUE(watched.Get().shown);
    EXPECT_TRUE(watched.Get().rewarded);

    network->CloseNextEarly();
    auto closed = network->ShowRewardedVideo("Award_Video_placement_R1");
    ASSERT_TRUE(Finish(closed));
    EXPECT_TRUE(closed.Get().shown);
    EXPECT_FALSE(closed.Get().rewarded) << "a video closed early pays nothing";

    // The text given here comes back as the error in the show's result.
    network->FailNextShow("no fill");
    auto failed = network->ShowRewardedVideo("Award_Video_placement_R1");
    ASSERT_TRUE(Finish(failed));
    EXPECT_FALSE(failed.Get().shown);
    EXPECT_EQ(failed.Get().error, "no fill");

    // A full show logs unavailable, rewarded, closed, available; one closed early logs the same
    // without the reward. Switching availability off and on during the first show adds no entry,
    // since the video already counts as unavailable then. A show that fails logs only "show
    // failed" and leaves availability alone.
    EXPECT_THAT(listener->heard,
                ElementsAre("available", "unavailable", "show failed", "rewarded Award_Video_placement_R1", "closed",
                            "available", "unavailable", "closed", "available", "show failed"));
    // Every call counts, the refused and the failed one included: watched, second, closed and
    // failed make four.
    EXPECT_EQ(network->GetRecord().shows.size(), 4u);
}

TEST_F(DesktopAdNetworkTest, HoldsTheGameStillWhileAnAdShowsWhenAskedTo) {
    auto network = StartNetwork(std::make_shared<Listener>());
    // Half speed instead of 1, so that going back to the earlier pace can be told from a plain
    // reset to 1.
    engine::Time::SetTimeScale(0.5);
    auto unpaused = network->ShowRewardedVideo("p");
    RunFrames(3);
    EXPECT_EQ(engine::Time::TimeScale(), 0.5) << "by default the game runs on under an ad";
    ASSERT_TRUE(Finish(unpaused));

    network->SetPauseGameDuringAds(true);
    // Loaded ahead for the interstitial shown after the loop; the rewarded videos in between do
    // not use it up.
    network->LoadInterstitial();
    RunFrames(2);
    for (const bool closedEarly : {false, true}) {
        if (closedEarly)
            network->CloseNextEarly();
        auto video = network->ShowRewardedVideo("p");
        RunFrames(2);
        // The stop is looked for only during the full-length video. For the one closed early, the
        // outcome and the restored pace are what count.
        if (!closedEarly)
            EXPECT_EQ(engine::Time::TimeScale(), 0);
        // The show has to end although the time scale is 0, so its length must not hang on scaled
        // game time, or the game would stay frozen.
        ASSERT_TRUE(Finish(video));
        EXPECT_TRUE(video.Get().shown);
        EXPECT_EQ(engine::Time::TimeScale(), 0.5) << "the game goes on at its own pace, closed early: " << closedEarly;
    }
    auto interstitial = network->ShowInterstitial();
    RunFrames(2);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    ASSERT_TRUE(Finish(interstitial));
    EXPECT_EQ(engine::Time::TimeScale(), 0.5);
    network->FailNextShow("no fill");
    auto failed = network->ShowRewardedVideo("p");
    ASSERT_TRUE(Finish(failed));
    EXPECT_EQ(engine::Time::TimeScale(), 0.5) << "an ad that never showed stops nothing";
}

TEST_F(DesktopAdNetworkTest, StartsOnceAndTellsOnlyTheListenerBoundLast) {
    auto before = std::make_shared<Listener>();
    auto network = StartNetwork(before);
    // A restart of the app makes a new controller, which binds itself to the network that is already running.
    auto after = std::make_shared<Listener>();
    // A second Initialize changes nothing: the record keeps the first app key, and the network
    // goes on running.
    network->Initialize("other", {.userId = "43"}, {});
    network->Bind(after);
    EXPECT_EQ(network->GetRecord().appKey, "c58e3b7a4");

    auto watched = network->ShowRewardedVideo("p");
    ASSERT_TRUE(Finish(watched));
    EXPECT_TRUE(watched.Get().rewarded);
    EXPECT_THAT(before->heard, ElementsAre("available"));
    // Binding does not repeat the current availability: the new listener's first entry comes from
    // the show. Whoever binds late has to ask IsRewardedVideoAvailable for the state at that
    // moment.
    EXPECT_THAT(after->heard, ElementsAre("unavailable", "rewarded p", "closed", "available"));

    network->SetUnavailable(true);
    auto none = network->ShowRewardedVideo("p");
    // The show still returns a task that ends, with shown false, so a caller that waits for it is
    // not left hanging.
    ASSERT_TRUE(Finish(none));
    EXPECT_FALSE(none.Get().shown) << "no video while the network has none";
}

TEST_F(DesktopAdNetworkTest, ShowsALoadedInterstitialOnceAndReportsAFailedLoad) {
    auto listener = std::make_shared<Listener>();
    auto network = StartNetwork(listener);
    network->LoadInterstitial();
    RunFrames(2);
    ASSERT_TRUE(network->IsInterstitialReady());
    auto shown = network->ShowInterstitial();
    ASSERT_TRUE(Finish(shown));
    EXPECT_TRUE(shown.Get().shown);
    EXPECT_FALSE(network->IsInterstitialReady()) << "each interstitial is used up by its showing";

    network->FailInterstitialLoads(true);
    network->LoadInterstitial();
    RunFrames(2);
    // With the load failed there is nothing to show, yet the call still ends normally and reports
    // shown as false.
    auto missing = network->ShowInterstitial();
    ASSERT_TRUE(Finish(missing));
    EXPECT_FALSE(missing.Get().shown);
    // A load that succeeds is not announced, so callers learn of it through IsInterstitialReady.
    // Showing an interstitial also leaves the rewarded video's availability as it was.
    EXPECT_THAT(listener->heard, ElementsAre("available", "interstitial closed", "interstitial load failed",
                                             "interstitial show failed"));
}

} // namespace
} // namespace zuviva
