/*
 * Runs the countdown coroutines frame by frame and checks the texts they write and when they call
 * their completion. A Label supplies both callbacks and records what they receive. Frame counts
 * are sixty to the second plus a spare frame, so that a wait has surely ended when the texts are
 * compared.
 */
#include "common/time/CountdownRoutines.h"

#include "tests/engine/async/AsyncFixture.h"

namespace zuviva {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

using CountdownRoutinesTest = engine::AsyncFixture;

struct Label {
    // Held by shared pointer and copied into the callbacks, so a const Label can still record and
    // its callbacks do not depend on its lifetime.
    std::shared_ptr<std::vector<std::string>> texts = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<int> done = std::make_shared<int>(0);

    DateUtils::TextSetter Setter() const {
        return [texts = texts](const std::string& text) { texts->push_back(text); };
    }
    std::function<void()> Done() const {
        return [done = done] { ++*done; };
    }
};

TEST_F(CountdownRoutinesTest, CountsDownInRealTimeAndThenCallsTheCompletion) {
    const Label label;
    engine::Task<> timer = DateUtils::RunTimer(TimeSpan(2s), label.Setter(), "In ", label.Done());
    // The first text is written by the call itself, before a frame has run.
    EXPECT_THAT(*label.texts, ElementsAre("In 00:00:02"));
    // Slowed game time must not stretch the countdown: 61 frames still pass one full second.
    engine::Time::SetTimeScale(0.25);
    RunFrames(61);
    EXPECT_THAT(*label.texts, ElementsAre("In 00:00:02", "In 00:00:01"));
    EXPECT_EQ(*label.done, 0);
    // Zero is shown for a second too, so a span of 2 seconds completes after about 3, or 180 of
    // the 191 frames run.
    RunFrames(130);
    EXPECT_TRUE(timer.IsDone());
    EXPECT_THAT(*label.texts, ElementsAre("In 00:00:02", "In 00:00:01", "In 00:00:00"));
    EXPECT_EQ(*label.done, 1);
}

TEST_F(CountdownRoutinesTest, ShowsTheDaysAboveTheCutOffInOneWait) {
    const Label label;
    engine::Task<> timer = DateUtils::RunTimerDaysFormat(TimeSpan(5s), 0, label.Setter(), "", label.Done());
    // Five seconds lie above a cut-off of 0 days, so they pass in one wait with no text for the
    // seconds between.
    RunFrames(5 * 60 + 1);
    EXPECT_THAT(*label.texts, ElementsAre("0 Days", "00:00:00"));
    RunFrames(61);
    EXPECT_EQ(*label.done, 1);
}

TEST_F(CountdownRoutinesTest, AStoppedCountdownNeverCompletes) {
    const Label label;
    engine::CancellationSource stop;
    engine::Task<> timer = DateUtils::RunTimer(TimeSpan(5s), label.Setter(), "", label.Done(), stop.Token());
    engine::Task<> delayed = DateUtils::DelayAction(TimeSpan(1s), label.Done(), stop.Token());
    // Half a second is too short for either the delay or the timer's second text, so cancelling
    // must leave one text and no completion.
    RunFrames(30);
    stop.Cancel();
    RunFrames(600);
    EXPECT_TRUE(timer.IsDone());
    EXPECT_EQ(*label.done, 0);
    EXPECT_THAT(*label.texts, ElementsAre("00:00:05"));
    EXPECT_TRUE(errors.empty());

    const Label later;
    engine::Task<> action = DateUtils::DelayAction(TimeSpan(1s), later.Done());
    RunFrames(61);
    EXPECT_EQ(*later.done, 1);
}

TEST_F(CountdownRoutinesTest, ANegativeSpanCompletesAtOnceWithoutWriting) {
    const Label label;
    engine::Task<> timer = DateUtils::RunTimer48Format(TimeSpan(-1s), label.Setter(), "", label.Done());
    EXPECT_TRUE(timer.IsDone());
    EXPECT_TRUE(label.texts->empty());
    EXPECT_EQ(*label.done, 1);
}

} // namespace
} // namespace zuviva
