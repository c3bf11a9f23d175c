/*
 * Checks remaining turn time against a clock value passed in.
 */
#include "zuviva/match/model/rules/TurnTime.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using namespace std::chrono_literals;

TEST(TurnTime, CountsDownAgainstTheMatchClock) {
    const TurnTime::TimePoint now{1'800'000'000'000ms};
    const TurnTime time{.NormalTurnEnd = now, .GlobalTurnEnd = now + 90'500ms};

    EXPECT_DOUBLE_EQ(time.RemainingGlobalSeconds(now), 90.5);
    // Three seconds past the end gives -3, not 0.
    EXPECT_DOUBLE_EQ(time.RemainingGlobalSeconds(now + 93'500ms), -3);
    // The end moment itself no longer counts as time left.
    EXPECT_FALSE(time.IsNormalTurnTimeLeft(now));
    EXPECT_TRUE(time.IsNormalTurnTimeLeft(now - 1ms));
}

} // namespace
} // namespace zuviva
