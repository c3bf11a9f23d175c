#include "common/format/Currency.h"

#include "common/format/AmountForms.h"

#include <cmath>

#include <fmt/format.h>

namespace zuviva::Currency {

std::string Format(double value, std::string_view iso, CurrencyFormat format) {
    const double amount = std::abs(value);
    std::string text;
    switch (format) {
    case CurrencyFormat::SHORT:
        text = FormatShort(static_cast<float>(amount), false);
        break;
    case CurrencyFormat::SHORT_GROUP:
        text = FormatShort(static_cast<float>(amount), true);
        break;
    case CurrencyFormat::LONG:
        text = FormatLong(amount, -1);
        break;
    case CurrencyFormat::LONG_1_DIGIT:
        text = FormatLong(amount, 1);
        break;
    case CurrencyFormat::LONG_2_DIGIT:
        text = FormatLong(amount, 2);
        break;
    case CurrencyFormat::LONG_NO_DECIMAL:
        text = FormatLong(amount, 0);
        break;
    case CurrencyFormat::PERCENTAGE:
        return FloatText(std::floor(static_cast<float>(amount)));
    case CurrencyFormat::Native:
        return FloatText(static_cast<float>(amount));
    }
    return amount_forms::WithSignAndCurrency(std::move(text), value < 0, iso);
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

std::string FormatNumber_Max(int32_t value, int32_t max) {
    return value > max ? fmt::format("{}+", max) : std::to_string(value);
}

std::string GetCurrencySymbol(std::string_view currencyIsoCode) {
    return amount_forms::CurrencySymbol(currencyIsoCode);
}

float Unformat(std::string_view text) {
    return std::stof(amount_forms::DigitsOnly(text));
}

int64_t UnformatToLong(std::string_view text) {
    return std::stoll(amount_forms::DigitsOnly(text));
}

} // namespace zuviva::Currency
