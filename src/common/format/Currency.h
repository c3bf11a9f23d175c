#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zuviva {

/// The forms in which screens show coins, gems, prices and bets.
enum class CurrencyFormat : int32_t {
    SHORT = 0,           // 12K, plain digits up to 9999
    SHORT_GROUP = 1,     // 12K, grouped digits up to 9999
    LONG = 2,            // 1,234.50, or 1,234 when the decimals are ".00"
    LONG_1_DIGIT = 3,    // 1,234.5
    LONG_2_DIGIT = 4,    // 1,234.50
    LONG_NO_DECIMAL = 5, // 1,235
    PERCENTAGE = 6,      // the whole number below, without sign
    Native = 7,          // the plain number text
};

/// The money and count formatter of every screen. Whole amounts print exactly in the long forms.
namespace Currency {

std::string Format(double value, std::string_view iso, CurrencyFormat format);
std::string FormatShort(float amount, bool group);
/// `floatPoint` is -1 (two decimals unless ".00"), 0, 1 or 2.
std::string FormatLong(double amount, int floatPoint);
/// Grouped, with `decimals` decimals and no symbol.
std::string FormatNumber(double value, int decimals = 0);
std::string FormatNumber_Max(int32_t value, int32_t max);
std::string GetCurrencySymbol(std::string_view currencyIsoCode);
/// The number that the text's ASCII digits spell: "1,234.50" reads as 123450. Throws std::invalid_argument without
/// digits.
float Unformat(std::string_view text);
int64_t UnformatToLong(std::string_view text);

} // namespace Currency
} // namespace zuviva
