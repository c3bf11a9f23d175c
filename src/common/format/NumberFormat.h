#pragma once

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
std::string FormatShort(float amount, bool group);
std::string FormatLong(double amount, int floatPoint);
std::string FormatNumber(double value, int decimals = 0);
std::string FormatNumber_Max(int32_t value, int32_t max);
/// The symbol of the code, the code itself when unknown.
std::string GetCurrencySymbol(std::string_view currencyIsoCode);
float Unformat(std::string_view text);
int64_t UnformatToLong(std::string_view text);
float ToFloat(std::string_view text);
int64_t ToLong(std::string_view text);
std::vector<std::string> Split(std::string_view value, std::string_view splitter);
std::string Slice(std::string_view source, int start, int end);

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
