/*
 * Reads the engine's clock for time stamps and turns spans into countdown texts. Local readings
 * are UTC shifted by the engine clock's offset. The text functions split a TimeSpan into
 * components and differ in where they switch from hours to days and in how they round. Most
 * functions in Dates convert float seconds through TimeSpan::FromSeconds and then share those
 * formatters, with Convert choosing by mode.
 */
#include "common/time/DateUtils.h"

#include "common/format/DecimalNumber.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

#include <cmath>

#include <fmt/format.h>

namespace zuviva {
namespace {

using namespace std::chrono;

// The hours are passed in because callers differ: some want the hour within the day, others the
// total. Two digits is a minimum width, so 100 hours prints in full.
std::string HoursMinutesSeconds(int64_t hours, TimeSpan ts) {
    return fmt::format("{:02}:{:02}:{:02}", hours, ts.Minutes(), ts.Seconds());
}

std::string WholeHoursText(TimeSpan ts) {
    // Days are folded into the hours: 1 day, 2 hours and 5 minutes gives "26:05:00".
    return HoursMinutesSeconds(static_cast<int64_t>(std::floor(ts.TotalHours())), ts);
}

system_clock::time_point UtcNow() {
    return engine::Time::Utc();
}

LocalDateTime ToLocal(system_clock::time_point at) {
    // The offset is added to the UTC count and the sum is relabelled as a local reading; anything
    // below a millisecond is cut.
    return LocalDateTime{duration_cast<milliseconds>(at.time_since_epoch() + engine::Time::GetClock().LocalOffset())};
}

std::string UtcText(system_clock::time_point at, bool withDate) {
    // Flooring picks the earlier midnight even before 1970, so the time of day left over is never
    // negative.
    const auto day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss time{floor<milliseconds>(at - day)};
    const std::string clock = fmt::format("{:02}:{:02}:{:02}.{:03}", time.hours().count(), time.minutes().count(),
                                          time.seconds().count(), time.subseconds().count());
    if (!withDate)
        return clock;
    return fmt::format("{:04}-{:02}-{:02} {}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()), clock);
}

} // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    // Halves go away from zero: 0.0625 seconds is 62.5 milliseconds and becomes 63.
    return TimeSpan(milliseconds{static_cast<int64_t>(std::round(seconds * 1000))});
}

namespace DateUtils {

int32_t UnixTimestamp() {
    return static_cast<int32_t>(duration_cast<seconds>(UtcNow().time_since_epoch()).count());
}

int64_t JavaTimestamp() {
    return duration_cast<milliseconds>(UtcNow().time_since_epoch()).count();
}

int64_t TotalSeconds(int32_t unixTimeStamp) {
    // Widened before the subtraction, so the difference cannot overflow 32 bits.
    return int64_t{unixTimeStamp} - UnixTimestamp();
}

int64_t TotalSeconds(LocalDateTime timeStamp) {
    // The cast cuts toward zero: a reading 1.9 seconds ahead gives 1, and one 1.9 seconds past
    // gives -1.
    return duration_cast<seconds>(timeStamp - ToLocal(UtcNow())).count();
}

int32_t DateToUnixTimestamp(LocalDateTime dateTime) {
    // Floors instead of cutting, so half a second before 1970 gives -1, not 0.
    return static_cast<int32_t>(floor<seconds>(dateTime.time_since_epoch()).count());
}

LocalDateTime UnixTimestampToDate(int64_t unixTimestamp) {
    return ToLocal(system_clock::time_point{seconds{unixTimestamp}});
}

int64_t GetUserTimeStampViaDaysFromReg(int32_t daysFromReg) {
    // The product needs 64 bits: 86400 seconds times more than 24855 days does not fit an int32_t.
    const int64_t stamp = UnixTimestamp() - int64_t{daysFromReg} * 86400;
    engine::LogInfo("User Time Stamp = {}", stamp);
    return stamp;
}

std::string ShowNowLongDate() {
    return UtcText(UtcNow(), true);
}
std::string ShowNowTime() {
    return UtcText(UtcNow(), false);
}

std::string TimespanToDate(TimeSpan ts) {
    if (ts.Days() < 1)
        return HoursMinutesSeconds(ts.Hours(), ts);
    return fmt::format("{}{} {}", ts.Days(), ts.Days() == 1 ? "Day" : "Days", HoursMinutesSeconds(ts.Hours(), ts));
}

std::string TimespanToDate_Short(TimeSpan ts) {
    if (ts.Days() < 1)
        return HoursMinutesSeconds(ts.Hours(), ts);
    return fmt::format("{}D {}", ts.Days(), HoursMinutesSeconds(ts.Hours(), ts));
}

std::string TimespanTo48HoursDate(TimeSpan ts) {
    // Compares the exact total, so 48 hours sharp still reads in hours while one second more reads
    // "2 Days".
    if (ts.TotalDays() <= 2)
        return WholeHoursText(ts);
    return fmt::format("{} Days", ts.Days());
}

std::string TimespanToHoursDate(TimeSpan ts, int32_t daysCutoff) {
    if (ts.TotalDays() <= daysCutoff)
        return WholeHoursText(ts);
    return fmt::format("{} Days", static_cast<int64_t>(std::ceil(ts.TotalDays())));
}

std::string TimespanToDays(TimeSpan ts, int32_t d) {
    // This cast cuts toward zero where WholeHoursText floors; the two differ only for negative
    // spans.
    if (ts.TotalDays() <= d)
        return HoursMinutesSeconds(static_cast<int64_t>(ts.TotalHours()), ts);
    // With a cut-off of 2, 3 days and 11 hours reads "3 Days", and 3 days and 12 hours reads "4
    // Days".
    return fmt::format("{} Days", ts.Days() + (ts.Hours() >= 12 ? 1 : 0));
}

std::string ConvertSecondsToDate(int64_t seconds) {
    const TimeSpan ts{std::chrono::seconds{seconds}};
    const auto hours = static_cast<int64_t>(ts.TotalHours());
    return fmt::format("{}{}:{:02}:{:02}", hours < 10 ? "0" : "", hours, ts.Minutes(), ts.Seconds());
}

std::string ConvertSecondsToDateOrDays(int64_t seconds) {
    const TimeSpan ts{std::chrono::seconds{seconds}};
    // The larger limit is tested first to get the plural right; 47 hours and 59 minutes falls to
    // the next test and is cut to "1 Day".
    if (ts.TotalHours() >= 48)
        return fmt::format("{} Days", static_cast<int64_t>(ts.TotalDays()));
    if (ts.TotalHours() >= 24)
        return fmt::format("{} Day", static_cast<int64_t>(ts.TotalDays()));
    return ConvertSecondsToDate(seconds);
}

std::string FormatDuration(int64_t durationSeconds) {
    // The extra second lifts a length just short of a unit into it: 3599 seconds becomes one hour
    // and reads "1h", where it would otherwise read "60m".
    const TimeSpan ts{std::chrono::seconds{durationSeconds + 1}};
    // Single precision and halves to even, so 1.5 and 2.5 hours both read 2h.
    const auto roundedToEven = [](double total) {
        // nearbyint follows the current rounding mode, which is to even by default.
        return static_cast<int64_t>(std::nearbyint(static_cast<float>(total)));
    };
    // Days must be tested before hours, since Hours() is only the part within the day: exactly 24
    // hours has Hours() of 0 and would otherwise read as minutes.
    if (ts.Days() >= 1)
        return fmt::format("{}d", roundedToEven(ts.TotalDays()));
    if (ts.Hours() == 0)
        return fmt::format("{}m", roundedToEven(ts.TotalMinutes()));
    return fmt::format("{}h", roundedToEven(ts.TotalHours()));
}

} // namespace DateUtils

namespace Dates {

std::string ConvertToDDHHMMSS(float seconds) {
    return DateUtils::TimespanToDate(TimeSpan::FromSeconds(seconds));
}

std::string ConvertToDDHHMMSS_Short(float seconds) {
    return DateUtils::TimespanToDate_Short(TimeSpan::FromSeconds(seconds));
}

std::string ConvertToDDHHMMSS_72Hours(float seconds) {
    // The cut-off is in days, so 3 stands for the 72 hours.
    return DateUtils::TimespanToHoursDate(TimeSpan::FromSeconds(seconds), 3);
}

std::string ConvertToHHMMSS(float seconds) {
    return WholeHoursText(TimeSpan::FromSeconds(seconds));
}

std::string ConvertToMMSS(float seconds) {
    const TimeSpan ts = TimeSpan::FromSeconds(seconds);
    // 3725 seconds is 1 hour, 2 minutes and 5 seconds, and gives "02:05".
    return fmt::format("{:02}:{:02}", ts.Minutes(), ts.Seconds());
}

std::string ConvertToS(float seconds) {
    // Does not go through TimeSpan, so the fraction is not rounded to milliseconds first.
    return FloatText(seconds);
}

std::string Convert(TimerTextMode mode, float seconds) {
    switch (mode) {
    case TimerTextMode::DDHHMMSS_Short:
        return ConvertToDDHHMMSS_Short(seconds);
    case TimerTextMode::DDHHMMSS:
        return ConvertToDDHHMMSS(seconds);
    case TimerTextMode::HHMMSS:
        return ConvertToHHMMSS(seconds);
    case TimerTextMode::MMSS:
        return ConvertToMMSS(seconds);
    case TimerTextMode::S:
        return ConvertToS(seconds);
    case TimerTextMode::DDHHMMSS_72Hours:
        return ConvertToDDHHMMSS_72Hours(seconds);
    }
    // Reached only when a number that matches no mode was cast to the enum; it reads as plain
    // seconds.
    return ConvertToS(seconds);
}

} // namespace Dates
} // namespace zuviva
