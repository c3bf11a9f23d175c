#pragma once

#include "common/format/Currency.h"
#include "common/text/StringExtensions.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zuviva {

/// The styles of the feature screens' number formatter. Numbered apart from CurrencyFormat: there is no LONG here.
enum class FormatType : int32_t {
    SHORT = 0,
    SHORT_GROUP = 1,
    LONG_1_DIGIT = 2,
    LONG_2_DIGIT = 3,
    LONG_NO_DECIMAL = 4,
    PERCENTAGE = 5,
    Native = 6,
};

/// The feature screens' amounts: the same forms as Currency, but a negative decimal count means none.
namespace NumberFormat {

std::string Format(float value, std::string_view iso, FormatType format);
/// `floatPoint` is 0, 1 or 2; a negative count shows no decimals.
std::string FormatLong(double amount, int floatPoint);

// The rest is Currency's and StringExtensions'.
using Currency::FormatNumber;
using Currency::FormatNumber_Max;
using Currency::FormatShort;
using Currency::GetCurrencySymbol;
using Currency::Unformat;
using Currency::UnformatToLong;

using StringExtensions::Slice;
using StringExtensions::Split;
using StringExtensions::ToFloat;
using StringExtensions::ToLong;

} // namespace NumberFormat

/// Short amounts, balances and percentages of the feature screens.
namespace FormatUtilsExtension {

/// "0"; grouped below 10,000; whole thousands with K below a million; millions with up to two decimals.
std::string FormatAmount(int64_t price);
std::string FormatBalance(int64_t price);
/// The fraction as a percentage with `decimalDigits` decimals, halves to even.
float FormatPercentage(float floatingNumber, int decimalDigits);
int32_t FormatRoundedPercentage(float floatingNumber);

} // namespace FormatUtilsExtension
} // namespace zuviva
