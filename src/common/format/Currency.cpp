/*
 * Binds the shared amount formatting to the CurrencyFormat styles, with two decimals wherever a
 * decimal count of -1 is given, and reads numbers back from displayed text.
 */
#include "common/format/Currency.h"

#include "common/format/AmountForms.h"

#include <cmath>

#include <fmt/format.h>

namespace zuviva::Currency {

std::string Format(double value, std::string_view iso, CurrencyFormat format) {
    using amount_forms::Form;
    // The enum value is the index into this table, so entries must stay in the order of
    // CurrencyFormat.
    static constexpr Form forms[] = {{Form::Short},   {Form::ShortGroup}, {Form::Long, -1},   {Form::Long, 1},
                                     {Form::Long, 2}, {Form::Long, 0},    {Form::Percentage}, {Form::Native}};
    return amount_forms::Format(value, iso, forms, static_cast<int32_t>(format), 2);
}

std::string FormatShort(float amount, bool group) {
    return amount_forms::ShortForm(amount, group);
}

std::string FormatLong(double amount, int floatPoint) {
    return amount_forms::LongForm(amount_forms::LongAmount(amount), floatPoint, 2);
}

std::string FormatNumber(double value, int decimals) {
    return amount_forms::GroupedNumber(amount_forms::LongAmount(value), decimals);
}

// The limit itself is still shown in full: with a max of 99, 99 gives "99" and 100 gives "99+".
std::string FormatNumber_Max(int32_t value, int32_t max) {
    return value > max ? fmt::format("{}+", max) : std::to_string(value);
}

std::string GetCurrencySymbol(std::string_view currencyIsoCode) {
    return amount_forms::CurrencySymbol(currencyIsoCode);
}

float Unformat(std::string_view text) {
    return std::stof(amount_forms::DigitsOnly(text));
}

// Digits beyond the int64_t range make std::stoll throw std::out_of_range.
int64_t UnformatToLong(std::string_view text) {
    return std::stoll(amount_forms::DigitsOnly(text));
}

} // namespace zuviva::Currency
