/*
 * Holds the pattern choices for balances, prices, buy-ins and missions, along with version codes,
 * log times and plural texts. The amount functions pick a pattern by size, mostly through ByRange,
 * and FormatPattern does the scaling and rounding. PluralFormat stands apart: it walks a text once
 * and replaces numbered placeholders from its arguments.
 */
#include "common/format/FormatUtils.h"

#include "common/format/AmountForms.h"
#include "common/format/DecimalNumber.h"
#include "common/text/StringExtensions.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

#include <stdexcept>

#include <fmt/format.h>

namespace zuviva {
namespace FormatUtils {

std::string FormatBalance(int64_t price) {
    // The closing "0" lets a zero balance print "0" instead of an empty text.
    return FormatPattern(price, "#,##0");
}

std::string FormatBalanceWithCoinSprite(int64_t price, int32_t spriteIndex, bool toTheLeft) {
    const std::string sprite = fmt::format("<sprite={}>", spriteIndex);
    return toTheLeft ? sprite + FormatBalance(price) : FormatBalance(price) + sprite;
}

// The range is chosen before rounding: 250,000 gives "250K", 1,250,000 gives "1.25M", and 999,999
// stays in thousands as "1,000K".
std::string FormatPrice(std::optional<int32_t> price) {
    return amount_forms::ByRange(price, {{100'000, "#,#"}, {1'000'000, "#,#,K"}}, "#,#,,.##M");
}

std::string FormatPriceLong(std::optional<int64_t> price) {
    return amount_forms::ByRange(price, {{100'000, "#,#"}, {1'000'000, "#,#,K"}, {1'000'000'000, "#,#,,.##M"}},
                                 "#,#,,,.##B");
}

std::string FormatBuyIn(std::optional<int32_t> price) {
    // FormatBuyInLong takes a plain number, so the missing price has to be answered here.
    if (!price)
        return "";
    return FormatBuyInLong(*price);
}

std::string FormatBuyInLong(int64_t price) {
    // Amounts below 10,000 are not grouped: 9,999 gives "9999", while 12,345 gives "12.35K".
    return amount_forms::ByRange(price, {{10'000, "##"}, {1'000'000, "#,.##K"}}, "##,,.##M");
}

std::string FormatShort(std::optional<int32_t> price) {
    // The thousands go through a double, whose four decimals show every digit.
    if (price && *price >= 1'000 && *price < 1'000'000)
        return FormatPattern(*price / 1000.0, "#.##,,.##K");
    // Thousands have already returned, so the last pattern starts at a million.
    return amount_forms::ByRange(price, {{1'000, "##"}}, "##,,.##M");
}

std::string FormatShortBalance(int64_t price) {
    int64_t cut = price;
    if (price > 0) {
        const int digits = static_cast<int>(std::to_string(price).size());
        int64_t divisor = 1;
        for (int i = 3; i < digits; ++i)
            divisor *= 10;
        // Keeps the first three digits and zeroes the rest. The patterns below round to whole
        // units, so without this 999,999 would read "1000k" instead of "999k". Zero and negatives
        // skip the cut and end at the last pattern.
        cut = price / divisor * divisor;
    }
    const DecimalNumber amount = DecimalNumber::FromInteger(cut);
    if (cut >= 1'000'000'000)
        return FormatPattern(amount.Shifted(-9), "0B");
    if (cut >= 1'000'000)
        return FormatPattern(amount.Shifted(-6), "0M");
    if (cut >= 100'000)
        return FormatPattern(amount.Shifted(-3), "0k");
    if (cut >= 1'000)
        return FormatPattern(amount.Shifted(-3), "0K");
    return FormatPattern(amount, "#,0");
}

std::string MissionFormat(std::optional<int32_t> price) {
    // The number of "#" places sets no limit, so the grouped patterns act alike; 1,234,567 gives
    // "1.235M".
    return amount_forms::ByRange(
        price, {{1'000, "###"}, {10'000, "#,###"}, {100'000, "##,###"}, {1'000'000, "###,###"}}, "###,,.###M");
}

std::string MissionEndGameBannerFormat(std::optional<int32_t> price) {
    return amount_forms::ByRange(price, {{10'000, "##"}, {1'000'000, "#,.#K"}}, "##,,.#M");
}

std::string FormatJackpot(double amount) {
    // The double overload reads fifteen digits, enough for two decimals below a hundred million.
    return FormatPattern(amount, amount >= 100'000'000 ? "#,##0" : "#,##0.00");
}

int32_t VersionToVersionCode(std::string_view version) {
    const std::vector<std::string> parts = StringExtensions::Split(version, ".");
    int32_t code = 0;
    constexpr int32_t weights[] = {1'000'000, 1'000, 1};
    for (size_t i = 0; i < parts.size(); ++i) {
        const int32_t part = StringExtensions::ToInt(parts[i]);
        // "1.2.3" gives 1,002,003 and "1.2" gives 1,002,000; parts after the third add nothing.
        // The second and third parts must stay below 1,000, or they run into the part before:
        // "1.1000.0" equals "2.0.0".
        if (i < 3)
            code += part * weights[i];
    }
    engine::LogInfo("version result is: {}", code);
    return code;
}

// Takes the code apart by the same weights, without padding: 1,002,003 gives "1.2.3".
std::string VersionCodeToVersion(int32_t versionCode) {
    std::string version = fmt::format("{}.{}.{}", versionCode / 1'000'000, versionCode % 1'000'000 / 1000,
                                      versionCode % 1'000'000 % 1000);
    engine::LogInfo("version code is: {}", version);
    return version;
}

std::string FormatFacebookName(std::string_view firstName, std::string_view lastName) {
    return fmt::format("{} {}", firstName, lastName);
}

std::string GetLogTime(std::chrono::local_time<std::chrono::milliseconds> now) {
    // Subtracting the day's midnight leaves the time of day that hh_mm_ss splits up.
    const std::chrono::hh_mm_ss time{now - std::chrono::floor<std::chrono::days>(now)};
    // Milliseconds are cut to hundredths, so 57 ms is written as "05"; the hour has no leading
    // zero.
    return fmt::format("{}:{:02}:{:02}.{:02}", time.hours().count(), time.minutes().count(), time.seconds().count(),
                       time.subseconds().count() / 10);
}

std::string GetLogTime() {
    return GetLogTime(engine::Time::Local());
}

std::string ConvertJSONChars(std::string_view data) {
    std::string text(data);
    // Each character is swapped wherever it stands, inside quoted values too, so "(a~b)" becomes
    // "{a,b}".
    for (char& c : text) {
        if (c == '(')
            c = '{';
        else if (c == ')')
            c = '}';
        else if (c == '~')
            c = ',';
    }
    return text;
}

} // namespace FormatUtils

// "{0}" writes argument 0 as text, and "{0:coin;coins}" with a count of 3 writes "3 coins". A
// doubled opening brace writes one brace; a closing brace outside a placeholder is copied as it
// is.
std::string PluralFormat(std::string_view text, const std::vector<PluralArgument>& arguments) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') {
            result.push_back(text[i]);
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{') {
            result.push_back('{');
            ++i;
            continue;
        }
        const size_t close = text.find('}', i);
        if (close == std::string_view::npos)
            throw std::invalid_argument(fmt::format("'{}' has an unclosed placeholder", text));
        const std::string_view placeholder = text.substr(i + 1, close - i - 1);
        const size_t colon = placeholder.find(':');
        // Without a colon, substr takes the whole placeholder as the index.
        const size_t index = StringExtensions::ToInt(placeholder.substr(0, colon));
        // An index beyond the arguments makes at() throw std::out_of_range.
        const PluralArgument& argument = arguments.at(index);
        const std::string_view format = colon == std::string_view::npos ? "" : placeholder.substr(colon + 1);
        if (format.empty()) {
            result += std::visit([](const auto& value) { return ToText(value); }, argument);
        } else {
            const int32_t* count = std::get_if<int32_t>(&argument);
            if (count == nullptr)
                throw std::invalid_argument(fmt::format("argument {} of '{}' is not a count", index, text));
            const std::vector<std::string> nouns = StringExtensions::Split(format, ";");
            // Only 1 takes the first noun, so 0 and negatives take the second; if that is absent,
            // at() throws.
            result += fmt::format("{} {}", *count, *count == 1 ? nouns.at(0) : nouns.at(1));
        }
        // Stops on the closing brace, which the loop's own increment then passes.
        i = close;
    }
    return result;
}

} // namespace zuviva
