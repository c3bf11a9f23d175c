#pragma once

#include "common/text/ToText.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zuviva {

/// The amount formatters of the screens (balances, prices, buy-ins, mission amounts) and a few small text helpers.
/// Ranges are tested on the signed amount from the top down, so negative amounts take the lowest range.
namespace FormatUtils {

std::string FormatBalance(int64_t price);
std::string FormatBalanceWithCoinSprite(int64_t price, int32_t spriteIndex, bool toTheLeft);
/// The older amount form of the feature screens: grouped below 100,000, then K, then M.
std::string FormatPrice(std::optional<int32_t> price);
/// As FormatPrice, with B from a billion on.
std::string FormatPriceLong(std::optional<int64_t> price);
std::string FormatBuyIn(std::optional<int32_t> price);
/// The buy-in form over 64 bits, for totals that can pass what 32 bits hold.
std::string FormatBuyInLong(int64_t price);
std::string FormatShort(std::optional<int32_t> price);
/// Cut (not rounded) to three significant digits first; "k" from 100,000 and "K" below.
std::string FormatShortBalance(int64_t price);
std::string MissionFormat(std::optional<int32_t> price);
inline std::string ChallengeFormat(std::optional<int32_t> price) {
    return MissionFormat(price);
}
std::string MissionEndGameBannerFormat(std::optional<int32_t> price);
std::string FormatJackpot(double amount);

/// "1.2.3" gives 1,002,003. Throws std::invalid_argument for a part that is not a number.
int32_t VersionToVersionCode(std::string_view version);
std::string VersionCodeToVersion(int32_t versionCode);

/// Each element's text followed by the separator, then the last character dropped when at least two are left.
template <typename Range>
std::string FormatList(const Range& list, std::string_view separator) {
    std::string text;
    for (const auto& element : list) {
        text += ToText(element);
        text += separator;
    }
    if (text.size() >= 2)
        text.pop_back();
    return text;
}

template <typename Map>
std::string FormatDictionary(const Map& dict) {
    std::string text;
    for (const auto& [key, value] : dict)
        text += ToText(key) + "=" + ToText(value) + ",";
    if (text.size() >= 2)
        text.pop_back();
    return text;
}

std::string FormatFacebookName(std::string_view firstName, std::string_view lastName);
/// The local time of day as "H:mm:ss.ff".
std::string GetLogTime(std::chrono::local_time<std::chrono::milliseconds> now);
std::string GetLogTime();
std::string ConvertJSONChars(std::string_view data);

} // namespace FormatUtils

/// One argument of a plural text: a count or a plain text.
using PluralArgument = std::variant<int32_t, std::string>;

/// Fills "{0}" with the argument's text and "{0:round;rounds}" with the count and the noun that fits it: "Win 1 round",
/// "Win 2 rounds". Throws std::invalid_argument when a noun placeholder's argument is not a count, std::out_of_range
/// when its format has no ";" and the count is not 1 or when the index has no argument.
std::string PluralFormat(std::string_view text, const std::vector<PluralArgument>& arguments);

} // namespace zuviva
