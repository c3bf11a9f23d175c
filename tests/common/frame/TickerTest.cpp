/*
 * Exercises the static ticker facade: update handlers, callbacks delayed by frames, waits on a
 * condition, and coroutines. Work is queued through Mono, RunFrames advances the engine, and the
 * recorded texts or counters show on which frame and in which order it ran. The tests also pin
 * down what survives an exception, what ends when the scene and its ticker go, and that nothing
 * runs once the application is quitting. The last test covers the wall clock readings.
 */
#include "common/frame/Ticker.h"
#include "../KernelFixture.h"
#include "engine/async/Waits.h"

#include <array>

namespace zuviva {
namespace {

using engine::Time;

class TickerTest : public KernelFixture {};

TEST_F(TickerTest, FrameCallbacksLandOnLaterFramesInOrderAfterTheHandlers) {
    std::vector<std::string> seen;
    Mono::AddOnUpdate([&] { seen.push_back(fmt::format("update {}", Time::FrameCount())); });
    const auto start = Time::FrameCount();
    // A delay of zero or less is treated as one frame: both callbacks land on start + 1, after
    // that frame's update handler.
    Mono::OnEnterFrame(0, [&] { seen.push_back(fmt::format("zero {}", Time::FrameCount() - start)); });
    Mono::OnEnterFrame(-3, [&] { seen.push_back(fmt::format("negative {}", Time::FrameCount() - start)); });
    Mono::OnEnterFrame(2, [&] { seen.push_back(fmt::format("two {}", Time::FrameCount() - start)); });
    Mono::OnEndOfFrame([&] {
        seen.push_back(fmt::format("end {}", Time::FrameCount() - start));
        // Queued at the end of frame 1, this lands on frame 2 behind the callback already waiting
        // for that frame.
        Mono::OnEnterFrame([&] { seen.push_back(fmt::format("from late {}", Time::FrameCount() - start)); });
    });
    RunFrames(3);
    EXPECT_THAT(seen, testing::ElementsAre(fmt::format("update {}", start + 1), "zero 1", "negative 1", "end 1",
                                           fmt::format("update {}", start + 2), "two 2", "from late 2",
                                           fmt::format("update {}", start + 3)));
}

TEST_F(TickerTest, OneThrowingHandlerOrCallbackLosesNothingElse) {
    int later = 0;
    int waits = 0;
    // The handler stays registered after throwing, so three frames log its error three times,
    // while the one-shot callbacks below fail once.
    Mono::AddOnUpdate([] { throw std::runtime_error("handler broke"); });
    Mono::OnEnterFrame([] { throw std::runtime_error("callback broke"); });
    Mono::OnEnterFrame([&] { ++later; });
    Mono::WaitWhile([] { return false; },
                    [&] {
                        ++waits;
                        throw std::runtime_error("wait broke");
                    });
    bool resolved = false;
    // The returned task must still resolve although an earlier callback in the queue throws.
    Mono::OnEnterFrame(1).Then([&] { resolved = true; });
    RunFrames(3);
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(resolved);
    EXPECT_EQ(waits, 1) << "a throwing wait callback runs once";
    EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("callback broke")));
    EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("wait broke")));
    EXPECT_EQ(std::ranges::count_if(errors, [](auto& line) { return line.find("handler broke") != line.npos; }), 3);
}

TEST_F(TickerTest, WaitWhileFiresOnceAndTestsEntriesAddedInTheSamePass) {
    bool hold = true;
    std::vector<std::string> seen;
    Mono::WaitWhile([&] { return hold; },
                    [&] {
                        seen.push_back("first");
                        // The inner wait is added while the outer one is being processed and its
                        // condition is already false, so both fire within the single frame run
                        // after hold is cleared.
                        Mono::WaitWhile([] { return false; }, [&] { seen.push_back("chained"); });
                    });
    RunFrames(3);
    EXPECT_TRUE(seen.empty());
    hold = false;
    RunFrames(1);
    EXPECT_THAT(seen, testing::ElementsAre("first", "chained"));
    RunFrames(2);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(TickerTest, RoutinesStopByHandleAndWithTheTicker) {
    auto counted = std::make_shared<int>(0);
    const int& steps = *counted;
    // The counter and token are passed to the inner lambda as parameters because a coroutine keeps
    // copies of its parameters in its own frame. Captures would stay in the closure, which here is
    // a temporary that is gone before the first resume.
    auto routine = [counted](engine::CancellationToken token) {
        return [](std::shared_ptr<int> count, engine::CancellationToken stop) static -> engine::Task<> {
            while (true) {
                co_await engine::NextFrame(stop);
                ++*count;
            }
        }(counted, std::move(token));
    };
    auto handle = Mono::StartCoroutine(routine);
    ASSERT_TRUE(handle);
    RunFrames(3);
    EXPECT_EQ(steps, 3);
    Mono::StopCoroutine(handle);
    RunFrames(2);
    EXPECT_EQ(steps, 3);
    Mono::StopCoroutine(handle); // harmless once finished

    Mono::StartCoroutine(routine);
    RunFrames(1);
    engine::Scene::Reset(); // the ticker goes with its scene, at the frame's end
    // The reset only requests destruction. Carrying it out here ends the routine before the next
    // frames, so steps stays at 3 + 1 = 4.
    engine::Object::DestroyPending();
    RunFrames(2);
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(Mono::StartCoroutine(routine)) << "a new ticker is made, not refused";
}

TEST_F(TickerTest, ARoutineStopsEveryRunOfItselfAndNoOther) {
    auto counts = std::make_shared<std::array<int, 2>>();
    // Each call builds a separate Routine that increments its own slot, so the two counters show
    // which routine was stopped.
    auto counter = [counts](int slot) {
        return Routine([counts, slot](engine::CancellationToken token) {
            return [](std::shared_ptr<std::array<int, 2>> count, int which,
                      engine::CancellationToken stop) static -> engine::Task<> {
                while (true) {
                    co_await engine::NextFrame(stop);
                    ++(*count)[static_cast<std::size_t>(which)];
                }
            }(counts, slot, std::move(token));
        });
    };
    const Routine stopped = counter(0);
    const Routine other = counter(1);
    Mono::StartCoroutine(stopped);
    Mono::StartCoroutine(stopped);
    Mono::StartCoroutine(other);
    RunFrames(2);
    // Two runs of the same routine over two frames make four steps; the other routine has one run
    // and makes two.
    EXPECT_EQ((*counts)[0], 4);
    EXPECT_EQ((*counts)[1], 2);

    const Routine copy = stopped; // NOLINT: a copy names the same routine
    Mono::StopCoroutine(copy);
    Mono::StopCoroutine(counter(1)); // an equal body is still another routine
    RunFrames(2);
    EXPECT_EQ((*counts)[0], 4);
    // The other routine goes on from 2 to 4, as neither stop named it. Identity decides, not an
    // equal body.
    EXPECT_EQ((*counts)[1], 4);
    Mono::StopCoroutine(stopped); // harmless once stopped
    // An empty routine is accepted and stops nothing.
    Mono::StopCoroutine(Routine());
}

TEST_F(TickerTest, QuittingLeavesTheFacadeOnTheSilentDummy) {
    // The quit notice must come before the scene reset. Otherwise the next call would make a new
    // ticker, as the routine test above shows.
    AppTools::NotifyQuitting();
    engine::Scene::Reset();
    RunFrames(1);
    bool ran = false;
    Mono::OnEnterFrame([&] { ran = true; });
    // The refused start gives an empty handle and logs no error, which the last check confirms.
    EXPECT_FALSE(Mono::StartCoroutine([](engine::CancellationToken) static -> engine::Task<> { co_return; }));
    RunFrames(2);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(errors.empty());
}

TEST_F(TickerTest, NowTruncatesTheWallClock) {
    // The clock starts 1900 milliseconds past a whole second, so truncation adds 1 second where
    // rounding would add 2, and 900 milliseconds remain.
    clock = std::make_shared<engine::SimulatedClock>(engine::Seconds(1.0 / 60), engine::SimulatedClock::DefaultStart,
                                                     engine::SimulatedClock::DefaultUtcStart + 1900);
    Time::SetClock(clock);
    EXPECT_EQ(Now::Seconds(), engine::SimulatedClock::DefaultUtcStart / 1000 + 1);
    EXPECT_EQ(Now::Milliseconds() % 1000, 900);
}

} // namespace
} // namespace zuviva
