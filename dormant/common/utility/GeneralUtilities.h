#pragma once

#include "common/time/DateUtils.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zuviva {

/// Conversions that the feature screens share.
namespace GeneralUtilities {

/// Seconds to whole milliseconds, cut toward zero.
int32_t ToMilliseconds(float time);
bool IsEmptyOrWhiteSpace(std::string_view value);
LocalDateTime UnixTimestampToDate(int64_t unixTimestamp);
/// "DAILY_BONUS_WHEEL" becomes "DailyBonusWheel".
std::string ToTermFormat(std::string_view text);

} // namespace GeneralUtilities
} // namespace zuviva
