#pragma once

#include "common/format/DecimalNumber.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zuviva::amount_forms {

// The core that Currency and NumberFormat share; their enumerations and the meaning of a negative decimal count differ.

/// One range of an amount formatter: amounts below `below` use `pattern`.
struct AmountRange {
    int64_t below;
    std::string_view pattern;
};

/// Nothing for no amount and "0" for zero; otherwise the pattern of the first range above the amount, or `above`.
std::string ByRange(std::optional<int64_t> amount, std::initializer_list<AmountRange> ranges, std::string_view above);

/// The grouped number with exactly `decimals` decimals, halves away from zero, and no symbol.
std::string GroupedNumber(const DecimalNumber& value, int decimals);

/// 12K, 1.2M, 2.5B: one decimal at most, cut rather than rounded; plain digits (or grouped ones) up to 9999.
std::string ShortForm(float amount, bool group);

/// A whole amount is taken exactly, so that balances of millions read right; a fraction keeps its seven digits.
DecimalNumber LongAmount(double amount);

/// Grouped with `floatPoint` decimals (1 or 2 always shown, 0 none); -1 shows `decimalsForMinusOne` decimals but
/// drops a ".00".
std::string LongForm(const DecimalNumber& amount, int floatPoint, int decimalsForMinusOne);

/// What a style of Currency or NumberFormat writes.
struct Form {
    enum Kind { Short, ShortGroup, Long, Percentage, Native, Nothing } kind = Nothing;
    int floatPoint = 0; // for Long
};

/// The amount in the form, then its sign and currency; percentages and native texts go without either. A style
/// outside the table writes only the sign.
std::string Format(double value, std::string_view iso, std::span<const Form> forms, int32_t style,
                   int decimalsForMinusOne);

/// Puts the sign and the currency around a formatted absolute amount: "$12K", or "12K USD" for an iso such as "USD-us".
std::string WithSignAndCurrency(std::string text, bool negative, std::string_view iso);

std::string CurrencySymbol(std::string_view isoCode);

/// The number that the text's ASCII digits spell; every other character is dropped. Throws std::invalid_argument
/// when there is no digit.
std::string DigitsOnly(std::string_view text);

} // namespace zuviva::amount_forms
