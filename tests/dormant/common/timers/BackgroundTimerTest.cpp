/*
 * Checks repeating and one-shot timers, calls deferred by frames or by time, and a semaphore that
 * counts posts. Callbacks record what happened while the fixture moves time or frames forward. The
 * deferred calls belong to a host object and end when it is destroyed.
 */
#include "dormant/common/timers/BackgroundTimer.h"
#include "tests/common/KernelFixture.h"

namespace zuviva {
namespace {

using testing::ElementsAre;

class BackgroundTimerTest : public KernelFixture {};

struct Host : engine::Object {};

TEST_F(BackgroundTimerTest, TicksWithTheTimeSinceStartAndDelaysDisposeThemselves) {
    auto timer = BackgroundTimer::Create(1);
    std::vector<int> ticks;
    int stops = 0;
    // Times are kept in rounded tenths of a second, so small frame offsets do not matter: 1.0 s is
    // recorded as 10.
    timer->onTick = [&](float since) { ticks.push_back(static_cast<int>(std::lround(since * 10))); };
    timer->onStop = [&] { ++stops; };
    timer->Stop();
    EXPECT_EQ(stops, 0) << "a timer that is not running does not stop";
    timer->Start();
    RunFor(2.5);
    // Starting a running timer stops it first, which calls onStop, and counts from zero again.
    // That is why the ticks read 10, 20 and then 10.
    timer->Start();
    EXPECT_EQ(stops, 1);
    RunFor(1.01);
    EXPECT_THAT(ticks, ElementsAre(10, 20, 10));
    // Disposing through the static call also clears the caller's pointer, so a second call finds
    // nothing and returns false.
    EXPECT_TRUE(BackgroundTimer::Dispose(timer));
    EXPECT_FALSE(timer);
    EXPECT_FALSE(BackgroundTimer::Dispose(timer));

    double calledAfter = -1;
    const double start = engine::Time::Realtime().count();
    auto delay = BackgroundTimer::Delay(0.05f, [&] { calledAfter = engine::Time::Realtime().count() - start; });
    bool dropped = false;
    auto disposed = BackgroundTimer::Delay(0.5f, [&] { dropped = true; });
    RunFor(0.2);
    disposed->Dispose();
    RunFor(1);
    EXPECT_NEAR(calledAfter, 0.1, 0.02) << "the shortest interval is 0.1 s";
    EXPECT_FALSE(delay->isRunning());
    EXPECT_FALSE(dropped);
}

TEST_F(BackgroundTimerTest, DeferredCallsCountFramesOrWaitScaledTime) {
    auto host = engine::Object::Create<Host>();
    std::vector<std::string> seen;
    InvokingUtils::InvokeActionWithDelay(true, 0.5f, [&] { seen.push_back("now"); }, *host, false);
    // In frame mode the delay is cut to a whole number: 0.5 becomes 0 and runs at once, 2.9
    // becomes 2 frames.
    InvokingUtils::InvokeActionWithDelay(true, 2.9f, [&] { seen.push_back("two frames"); }, *host, false);
    EXPECT_THAT(seen, ElementsAre("now"));
    RunFrames(2);
    EXPECT_THAT(seen, ElementsAre("now", "two frames"));
    EXPECT_THROW(InvokingUtils::InvokeActionWithDelay(true, -1, {}, *host, false), std::invalid_argument);

    engine::Time::SetTimeScale(0);
    InvokingUtils::InvokeActionWithDelay(false, 2, [&] { seen.push_back("scaled"); }, *host, false);
    InvokingUtils::InvokeActionWithDelay(false, 2, [&] { seen.push_back("real"); }, *host, true);
    // Due at 4 s, but the host is destroyed after about 2.1 s, so this call must not run.
    InvokingUtils::InvokeActionWithDelay(false, 4, [&] { seen.push_back("host gone"); }, *host, true);
    RunFor(2.1);
    EXPECT_EQ(seen.back(), "real");
    host->DestroyImmediately();
    engine::Time::SetTimeScale(1);
    RunFor(3);
    EXPECT_THAT(seen, ElementsAre("now", "two frames", "real")) << "the routines end with their host";

    int released = 0;
    CountingSemaphore semaphore(3, [&] { ++released; });
    for (int i = 0; i < 4; ++i)
        semaphore.Post();
    // The callback runs on the third post, and the fourth does not repeat it.
    EXPECT_EQ(released, 1);
}

} // namespace
} // namespace zuviva
