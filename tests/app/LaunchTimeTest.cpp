#include "app/LaunchTime.h"

#include <gmock/gmock.h>

#include <string>

namespace zuviva {
namespace {

/// A line of the system's form whose program name is `name` and whose start time is 4242 ticks.
std::string StatLine(const std::string& name) {
    return "1234 (" + name +
           ") S 1 1234 1234 0 -1 4194560 900 0 0 0 12 3 0 0 20 0 9 0 4242 1073741824 5000 "
           "18446744073709551615 1 1 0 0 0 0 0 0 0 0 0 17 3 0 0 0 0 0\n";
}

TEST(LaunchTimeTest, ReadsTheStartTimeWhateverTheProgramIsCalled) {
    for (const std::string name : {"zuviva", "my game", "a) b (c", ")", ""})
        EXPECT_EQ(ProcessStartTicks(StatLine(name)), 4242) << name;
}

TEST(LaunchTimeTest, RefusesLinesOfAnotherForm) {
    for (const std::string line : {"", "1234 zuviva S 1", "1234 (zuviva) S 1 2 3",
                                   "1234 (zuviva) S 1 1234 1234 0 -1 "
                                   "4194560 900 0 0 0 12 3 0 0 20 0 9 "
                                   "0 soon 1073741824"})
        EXPECT_EQ(ProcessStartTicks(line), std::nullopt) << line;
}

TEST(LaunchTimeTest, CountsFromBeforeTheFirstCall) {
    // This process started before the test did, and not days ago.
    const double ms = MsSinceProcessStart();
    EXPECT_GT(ms, 0);
    EXPECT_LT(ms, 24 * 3600 * 1000.0);
}

} // namespace
} // namespace zuviva
