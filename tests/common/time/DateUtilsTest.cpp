/*
 * Checks the formatting of time spans and seconds, the rounding of durations and the readings of
 * the current time. The formatters differ mainly in when they switch from hours to days and in
 * whether they cut, round or raise the number of days, so the cases sit on both sides of these
 * limits. Formatting needs no clock; the last test installs a simulated one to get fixed answers.
 */
#include "common/time/DateUtils.h"

#include "engine/time/Time.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

TimeSpan Span(int64_t days, int64_t hours, int64_t minutes, int64_t seconds) {
    return TimeSpan(std::chrono::days{days} + std::chrono::hours{hours} + std::chrono::minutes{minutes} +
                    std::chrono::seconds{seconds});
}

TEST(DateUtils, WritesCountdownTexts) {
    EXPECT_EQ(DateUtils::TimespanToDate(Span(1, 2, 3, 4)), "1Day 02:03:04");
    EXPECT_EQ(DateUtils::TimespanToDate(Span(3, 0, 0, 0)), "3Days 00:00:00");
    EXPECT_EQ(DateUtils::TimespanToDate(Span(0, 0, 0, 59)), "00:00:59");
    EXPECT_EQ(DateUtils::TimespanToDate(Span(0, 23, 59, 59)), "23:59:59");
    EXPECT_EQ(DateUtils::TimespanToDate_Short(Span(1, 2, 3, 4)), "1D 02:03:04");
    EXPECT_EQ(DateUtils::TimespanToDateMission(Span(3, 4, 0, 0)), "3D 04:00:00");
    // Exactly 48 hours still counts as hours; one second more switches to days.
    EXPECT_EQ(DateUtils::TimespanTo48HoursDate(Span(2, 0, 0, 0)), "48:00:00");
    EXPECT_EQ(DateUtils::TimespanTo48HoursDate(Span(2, 0, 0, 1)), "2 Days");
    // This format cuts the part day: 3 days 12 hours and 5 days 23 hours show 3 and 5.
    EXPECT_EQ(DateUtils::TimespanTo48HoursDate(Span(3, 12, 0, 0)), "3 Days");
    EXPECT_EQ(DateUtils::TimespanTo48HoursDate(Span(5, 23, 0, 0)), "5 Days");
    // Here a single second past 3 days is raised to 4.
    EXPECT_EQ(DateUtils::TimespanToHoursDate(Span(3, 0, 0, 1), 3), "4 Days");
    // This one rounds to the nearest day: 3.5 becomes 4, and a minute less gives 3.
    EXPECT_EQ(DateUtils::TimespanToDays(Span(3, 12, 0, 0), 2), "4 Days");
    EXPECT_EQ(DateUtils::TimespanToDays(Span(3, 11, 59, 0), 2), "3 Days");
    EXPECT_EQ(DateUtils::TimespanToDays(Span(1, 23, 59, 59), 2), "47:59:59");
}

TEST(DateUtils, WritesSecondsAsHoursOrDays) {
    struct Case {
        int64_t seconds;
        std::string date;
        std::string dateOrDays;
    };
    // The first form lets hours run past 24, while the second changes to whole days and drops the
    // rest: 108000 seconds are 30 hours, or 1 Day.
    for (const Case& c : std::vector<Case>{{3600, "01:00:00", "01:00:00"},
                                           {34200, "09:30:00", "09:30:00"},
                                           {36000, "10:00:00", "10:00:00"},
                                           {86399, "23:59:59", "23:59:59"},
                                           {90000, "25:00:00", "1 Day"},
                                           {108000, "30:00:00", "1 Day"},
                                           {172800, "48:00:00", "2 Days"},
                                           {180000, "50:00:00", "2 Days"}}) {
        EXPECT_EQ(DateUtils::ConvertSecondsToDate(c.seconds), c.date) << c.seconds;
        EXPECT_EQ(DateUtils::ConvertSecondsToDateOrDays(c.seconds), c.dateOrDays) << c.seconds;
    }
}

TEST(DateUtils, RoundsDurationsHalvesToEven) {
    struct Case {
        int64_t seconds;
        std::string text;
    };
    // Values just under a half are treated as the half, which then goes to the even number: 89
    // seconds (1.48 minutes) and 149 seconds (2.48 minutes) both give 2m. A value that rounds up
    // to a full larger unit is written in that unit, so 3599 seconds give 1h and not 60m.
    for (const Case& c : std::vector<Case>{{0, "0m"},
                                           {59, "1m"},
                                           {89, "2m"},
                                           {149, "2m"},
                                           {3599, "1h"},
                                           {5399, "2h"},
                                           {8999, "2h"},
                                           {86399, "1d"},
                                           {129599, "2d"}})
        EXPECT_EQ(DateUtils::FormatDuration(c.seconds), c.text) << c.seconds;
}

TEST(Dates, ConvertsSecondsByMode) {
    EXPECT_EQ(Dates::ConvertToDDHHMMSS_72Hours(72 * 3600), "72:00:00");
    // One second past 72 hours switches to days and is raised to the next whole day.
    EXPECT_EQ(Dates::ConvertToDDHHMMSS_72Hours(72 * 3600 + 1), "4 Days");
    EXPECT_EQ(Dates::ConvertToHHMMSS(360000), "100:00:00");
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds; this format leaves the hour out.
    EXPECT_EQ(Dates::ConvertToMMSS(3725), "02:05");
    // 93784 = 86400 + 2 * 3600 + 3 * 60 + 4.
    EXPECT_EQ(Dates::Convert(Dates::TimerTextMode::DDHHMMSS, 93784), "1Day 02:03:04");
    EXPECT_EQ(Dates::Convert(Dates::TimerTextMode::S, 2.5f), "2.5");
}

TEST(DateUtils, ReadsNowFromTheEngineClock) {
    // The extra 250 milliseconds show which readings keep the fraction of a second and which drop
    // it.
    engine::Time::SetClock(std::make_shared<engine::SimulatedClock>(
        engine::Seconds(1.0 / 60), engine::SimulatedClock::DefaultStart, 1'700'000'000'250));
    EXPECT_EQ(DateUtils::UnixTimestamp(), 1'700'000'000);
    EXPECT_EQ(DateUtils::JavaTimestamp(), 1'700'000'000'250);
    // The difference is taken from the whole-second timestamp: 10, not the 9 that cutting 9.75
    // would give. Moments in the past come out negative.
    EXPECT_EQ(DateUtils::TotalSeconds(1'700'000'010), 10);
    EXPECT_EQ(DateUtils::TotalSeconds(1'699'999'990), -10);
    // Two days are 2 * 86400 = 172800 seconds, taken off the current timestamp.
    EXPECT_EQ(DateUtils::GetUserTimeStampViaDaysFromReg(2), 1'700'000'000 - 172'800);
    EXPECT_EQ(DateUtils::ShowNowLongDate(), "2023-11-14 22:13:20.250");
    EXPECT_EQ(DateUtils::ShowNowTime(), "22:13:20.250");
    const LocalDateTime inAMinute = DateUtils::UnixTimestampToDate(1'700'000'060);
    // The date overload does count the milliseconds: 60 - 0.25 = 59.75, cut to 59.
    EXPECT_EQ(DateUtils::TotalSeconds(inAMinute), 59);
    EXPECT_EQ(DateUtils::DateToUnixTimestamp(LocalDateTime{seconds{86400}}), 86400);
    // The clock is shared by the whole process, so the simulated one must not stay behind for
    // later tests.
    engine::Time::Reset();
}

} // namespace
} // namespace zuviva
