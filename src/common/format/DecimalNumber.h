#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zuviva {

/// An exact decimal value, digits × 10^exponent. The formatters round on these digits, the ones a player reads, and
/// never on the binary value behind them: printf would show 10.005 as 10.00.
struct DecimalNumber {
    bool negative = false;
    std::string digits; // without leading or trailing zeros; empty for zero
    int exponent = 0;

    static DecimalNumber FromInteger(int64_t value);
    /// The value brought to the nearest `significantDigits` decimal digits.
    static DecimalNumber FromDouble(double value, int significantDigits);
    /// The shortest digits that read back as the same double.
    static DecimalNumber FromDoubleShortest(double value);
    /// A single-precision amount as its seven significant digits, as amounts have always been shown.
    static DecimalNumber FromFloat(float value) { return FromDouble(value, 7); }

    [[nodiscard]] bool IsZero() const { return digits.empty(); }
    /// Rounds to `decimals` places after the point, halves away from zero.
    [[nodiscard]] DecimalNumber Rounded(int decimals) const;
    /// Cuts to `decimals` places after the point, toward zero.
    [[nodiscard]] DecimalNumber Truncated(int decimals) const;
    [[nodiscard]] DecimalNumber Shifted(int powerOfTen) const;
    /// The value as plain digits with a point where needed, never in scientific form.
    [[nodiscard]] std::string ToPlainText() const;
    /// The general text: plain, or "1.5E+07" once the value needs more than `precision` integer digits.
    [[nodiscard]] std::string ToGeneralText(int precision) const;
};

/// Writes a number through a custom numeric pattern: "#" a digit shown when needed, "0" one always shown, "," between
/// digit places groups by threes, "," right of the last integer place divides by 1000, the first "." starts up to as
/// many decimals as places follow it, and any other character is copied. Rounds halves away from zero.
std::string FormatPattern(const DecimalNumber& number, std::string_view pattern);
std::string FormatPattern(int64_t value, std::string_view pattern);
/// A double through the same pattern, read as its fifteen significant digits.
std::string FormatPattern(double value, std::string_view pattern);

/// A single-precision number's general text with seven significant digits ("12.345", "1500", "1E+07").
std::string FloatText(float value);
/// A double's general text with the shortest digits that read back the same ("0.1", "1E+15").
std::string DoubleText(double value);

} // namespace zuviva
