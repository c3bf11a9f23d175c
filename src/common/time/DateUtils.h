#pragma once

#include "common/time/TimeSpan.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace zuviva {

/// A clock reading without a zone, as the device's local clock shows it.
using LocalDateTime = std::chrono::local_time<std::chrono::milliseconds>;

/// Unix time stamps, seconds left until a server time, and the countdown texts of the screens. "Now" is the engine's.
namespace DateUtils {

int32_t UnixTimestamp();
int64_t JavaTimestamp();
/// Seconds until the stamp, negative once it has passed.
int64_t TotalSeconds(int32_t unixTimeStamp);
/// Whole seconds from the local clock's present to the reading.
int64_t TotalSeconds(LocalDateTime timeStamp);
/// Seconds from 1970 to the reading, taken as it stands.
int32_t DateToUnixTimestamp(LocalDateTime dateTime);
/// The stamp as the local clock reads it.
LocalDateTime UnixTimestampToDate(int64_t unixTimestamp);
/// Now less the days since registration, for ad segmentation; logs it.
int64_t GetUserTimeStampViaDaysFromReg(int32_t daysFromReg);
/// UTC now as "yyyy-MM-dd HH:mm:ss.fff" and as "HH:mm:ss.fff".
std::string ShowNowLongDate();
std::string ShowNowTime();

/// "02:03:04", "1Day 02:03:04", "3Days 00:00:00".
std::string TimespanToDate(TimeSpan ts);
/// "02:03:04", "1D 02:03:04".
std::string TimespanToDate_Short(TimeSpan ts);
inline std::string TimespanToDateMission(TimeSpan ts) {
    return TimespanToDate_Short(ts);
}
/// Up to two days in hours ("48:00:00"), then "3 Days" with the days floored.
std::string TimespanTo48HoursDate(TimeSpan ts);
/// Up to the cut-off in hours, then the days rounded up: "4 Days" just past 72 hours with a cut-off of 3.
std::string TimespanToHoursDate(TimeSpan ts, int32_t daysCutoff);
/// Up to `d` days in hours, then the days with a half day or more counting as one more.
std::string TimespanToDays(TimeSpan ts, int32_t d);
/// Hours (not limited to 24), minutes and seconds: "09:30:00", "100:00:00".
std::string ConvertSecondsToDate(int64_t seconds);
/// As ConvertSecondsToDate below a day, then "1 Day" and "2 Days".
std::string ConvertSecondsToDateOrDays(int64_t seconds);
/// A rough length after one added second: "45m", "2h", "3d"; halves round to even.
std::string FormatDuration(int64_t durationSeconds);

} // namespace DateUtils

/// The countdown texts that timer fields choose by mode, from seconds.
namespace Dates {

enum class TimerTextMode : int32_t {
    DDHHMMSS_Short = 0,
    DDHHMMSS = 1,
    HHMMSS = 2,
    MMSS = 3,
    S = 4,
    DDHHMMSS_72Hours = 5
};

inline constexpr std::chrono::sys_seconds Epoch{};

std::string ConvertToDDHHMMSS(float seconds);
std::string ConvertToDDHHMMSS_Short(float seconds);
std::string ConvertToDDHHMMSS_72Hours(float seconds);
std::string ConvertToHHMMSS(float seconds);
/// Minutes and seconds within the hour: whole hours are dropped.
std::string ConvertToMMSS(float seconds);
std::string ConvertToS(float seconds);
std::string Convert(TimerTextMode mode, float seconds);

} // namespace Dates
} // namespace zuviva
