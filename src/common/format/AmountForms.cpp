/*
 * Turns amounts into display text by first writing decimal digits and then trimming or decorating
 * that text. Format picks a Form from the caller's table, sends the magnitude through ShortForm or
 * LongForm, and lets WithSignAndCurrency add the sign and currency last. ByRange is a separate
 * path that chooses a pattern by size and leaves the writing to FormatPattern. No state is kept
 * between calls.
 */
#include "common/format/AmountForms.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace zuviva::amount_forms {
namespace {

// The search resumes where the last match was cut, so text that closes up there is checked again.
// `part` must not be empty, as an empty one matches forever.
void EraseAll(std::string& text, std::string_view part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

bool HasPointAfterFirst(const std::string& text) {
    const size_t point = text.find('.');
    return point != std::string::npos && point >= 1;
}

} // namespace

// The first match wins, so ranges must be listed in ascending order. A bound is exclusive, and a
// negative amount falls into the first range whatever its size.
std::string ByRange(std::optional<int64_t> amount, std::initializer_list<AmountRange> ranges, std::string_view above) {
    if (!amount)
        return "";
    // Patterns made only of "#" places write no digit for zero, so it is answered before them.
    if (*amount == 0)
        return "0";
    for (const AmountRange& range : ranges)
        if (*amount < range.below)
            return FormatPattern(*amount, range.pattern);
    return FormatPattern(*amount, above);
}

std::string GroupedNumber(const DecimalNumber& value, int decimals) {
    std::string pattern = "#,##0";
    if (decimals > 0)
        pattern += "." + std::string(decimals, '0');
    return FormatPattern(value, pattern);
}

std::string ShortForm(float amount, bool group) {
    float scaled = amount;
    char letter = 0;
    if (amount > 9999) {
        // The largest unit first; 10^12 is what single precision makes of it.
        constexpr std::pair<float, char> units[] = {{1e12f, 'T'}, {1e9f, 'B'}, {1e6f, 'M'}, {1e3f, 'K'}};
        for (const auto& [unit, unitLetter] : units) {
            if (amount / unit >= 1) {
                scaled = amount / unit;
                letter = unitLetter;
                break;
            }
        }
    }
    std::string text = FloatText(scaled);
    // Keeps one digit after the point without rounding: 1,250,000 gives "1.25", then "1.2M".
    if (HasPointAfterFirst(text))
        text.erase(text.find('.') + 2);
    else if (group)
        text = GroupedNumber(DecimalNumber::FromFloat(scaled), 0);
    EraseAll(text, ".0");
    if (text.size() >= 2 && text.back() == '0' && text.find('.') != std::string::npos)
        text.pop_back();
    // Thousands lose their decimal altogether: 12,345 goes from "12.345" to "12.3" and ends as
    // "12K".
    if (amount > 9999 && amount < 999999 && HasPointAfterFirst(text))
        text.erase(text.rfind('.'));
    if (letter != 0)
        text.push_back(letter);
    return text.empty() ? "0" : text;
}

DecimalNumber LongAmount(double amount) {
    // The bound lies just under the int64_t maximum, so the cast cannot overflow.
    if (std::isfinite(amount) && amount == std::floor(amount) && std::abs(amount) < 9.2e18)
        return DecimalNumber::FromInteger(static_cast<int64_t>(amount));
    return DecimalNumber::FromFloat(static_cast<float>(amount));
}

std::string LongForm(const DecimalNumber& amount, int floatPoint, int decimalsForMinusOne) {
    const int decimals = floatPoint < 0 ? decimalsForMinusOne : floatPoint;
    std::string text = GroupedNumber(amount, decimals);
    if (floatPoint == 2) {
        const size_t point = text.find('.');
        if (!text.empty() && point == std::string::npos)
            text += ".00";
        else if (point != std::string::npos && text.size() - point - 1 < 2)
            text += "0";
    } else {
        // With -1, 1234 becomes "1,234.00" and then "1,234", while 1234.5 stays "1,234.50".
        EraseAll(text, ".00");
        if (floatPoint == 1 && !text.empty() && text.find('.') == std::string::npos)
            text += ".0";
    }
    return text.empty() ? "0" : text;
}

std::string Format(double value, std::string_view iso, std::span<const Form> forms, int32_t style,
                   int decimalsForMinusOne) {
    // The sign test comes first because a negative style cast to size_t would become a huge index.
    const Form form = style >= 0 && static_cast<size_t>(style) < forms.size() ? forms[style] : Form{};
    // The sign is taken off here and put before the symbol later, giving "-$12K" rather than
    // "$-12K".
    const double amount = std::abs(value);
    std::string text;
    switch (form.kind) {
    case Form::Short:
    case Form::ShortGroup:
        text = ShortForm(static_cast<float>(amount), form.kind == Form::ShortGroup);
        break;
    case Form::Long:
        text = LongForm(LongAmount(amount), form.floatPoint, decimalsForMinusOne);
        break;
    case Form::Percentage:
        return FloatText(std::floor(static_cast<float>(amount)));
    case Form::Native:
        return FloatText(static_cast<float>(amount));
    case Form::Nothing:
        break;
    }
    return WithSignAndCurrency(std::move(text), value < 0, iso);
}

std::string WithSignAndCurrency(std::string text, bool negative, std::string_view iso) {
    const std::string sign = negative ? "-" : "";
    if (iso.empty())
        return sign + text;
    // A dash in the iso moves the currency behind the amount and keeps only the part before the
    // dash.
    const size_t dash = iso.find('-');
    if (dash == std::string_view::npos)
        return sign + CurrencySymbol(iso) + text;
    return sign + text + " " + std::string(iso.substr(0, dash));
}

// The match is case-sensitive, and an unlisted code is its own symbol, so "CHF" gives "CHF12K"
// without a space.
std::string CurrencySymbol(std::string_view isoCode) {
    if (isoCode == "USD" || isoCode == "AUD" || isoCode == "CAD" || isoCode == "MXP")
        return "$";
    if (isoCode == "EUR")
        return "€";
    if (isoCode == "GBP")
        return "£";
    if (isoCode == "JPY" || isoCode == "CNY")
        return "¥";
    if (isoCode == "ILS")
        return "₪";
    if (isoCode == "SEK")
        return "Kr";
    return std::string(isoCode);
}

std::string DigitsOnly(std::string_view text) {
    std::string digits;
    // Comparing with the ASCII range ignores the locale and skips the bytes of multi-byte symbols
    // such as "€".
    for (const char c : text)
        if (c >= '0' && c <= '9')
            digits.push_back(c);
    if (digits.empty())
        throw std::invalid_argument(fmt::format("'{}' holds no digit", text));
    return digits;
}

} // namespace zuviva::amount_forms
