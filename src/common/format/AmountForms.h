#pragma once

#include "common/format/DecimalNumber.h"

#include <string>
#include <string_view>

namespace zuviva::amount_forms {

// The core that Currency and NumberFormat share; their enumerations and the meaning of a negative decimal count differ.

/// The grouped number with exactly `decimals` decimals, halves away from zero, and no symbol.
std::string GroupedNumber(const DecimalNumber& value, int decimals);

/// 12K, 1.2M, 2.5B: one decimal at most, cut rather than rounded; plain digits (or grouped ones) up to 9999.
std::string ShortForm(float amount, bool group);

/// A whole amount is taken exactly, so that balances of millions read right; a fraction keeps its seven digits.
DecimalNumber LongAmount(double amount);

/// Grouped with `floatPoint` decimals (1 or 2 always shown, 0 none); -1 shows `decimalsForMinusOne` decimals but
/// drops a ".00".
std::string LongForm(const DecimalNumber& amount, int floatPoint, int decimalsForMinusOne);

/// Puts the sign and the currency around a formatted absolute amount: "$12K", or "12K USD" for an iso such as "USD-us".
std::string WithSignAndCurrency(std::string text, bool negative, std::string_view iso);

std::string CurrencySymbol(std::string_view isoCode);

/// The number that the text's ASCII digits spell; every other character is dropped. Throws std::invalid_argument
/// when there is no digit.
std::string DigitsOnly(std::string_view text);

} // namespace zuviva::amount_forms
