/*
 * Runs timers through simulated frames and checks which events they raise, at what time, and what
 * is left running afterwards. The fixture hangs recording handlers on a timer, the frame runners
 * inherited from the base fixture move time on, and the recorded strings are then compared. Timers
 * from Create stay in the test's hands, while the Delay, Repeat and Tick shortcuts borrow theirs
 * from a pool, so those tests also check the free count. The last test exercises the generic pool
 * without any clock.
 */
#include "common/timers/Timer.h"
#include "../KernelFixture.h"

namespace zuviva {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class TimerTest : public KernelFixture {
protected:
    /// Records the events of a timer with the whole seconds since the test began.
    std::shared_ptr<Timer> Recorded(float interval, int repeatCount) {
        auto timer = Timer::Create(interval, repeatCount);
        // Times count from this call, so each case of a loop that calls it again starts near zero.
        const double start = engine::Time::Realtime().count();
        auto note = [this, start](const char* name) {
            return [this, start, name] {
                // The format rounds to the nearest second and does not cut off: an event a frame
                // late at 1.02 still reads 1, and a stop at 0.6 reads 1 as well.
                events.push_back(fmt::format("{} {:.0f}", name, engine::Time::Realtime().count() - start));
            };
        };
        timer->onRepeat += note("repeat");
        timer->onStop += note("stop");
        timer->onComplete += note("complete");
        return timer;
    }

    std::vector<std::string> events;
};

TEST_F(TimerTest, RepeatCountsGiveRepeatsThenCompletion) {
    struct Case {
        int repeatCount;
        std::vector<std::string> expected;
    };
    // The last interval raises stop and complete in place of a repeat, so a count of 3 gives only
    // two repeats. A count of -1 behaves like 1, and 0 never completes.
    const std::vector<Case> cases = {
        {3, {"repeat 1", "repeat 2", "stop 3", "complete 3"}},
        {1, {"stop 1", "complete 1"}},
        {-1, {"stop 1", "complete 1"}},
        {0, {"repeat 1", "repeat 2", "repeat 3", "repeat 4"}},
    };
    for (const auto& [repeatCount, expected] : cases) {
        events.clear();
        auto timer = Recorded(1, repeatCount);
        timer->Start();
        // The extra hundredth lets the event due at second 4 fall inside the run.
        RunFor(4.01);
        EXPECT_THAT(events, testing::ElementsAreArray(expected)) << "repeat count " << repeatCount;
        // The timer with count 0 is still running here, and its handlers write into this fixture.
        Timer::Dispose(timer);
    }
}

TEST_F(TimerTest, TheLoopPassesEveryOtherFrameAtSixtyFramesASecond) {
    int ticks = 0;
    auto timer = Timer::Create(0, 1);
    EXPECT_FLOAT_EQ(timer->interval(), Timer::MIN_TICK_TIME);
    // Ten seconds is far longer than the sixty frames below, so the countdown cannot end and cut
    // the ticks short.
    timer->Reset(10, 1);
    timer->onTick += [&] { ++ticks; };
    timer->Start();
    RunFrames(60);
    EXPECT_EQ(ticks, 30);
    Timer::Dispose(timer);
}

TEST_F(TimerTest, AStalledProcessJumpsTheCountdownInOneStep) {
    auto timer = Recorded(1, 10);
    timer->Start();
    RunFor(1.01);
    ASSERT_EQ(timer->remainingCount(), 9);
    clock->Advance(engine::Seconds(5));
    // The timer loop passes on every other frame, so two frames are needed to be sure of one pass
    // after the jump.
    RunFrames(2);
    // Five whole intervals went by in the stall: 9 - 5 = 4.
    EXPECT_EQ(timer->remainingCount(), 4);
    EXPECT_EQ(std::ranges::count_if(events, [](auto& e) { return e.starts_with("repeat"); }), 2)
        << "one repeat for the stall, not five";
    // Thirty intervals are more than the four left, so the countdown ends here and does not run
    // below zero.
    clock->Advance(engine::Seconds(30));
    RunFrames(2);
    EXPECT_FALSE(timer->isRunning());
    EXPECT_EQ(events.back().substr(0, 8), "complete");
}

TEST_F(TimerTest, AThrowingHandlerIsLoggedAndEveryTimerGoesOn) {
    int others = 0;
    auto failing = Timer::Create(1, 0, {}, [] { throw std::runtime_error("countdown broke"); });
    auto other = Timer::Create(1, 0, {}, [&] { ++others; });
    failing->Start();
    other->Start();
    RunFor(3.01);
    EXPECT_EQ(others, 3);
    EXPECT_EQ(failing->remainingCount(), 0);
    // One error for each of the three repeats: a throw neither stops the failing timer nor
    // silences its later errors.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_THAT(errors[0], HasSubstr("Timer onRepeat callback errorstd::runtime_error: countdown broke"));
    Timer::Dispose(failing);
    Timer::Dispose(other);
}

TEST_F(TimerTest, PausingKeepsTheTimeAndDisposingInsideAHandlerEndsAtOnce) {
    auto timer = Recorded(1, 3);
    timer->Start();
    RunFor(0.6);
    // Stopping at 0.6 leaves 0.4 of the interval. The five seconds of pause do not count, so after
    // the restart at 5.6 the repeat comes at about 6.0, within the 0.45 run below.
    timer->Stop();
    RunFor(5);
    timer->Start();
    RunFor(0.45);
    EXPECT_THAT(events, ElementsAre("stop 1", "repeat 6")) << "the pause stops, the rest of the interval repeats";

    events.clear();
    // Dispose empties the pointer it is given, so the handler gets a copy and the timer can still
    // be questioned through the first pointer.
    auto self = timer;
    timer->onRepeat += [&] { Timer::Dispose(self); };
    int after = 0;
    // Has to be added behind the disposing handler, since it shows that handlers later in the same
    // raise are still called.
    timer->onRepeat += [&] { ++after; };
    RunFor(3);
    EXPECT_EQ(after, 1) << "the raise in progress still reaches later handlers";
    EXPECT_FALSE(self);
    EXPECT_FALSE(timer->isRunning());
    EXPECT_EQ(Timer::Manager().RunningCount(), 0u);
    // The pointer is already empty, and disposing it again just reports false.
    EXPECT_FALSE(Timer::Dispose(self));
}

TEST_F(TimerTest, PooledShortcutsGiveTheirTimersBack) {
    std::vector<std::string> seen;
    Timer::Delay(0.5f, [&] { seen.push_back("delay"); });
    Timer::Delay(0.5f, [&] { seen.push_back("cancelled"); }, [] { return true; });
    // Three intervals give two repeat calls, as the third one only completes.
    Timer::Repeat(1, 3, [&] { seen.push_back("repeat"); });
    int ticks = 0;
    bool stopTicks = false;
    Timer::Tick([&] { ++ticks; }, [&] { return stopTicks; }, 10);
    RunFor(1);
    // The predicate reads this flag by reference, so the ticking is cancelled without any handle
    // to its timer.
    stopTicks = true;
    RunFor(3.1);
    EXPECT_THAT(seen, ElementsAre("delay", "repeat", "repeat"));
    EXPECT_EQ(ticks, 30) << "every pass of the first second, none after the cancel";
    EXPECT_EQ(Timer::Manager().RunningCount(), 0u);
    // All four shortcuts were running at the same time, so the pool had to make four timers, and
    // each one has come back.
    EXPECT_EQ(Timer::Manager().FreeCount(), 4);
}

TEST_F(TimerTest, ThePromiseDelayReportsProgressAndRejectsOnCancel) {
    std::vector<float> progress;
    bool resolved = false;
    auto delay = Timer::Delay(0.1f);
    delay.Progress([&](float value) { progress.push_back(value); });
    delay.Then([&] { resolved = true; });
    RunFor(0.2);
    EXPECT_TRUE(resolved);
    ASSERT_FALSE(progress.empty());
    // Progress stops short of 1: the end is told by resolving, not by a last progress value.
    EXPECT_LT(progress.back(), 1.0f);
    EXPECT_TRUE(std::ranges::is_sorted(progress));

    auto token = std::make_shared<PromiseToken>();
    std::string rejection;
    Timer::Delay(2, token).Catch([&](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const CancelException& cancel) {
            rejection = cancel.what();
        }
    });
    RunFor(1);
    token->Cancel("left the lobby");
    // No frame runs between the cancel and this check, so the rejection has to reach the handler
    // inside Cancel itself.
    EXPECT_EQ(rejection, "left the lobby");
    EXPECT_EQ(Timer::Manager().RunningCount(), 0u);
    token->Cancel("again");
    // The first reason stays; a second cancel does not replace it.
    EXPECT_EQ(token->reason(), "left the lobby");
}

TEST_F(TimerTest, APooledTimerLentAgainWithinAPassWaitsForTheNextPass) {
    auto token = std::make_shared<PromiseToken>();
    std::uint64_t lentAt = 0;
    std::uint64_t ranAt = 0;
    auto lender = Timer::Create(0.5f, 1, [&] {
        // The cancel must come before the new delay: it puts the waiting timer back in the pool,
        // where the delay then finds it. The other way round the pool would make a second timer
        // and end with two free.
        token->Cancel("replaced");
        lentAt = engine::Time::FrameCount();
        Timer::Delay(0.0f, [&] { ranAt = engine::Time::FrameCount(); });
    });
    lender->Start();
    Timer::Delay(5, token).Catch([](std::exception_ptr) {});
    RunFor(1);
    // Without this check a lender that never ran would leave zero here, and the comparison below
    // would prove nothing.
    ASSERT_NE(lentAt, 0u);
    EXPECT_EQ(Timer::Manager().FreeCount(), 1) << "the cancelled delay's timer was lent again and came back";
    EXPECT_GT(ranAt, lentAt) << "the timer lent within the pass must not take that pass's step";
}

// A bare engine object whose life the tests end by hand.
struct Popup : engine::Object {};

TEST_F(TimerTest, ATimerTiedToAnOwnerEndsWithIt) {
    auto popup = engine::Object::Create<Popup>();
    int repeats = 0;
    int delays = 0;
    auto timer = Timer::Create(1, 0, {}, [&] { ++repeats; });
    timer->TieTo(*popup).Start();
    Timer::Delay(*popup, 2, [&] { ++delays; });
    RunFor(1.5);
    // At 1.5 seconds the repeating timer has fired once and the two-second delay not yet, so one
    // repeat and no delay are expected.
    popup->Destroy();
    RunFor(2);
    EXPECT_EQ(repeats, 1);
    EXPECT_EQ(delays, 0);
    EXPECT_FALSE(timer->isRunning());
    EXPECT_EQ(Timer::Manager().RunningCount(), 0u);
}

TEST_F(TimerTest, TimersAndOwnedCallbacksOutliveARestartAndTheirOwnersRespectively) {
    int repeats = 0;
    auto timer = Timer::Create(1, 0, {}, [&] { ++repeats; });
    timer->Start();
    RunFor(1.01);
    engine::Scheduler::EndAllFlows();
    RunFor(2);
    EXPECT_EQ(repeats, 3) << "the timer loop is process-wide";

    auto popup = engine::Object::Create<Popup>();
    // Only this callback is tied to the popup, not the timer. The next repeat therefore adds 1 and
    // not 101, taking the count from 3 to 4.
    timer->onRepeat += Callback<>::Owned(*popup, [&] { repeats += 100; });
    popup->DestroyImmediately();
    RunFor(1);
    EXPECT_EQ(repeats, 4);
    Timer::Dispose(timer);
}

TEST(PoolTest, LendsTheLastReturnedFirstAndRefusesDoubleReturns) {
    int made = 0;
    Pool<int> pool([&] { return std::make_shared<int>(++made); });
    auto a = pool.Spawn();
    auto b = pool.Spawn();
    pool.Despawn(a);
    pool.Despawn(b);
    // Returned as a then b, so b is lent first; comparing the pointers shows that it is the same
    // object and not an equal one.
    EXPECT_EQ(pool.Spawn(), b);
    EXPECT_EQ(pool.Spawn(), a);
    EXPECT_EQ(made, 2);
    pool.Despawn(a);
    EXPECT_THROW(pool.Despawn(a), std::invalid_argument);
    EXPECT_THROW(pool.Despawn(nullptr), std::invalid_argument);
    EXPECT_THROW(Pool<int>(nullptr), std::invalid_argument);
    // Prewarm fills up to a number of free items and does not add that many: one is free, so two
    // are made and the total goes from 2 to 4. Asking for 2 afterwards makes none.
    pool.Prewarm(3);
    EXPECT_EQ(pool.FreeCount(), 3);
    pool.Prewarm(2);
    EXPECT_EQ(made, 4);
}

} // namespace
} // namespace zuviva
