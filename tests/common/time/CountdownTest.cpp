/*
 * Steps the countdown by hand, without coroutines or a clock. Start gives the first text and wait,
 * and Advance takes the elapsed time and gives the next step until done is set.
 */
#include "common/time/Countdown.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using namespace std::chrono_literals;

TEST(Countdown, CountsDownOncePerSecondAndEndsPastZero) {
    Countdown countdown = Countdown::Plain(2s, "Ends in ");
    std::vector<std::string> texts;
    Countdown::Step step = countdown.Start();
    for (; !step.done; step = countdown.Advance(step.wait))
        texts.push_back(step.text);
    EXPECT_THAT(texts, testing::ElementsAre("Ends in 00:00:02", "Ends in 00:00:01", "Ends in 00:00:00"));
    EXPECT_TRUE(Countdown::Plain(-1s, "").Start().done);
}

TEST(Countdown, SkipsTheTimeAboveTheCutOffInOneWait) {
    Countdown countdown = Countdown::FortyEightHours(std::chrono::days{3}, "");
    const Countdown::Step first = countdown.Start();
    EXPECT_EQ(first.text, "3 Days");
    // 72 hours less the 48-hour cut-off leaves 24 hours to wait.
    EXPECT_EQ(first.wait, TimeSpan(24h));
    // The long wait overran by a second; the count still starts from 48 hours.
    EXPECT_EQ(countdown.Advance(24h + 1s).text, "48:00:00");
    EXPECT_EQ(countdown.Advance(1s).text, "47:59:59");
    // 47:59:59 less 1.5 seconds is 47:59:57.5, and the fraction is dropped.
    EXPECT_EQ(countdown.Advance(1500ms).text, "47:59:57");

    Countdown days = Countdown::DaysFormat(std::chrono::days{3} + 12h, 2, "");
    EXPECT_EQ(days.Start().text, "4 Days");
    // Whatever time is passed in after the long wait, the count resumes at the cut-off, here two
    // days.
    EXPECT_EQ(days.Advance(1s).text, "48:00:00");
}

} // namespace
} // namespace zuviva
