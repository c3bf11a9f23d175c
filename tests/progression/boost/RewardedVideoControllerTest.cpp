/*
 * Runs the rewarded-video boost against a fake view and fake hooks, a frame at a time.
 * ShowCoinsBoostRVScale starts the flow and returns a task; the controller hands its `actions` to
 * the view through Initialize, and the tests call them in the player's place. A stop leads to the
 * view's chosen prize, then to the video claim, then to a wait that OnBonusApproved ends. The view
 * logs its steps in `heard`, so one ElementsAre checks both which steps ran and in what order.
 */
#include "progression/boost/RewardedVideoController.h"

#include <gmock/gmock.h>

#include "../../engine/async/AsyncFixture.h"
#include "engine/async/Waits.h"
#include "engine/scene/Node.h"
#include "ims/model/IMSInteractionZone.h"
#include "progression/boost/CoinsBoostModel.h"

namespace zuviva {
namespace {

using testing::ElementsAre;

/// A boost view that writes down what the flow asks of it; its clips take a frame each.
class FakeBoostView final : public engine::Object, public IEndGameCoinsBoostView {
public:
    // Keeps the actions, which are empty until the controller has called this; a test can use them
    // only after it has started a boost.
    void Initialize(EndGameCoinsBoostViewData data) override {
        time = data.Time;
        prizes = data.Goods.size();
        actions = std::move(data.actions);
    }
    // Logs after its frame, so "in" marks the end of the opening clip, not its start.
    engine::Task<> PlayInAnimation() override {
        co_await engine::NextFrame();
        heard.push_back("in");
    }
    // Leaves no entry in `heard`, so the expected lists say nothing of the opening coins.
    engine::Task<> PlayCoinsAnimation(engine::Ref<engine::Node>,
                                      engine::Ref<EndGameRVScaleCoinsTweenSettings>) override {
        co_await engine::NextFrame();
        co_await engine::NextFrame();
    }
    void StartTimerAndPrizeSelection() override { heard.push_back("select"); }
    // Logs at its start and yields the prize a frame later, so "stop" shows up even while the
    // choice is still open.
    engine::Task<std::optional<int>> DisableViewAndGetSelectedPrizeView() override {
        heard.push_back("stop");
        co_await engine::NextFrame();
        co_return selected;
    }
    engine::Task<> DisableViewAndExplodeTimer() override {
        heard.push_back("explode");
        co_await engine::NextFrame();
    }
    void SetViewAccordingToSelectedPrize(int prize) override { heard.push_back("prize " + std::to_string(prize)); }
    engine::Task<> FlyPrizeCoins(int, std::int64_t coins) override {
        heard.push_back("fly " + std::to_string(coins));
        co_await engine::NextFrame();
    }
    engine::Task<> PlayCloseAnimation() override {
        co_await engine::NextFrame();
        heard.push_back("close");
    }
    void DestroyView() override { heard.push_back("destroyed"); }

    EndGameCoinsBoostViewActions actions;
    int time = 0;
    std::size_t prizes = 0;
    // The index a stop yields; it comes back in `videos` and as "prize 2".
    std::optional<int> selected = 2;
    std::vector<std::string> heard;
};

class RewardedVideoControllerTest : public engine::AsyncFixture {
protected:
    void SetUp() override {
        AsyncFixture::SetUp();
        view = engine::Object::Create<FakeBoostView>();
        zone = std::make_shared<IMSInteractionZone>();
        zone->location = "RV1";
        // The hooks read the fixture's members at each call, so a test steers a controller already
        // made by changing `zone`, `videoAvailable`, `granted` or `view`. `removeZone` empties
        // `zone` and answers true only if there was one to take.
        controller = engine::Object::Create<RewardedVideoController>(RewardedVideoController::Setup{
            .model = model,
            .zone = [this] { return zone; },
            .removeZone = [this] { return std::exchange(zone, nullptr) != nullptr; },
            .isVideoAvailable = [this] { return videoAvailable; },
            .showVideo = [this](IMSInteractionZonePtr, int prize) -> engine::Task<bool> {
                videos.push_back(prize);
                return Claim(granted);
            },
            .prizes = [](const IMSInteractionZone&) { return std::vector<IMSGoodsList>(5); },
            .makeView = [this](bool, engine::Ref<engine::Node>) { return MakeView(view); }});
    }
    void TearDown() override {
        controller.reset();
        view.reset();
        AsyncFixture::TearDown();
    }

    // Takes `granted` by value, so the suspended claim holds its own copy and a later change does
    // not reach it. After a stop, one frame yields the prize and the next ends this claim, hence
    // the two frames before the tests expect IsAwaitingPrize.
    static engine::Task<bool> Claim(bool granted) {
        co_await engine::NextFrame();
        co_return granted;
    }
    // Has no wait of its own, so the view is made and initialized before the first frame; tests
    // call its actions on the line after ShowCoinsBoostRVScale.
    static engine::Task<std::shared_ptr<IEndGameCoinsBoostView>> MakeView(std::shared_ptr<FakeBoostView> view) {
        co_return view;
    }

    static std::shared_ptr<IMSGoodsList> Coins(std::int64_t amount) {
        auto goods = std::make_shared<IMSGoodsList>();
        goods->Coins.emplace_back(amount, 0);
        return goods;
    }

    std::shared_ptr<CoinsBoostModel> model = std::make_shared<CoinsBoostModel>();
    std::shared_ptr<FakeBoostView> view;
    std::shared_ptr<RewardedVideoController> controller;
    IMSInteractionZonePtr zone;
    std::vector<int> videos;
    bool videoAvailable = true;
    bool granted = true;
};

TEST_F(RewardedVideoControllerTest, AStoppedBoostPaysTheChosenPrizeAndUsesUpItsZone) {
    auto shown = controller->ShowCoinsBoostRVScale({}, true);
    // A stop while the boost still opens is ignored.
    view->actions.OnStopButtonPressed();
    // Enough frames to take the boost through its opening to the prize selection.
    RunFrames(3);
    EXPECT_EQ(view->time, 5) << "a countdown of 0 takes the default";
    EXPECT_EQ(view->prizes, 5u);
    EXPECT_THAT(view->heard, ElementsAre("in", "select"));

    // A bonus that comes before the stop is not this boost's prize.
    EXPECT_FALSE(controller->IsAwaitingPrize());
    view->actions.OnStopButtonPressed();
    RunFrames(2);
    ASSERT_TRUE(controller->IsAwaitingPrize());
    EXPECT_THAT(videos, ElementsAre(2));
    // The amount shown comes from this bonus, not from the offered prizes: 2500 here becomes "fly
    // 2500".
    controller->OnBonusApproved(Coins(2500));
    ASSERT_TRUE(loop.RunUntil([&] { return shown.IsDone(); }, 20));
    EXPECT_THAT(view->heard, ElementsAre("in", "select", "stop", "prize 2", "fly 2500", "close", "destroyed"));
    EXPECT_EQ(zone, nullptr) << "the next match offers no boost without a new zone";
    EXPECT_FALSE(controller->IsRewardedVideoFlowActive());
    EXPECT_FALSE(controller->HasCoinsBoost());
}

TEST_F(RewardedVideoControllerTest, AFailedClaimOrARunOutCountdownClosesWithoutAPrize) {
    granted = false;
    auto refused = controller->ShowCoinsBoostRVScale({}, true);
    RunFrames(3);
    view->actions.OnStopButtonPressed();
    ASSERT_TRUE(loop.RunUntil([&] { return refused.IsDone(); }, 20));
    // A refused claim goes from "stop" straight to "close": no prize is shown and no coins fly,
    // since no bonus is awaited.
    EXPECT_THAT(view->heard, ElementsAre("in", "select", "stop", "close", "destroyed"));

    zone = std::make_shared<IMSInteractionZone>();
    // The second boost gets a fresh view, because the first one's `heard` would run on into the
    // next list.
    view = engine::Object::Create<FakeBoostView>();
    auto ranOut = controller->ShowCoinsBoostRVScale({}, false);
    RunFrames(3);
    view->actions.OnTimeEnd();
    // Pressed after the countdown's end, this must change nothing: the list below has no "stop".
    view->actions.OnStopButtonPressed();
    ASSERT_TRUE(loop.RunUntil([&] { return ranOut.IsDone(); }, 20));
    EXPECT_THAT(view->heard, ElementsAre("in", "select", "explode", "close", "destroyed"));
    // The single 2 comes from the refused boost above.
    EXPECT_THAT(videos, ElementsAre(2)) << "no video after the countdown ran out";
}

TEST_F(RewardedVideoControllerTest, NoVideoOrNoZoneOffersNothing) {
    videoAvailable = false;
    auto noVideo = controller->ShowCoinsBoostRVScale({}, true);
    RunFrames(1);
    EXPECT_TRUE(noVideo.IsDone());
    EXPECT_NE(zone, nullptr) << "a skipped offer keeps its zone";

    videoAvailable = true;
    zone = nullptr;
    auto noZone = controller->ShowCoinsBoostRVScale({}, true);
    RunFrames(1);
    EXPECT_TRUE(noZone.IsDone());
    // Speaks for both offers, since they share this view: neither got as far as the opening clip.
    EXPECT_TRUE(view->heard.empty());
}

TEST_F(RewardedVideoControllerTest, NoThanksWhileOpeningEndsTheBoostForGood) {
    auto shown = controller->ShowCoinsBoostRVScale({}, true);
    // Comes before the first frame, while the opening clip is still running; "in" is logged all
    // the same, so the clip plays out before the close.
    view->actions.OnCancel();
    ASSERT_TRUE(loop.RunUntil([&] { return shown.IsDone(); }, 20));
    // Three frames carry an ordinary boost to "select", so a selection that was merely late would
    // show up here.
    RunFrames(3);
    EXPECT_THAT(view->heard, ElementsAre("in", "close", "destroyed")) << "no selection on a closed boost";
}

TEST_F(RewardedVideoControllerTest, AViewThatGoesWithItsPopupEndsTheBoostSoTheNextCanOpen) {
    auto shown = controller->ShowCoinsBoostRVScale({}, true);
    RunFrames(3);
    view->actions.OnStopButtonPressed();
    RunFrames(2);
    ASSERT_TRUE(controller->IsAwaitingPrize());
    // The player left the results while the video's claim was on its way.
    view->actions.OnGone();
    // Ended within the call, with no frame run, so a caller waiting on the boost is not left
    // hanging on a view that is gone.
    EXPECT_TRUE(shown.IsDone());
    EXPECT_FALSE(controller->IsAwaitingPrize()) << "a late bonus goes to the bonus popup";
    EXPECT_FALSE(controller->IsRewardedVideoFlowActive());
    // Gives the ended boost's claim time to run out before the next boost opens.
    RunFrames(3);

    view = engine::Object::Create<FakeBoostView>();
    // Opens with the zone set in SetUp, as no new one is given: the boost that lost its view did
    // not use it up.
    auto next = controller->ShowCoinsBoostRVScale({}, true);
    RunFrames(3);
    EXPECT_THAT(view->heard, ElementsAre("in", "select"));
    view->actions.OnCancel();
    ASSERT_TRUE(loop.RunUntil([&] { return next.IsDone(); }, 20));
}

} // namespace
} // namespace zuviva
