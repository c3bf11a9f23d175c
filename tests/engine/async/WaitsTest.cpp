#include "engine/async/Waits.h"

#include "AsyncFixture.h"
#include "engine/async/MainThread.h"
#include "engine/async/Task.h"

#include <thread>

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

using WaitsTest = AsyncFixture;

/// Counts the frames until a wait resumes.
Task<int> FramesUntil(ScheduledAwaiter wait) {
    auto start = Time::FrameCount();
    co_await wait;
    co_return static_cast<int>(Time::FrameCount() - start);
}

TEST_F(WaitsTest, ScaledDelaysStretchWithTheTimeScaleAndRealtimeDelaysDoNot) {
    Time::SetTimeScale(0.5);
    auto scaled = FramesUntil(Delay(1s));
    auto realtime = FramesUntil(DelayRealtime(1s));
    auto none = FramesUntil(Delay(0s));
    EXPECT_TRUE(none.IsDone()) << "no wait for a zero delay";

    RunFrames(130);
    EXPECT_EQ(realtime.Get(), 60);
    EXPECT_EQ(scaled.Get(), 120);
}

TEST_F(WaitsTest, FixedStepsFollowScaledTimeAndConditionsAreCheckedEachFrame) {
    Time::SetFixedStep(Seconds(1.0 / 30.0));
    auto steps = std::make_shared<int>(0);
    auto counting = [](std::shared_ptr<int> steps) static -> Task<> {
        for (int i = 0; i < 10; ++i) {
            co_await FixedStep();
            ++*steps;
        }
    }(steps);
    RunFrames(20);
    EXPECT_EQ(*steps, 10) << "a fixed step every other frame";

    auto flag = std::make_shared<bool>(false);
    auto until = FramesUntil(Until([flag] { return *flag; }));
    auto whileSet = FramesUntil(While([flag] { return !*flag; }));
    RunFrames(3);
    EXPECT_FALSE(until.IsDone());
    *flag = true;
    RunFrames(1);
    EXPECT_EQ(until.Get(), 4);
    EXPECT_EQ(whileSet.Get(), 4);
    EXPECT_TRUE(FramesUntil(Until([] { return true; })).IsDone());
}

TEST_F(WaitsTest, ATokenEndsAWaitEarlyAndLinkedTokensFollowTheirParents) {
    CancellationSource parent;
    CancellationSource other;
    auto linked = CancellationToken::Linked({parent.Token(), other.Token()});
    auto waiting = FramesUntil(Delay(10s, linked));
    auto frameEnd = FramesUntil(FrameEnd(parent.Token()));
    auto untouched = FramesUntil(NextFrame(other.Token()));

    parent.Cancel();
    EXPECT_TRUE(linked.IsCanceled());
    EXPECT_TRUE(waiting.IsCanceled()) << "resumed at the cancel, not at the frame";
    EXPECT_TRUE(frameEnd.IsCanceled());
    EXPECT_FALSE(untouched.IsDone());
    RunFrames(1);
    EXPECT_EQ(untouched.Get(), 1);

    auto already = FramesUntil(NextFrame(parent.Token()));
    EXPECT_TRUE(already.IsCanceled()) << "a cancelled token does not wait";
    EXPECT_TRUE(errors.empty());
}

TEST_F(WaitsTest, TheFrameRunsItsStepsInOrder) {
    auto order = std::make_shared<std::vector<std::string>>();
    loop.AddPhase(20, "render", [order] { order->push_back("render"); });
    loop.AddPhase(10, "update", [order] { order->push_back("update"); });
    auto late = loop.AddPhase(15, "late", [order] { order->push_back("late"); });
    loop.AddPhase(30, "broken", [] { throw std::runtime_error("boom"); });
    (void)[](decltype(order) order) static->Task<> {
        co_await NextFrame();
        order->push_back("next frame");
        co_await FrameEnd();
        order->push_back("frame end");
    }
    (order);
    PostToMainThread([order] { order->push_back("posted"); });

    RunFrames(1);
    EXPECT_THAT(*order, ElementsAre("posted", "next frame", "update", "late", "render", "frame end"));
    EXPECT_THAT(errors, ElementsAre(testing::HasSubstr("broken")));

    order->clear();
    loop.RemovePhase(late);
    RunFrames(1);
    EXPECT_THAT(*order, ElementsAre("update", "render"));
}

TEST_F(WaitsTest, WorkPostedFromOtherThreadsRunsOnTheNextFrameInOrder) {
    auto seen = std::make_shared<std::vector<int>>();
    std::vector<std::thread> workers;
    for (int worker = 0; worker < 4; ++worker)
        workers.emplace_back([seen, worker] {
            for (int i = 0; i < 100; ++i)
                PostToMainThread([seen, worker, i] { seen->push_back(worker * 1000 + i); });
        });
    for (auto& worker : workers)
        worker.join();
    EXPECT_TRUE(seen->empty());
    RunFrames(1);
    ASSERT_EQ(seen->size(), 400u);
    for (int worker = 0; worker < 4; ++worker) {
        std::vector<int> own;
        std::ranges::copy_if(*seen, std::back_inserter(own), [worker](int value) { return value / 1000 == worker; });
        EXPECT_TRUE(std::ranges::is_sorted(own));
    }
}

TEST(ClockTest, TheSimulatedClockStartsAwayFromZeroAndMovesOnlyWithTheFrames) {
    auto clock = std::make_shared<SimulatedClock>(Seconds(0.5));
    clock->SetLocalOffset(std::chrono::minutes(90));
    Time::Reset();
    Time::SetClock(clock);
    const auto startRealtime = Time::Realtime();
    const auto startUtc = Time::UtcMilliseconds();
    EXPECT_GT(startRealtime.count(), 0);
    EXPECT_EQ(startUtc, SimulatedClock::DefaultUtcStart);

    Time::SetTimeScale(2);
    FrameLoop loop;
    loop.RunFrames(4);
    EXPECT_DOUBLE_EQ((Time::Realtime() - startRealtime).count(), 2.0);
    EXPECT_DOUBLE_EQ(Time::FrameTime().count(), 4.0);
    EXPECT_DOUBLE_EQ(Time::DeltaTime().count(), 1.0);
    EXPECT_EQ(Time::UtcMilliseconds() - startUtc, 2000);
    EXPECT_EQ(Time::Local().time_since_epoch() - Time::Utc().time_since_epoch(), std::chrono::minutes(90));
    EXPECT_EQ(Time::FrameCount(), 4u);
    Time::Reset();
}

} // namespace
} // namespace engine
