/*
 * Checks how mission requests are sent, answered and ended. TryGetEndpointFeatures() passes a
 * request to the host and returns a task; the fixture keeps the requests in order, and Answer()
 * replies to one by its index. A task ends with true, false or no value, and needs a frame or more
 * after the reply to do so. The reply also fills the store and raises an event for the banner,
 * whether or not a task is still waiting.
 */
#include "features/missions/controllers/MissionAdapter.h"

#include "MissionFixture.h"

namespace zuviva::missions {
namespace {

using engine::Json;

class MissionAdapterTest : public MissionFixture {
protected:
    // Gives the store a Play mission with the id 812 and one entry in the prize collection.
    static constexpr std::string_view OneMission = R"({"sts": "s", "msns": [{"mId": 812, "mTe": 5, "eDIl": 60}],
        "mAGs": [{"mId": 812, "mTe": 5}], "cAGs": [{"mId": 812, "oId": 1}]})";
};

// Starting the missions a second time must not replace the model or the controller, or the
// missions already stored and the subscriptions made on them would be lost.
TEST_F(MissionAdapterTest, InitializeKeepsWhatExists) {
    const auto model = MissionAdapter::Model();
    const auto controller = MissionAdapter::Controller();
    MissionAdapter::Initialize();
    EXPECT_EQ(MissionAdapter::Model(), model);
    EXPECT_EQ(MissionAdapter::Controller(), controller);
}

TEST_F(MissionAdapterTest, AReplyEndsEveryWaitingRequestOnceAndStillReachesTheBanner) {
    level = std::nullopt;
    std::vector<std::optional<bool>> banner;
    // The subscription is tied to this object, so it has to live until both replies have been
    // handled.
    auto owner = std::make_shared<int>(0);
    MissionAdapter::OnGetFeaturesCompleted().Subscribe(
        owner, [&](const std::optional<bool>& result) { banner.push_back(result); });
    auto first = MissionAdapter::TryGetEndpointFeatures();
    auto second = MissionAdapter::TryGetEndpointFeatures();
    // The second call sends its own request although the first is still open, yet the first reply
    // ends both tasks.
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[0].command, "getFeatures");
    EXPECT_EQ(requests[0].body, Json::Parse(R"({"lel": null})"));

    Answer(0, true, OneMission);
    RunFrames(2);
    ASSERT_TRUE(first.IsDone() && second.IsDone());
    EXPECT_EQ(first.Get(), true);
    EXPECT_EQ(second.Get(), true);
    EXPECT_EQ(Store().GetMission(MissionType::Play)->ID, 812);
    EXPECT_EQ(Store().MissionGoodsCollection.size(), 1U);
    EXPECT_FALSE(MissionAdapter::IsBehind());

    // The second reply finds nobody waiting any more, and a refusal still redraws the banner. The missions are behind
    // the server's after it, so the next login looks again.
    Answer(1, false, R"({"sts": "f"})");
    // The event is raised once for each reply, not for each waiting task: the first reply ended
    // two tasks but added a single true.
    EXPECT_EQ(banner, (std::vector<std::optional<bool>>{true, false}));
    EXPECT_TRUE(MissionAdapter::IsBehind());
    EXPECT_THAT(errors,
                testing::Contains(testing::HasSubstr("[MissionAdapter.OnGetFeaturesResponse] [Response: false]")));
}

TEST_F(MissionAdapterTest, ARequestEndsFalseOnItsTimeOutOrCancellationAndALateReplyStillFillsTheStore) {
    // The second argument is the time limit in seconds: still waiting at 9.5, ended by 10.5.
    auto silent = MissionAdapter::TryGetEndpointFeatures({}, 10);
    RunFor(9.5);
    EXPECT_FALSE(silent.IsDone());
    RunFor(1);
    ASSERT_TRUE(silent.IsDone());
    EXPECT_EQ(silent.Get(), false);

    engine::CancellationSource closing;
    auto cancelled = MissionAdapter::TryGetEndpointFeatures(closing.Token());
    closing.Cancel();
    RunFrames(1);
    ASSERT_TRUE(cancelled.IsDone());
    EXPECT_EQ(cancelled.Get(), false);
    // A view that is already gone asks nothing.
    auto afterwards = MissionAdapter::TryGetEndpointFeatures(closing.Token());
    RunFrames(1);
    EXPECT_EQ(afterwards.Get(), false);
    // Only the silent and the cancelled request were sent. The third began with a cancelled token
    // and ended false without reaching the host.
    EXPECT_EQ(requests.size(), 2U);

    // This answers the request that timed out above. Its result stays false, but the missions it
    // brings are still stored.
    Answer(0, true, OneMission);
    EXPECT_EQ(Store().GetMission(MissionType::Play)->ID, 812);
}

TEST_F(MissionAdapterTest, EmptyOrUnreadableMissionsCountAsFailureYetThePrizeListsRefill) {
    // A leftover entry, so that the empty collection below proves the list was cleared by the
    // reply.
    Store().MissionGoodsCollection.emplace_back();
    auto empty = MissionAdapter::TryGetEndpointFeatures();
    Answer(0, true, R"({"sts": "S", "msns": []})");
    RunFrames(2);
    EXPECT_EQ(empty.Get(), false);
    EXPECT_TRUE(Store().MissionGoodsCollection.empty());
    EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("[Missions are not configured]")));

    MissionAdapter::Reset();
    // Reset() is followed by a new host but not by Initialize(). The host adds to the same
    // `requests`, so the next request has index 1.
    MissionAdapter::SetHost({.sendRequest = [this](std::string command, Json body, ResponseDelegate reply) {
        requests.push_back({std::move(command), std::move(body), std::move(reply)});
    }});
    auto early = MissionAdapter::TryGetEndpointFeatures();
    Answer(1, true, OneMission);
    RunFrames(2);
    EXPECT_EQ(early.Get(), std::nullopt) << "a reply before the missions start has no verdict";
    MissionAdapter::Initialize();
}

} // namespace
} // namespace zuviva::missions
