/*
 * Writes amounts for display in one of three forms. `Format` picks the form, and the abbreviated
 * one is built on the other two: it writes the detailed text, inspects its digits and switches to
 * the short form if nothing would be lost.
 */
#include "economy/goods/ZuvivaFormats.h"

#include "common/format/DecimalNumber.h"
#include "core/log/AppLog.h"

#include <algorithm>

#include <fmt/format.h>

namespace zuviva::ZuvivaFormats {

std::string Format(int64_t number, ZuvivaFormatType formatType) {
    switch (formatType) {
    case ZuvivaFormatType::Abbreviated:
        return FormatAbbreviated(number);
    case ZuvivaFormatType::Detailed:
        return FormatDetailed(number);
    case ZuvivaFormatType::Shortened:
        return FormatShortened(number);
    }
    // Reached only by a value outside the enum, since each named form returns above.
    AppLog::ReportError(
        fmt::format("No implementation for format type: {}, returning ToString()", static_cast<int>(formatType)));
    return std::to_string(number);
}

std::string FormatDetailed(int64_t number) {
    return FormatPattern(number, "#,##0");
}

std::string FormatShortened(int64_t number) {
    // Negative numbers end here as well and stay plain.
    if (number < 1'000)
        return std::to_string(number);
    const auto exact = DecimalNumber::FromInteger(number);
    if (number < 1'000'000)
        return FormatPattern(exact.Shifted(-3), "0.#") + "K";
    return FormatPattern(exact.Shifted(-6), "0.#") + "M";
}

std::string FormatAbbreviated(int64_t number) {
    if (number < 1'000)
        return std::to_string(number);
    std::string detailed = FormatDetailed(number);
    const auto onlyZeros = [&](std::size_t from) {
        return from >= detailed.size() || std::all_of(detailed.begin() + static_cast<std::ptrdiff_t>(from),
                                                      detailed.end(), [](char c) { return c == '0' || c == ','; });
    };
    const std::size_t comma = detailed.find(',');
    // Zeros right after the first comma, or after one more digit, mean one decimal is enough.
    // 12,300 leaves "00" and becomes 12.3K; 12,340 leaves "40" and stays in full.
    if (comma != std::string::npos && (onlyZeros(comma + 1) || onlyZeros(comma + 2)))
        return FormatShortened(number);
    return detailed;
}

} // namespace zuviva::ZuvivaFormats
