/*
 * Converts numbers to decimal digits with a power of ten, and writes those digits as plain,
 * scientific or patterned text. Binary values enter through fmt's text, which ParseFmtText takes
 * apart; rounding, cutting and shifting then work on the digit string alone. Normalise keeps each
 * value in one form, with no outer zeros and an empty string for zero, and IsZero and the writers
 * depend on that. FormatPattern reads its pattern first, then scales, rounds, pads and groups, in
 * that order.
 */
#include "common/format/DecimalNumber.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace zuviva {
namespace {

// Trailing zeros move into the exponent, so the value stays the same: "00120" with exponent 0
// becomes "12" with exponent 1. The negative flag is left alone even when the result is zero.
void Normalise(DecimalNumber& number) {
    const size_t first = number.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        number.digits.clear();
        number.exponent = 0;
        return;
    }
    number.digits.erase(0, first);
    const size_t last = number.digits.find_last_not_of('0');
    number.exponent += static_cast<int>(number.digits.size() - last - 1);
    number.digits.erase(last + 1);
}

// Reads fmt's own output: optional sign, digits, optional point and digits, optional exponent.
DecimalNumber ParseFmtText(std::string_view text) {
    DecimalNumber number;
    size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        number.negative = true;
        ++i;
    }
    int fractionDigits = 0;
    bool inFraction = false;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            inFraction = true;
            continue;
        }
        number.digits.push_back(text[i]);
        if (inFraction)
            ++fractionDigits;
    }
    int exponent = 0;
    if (i < text.size()) {
        ++i;
        bool negativeExponent = false;
        if (text[i] == '+' || text[i] == '-')
            negativeExponent = text[i++] == '-';
        for (; i < text.size(); ++i)
            exponent = exponent * 10 + (text[i] - '0');
        if (negativeExponent)
            exponent = -exponent;
    }
    // Each digit read after the point lowers the exponent by one: "1.234560e+04" gives digits
    // 1234560 with exponent 4 - 6 = -2, which Normalise turns into 123456 with exponent -1.
    number.exponent = exponent - fractionDigits;
    Normalise(number);
    return number;
}

// Adds one to the last digit, carrying leftwards.
void Increment(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    // Reached only when each digit was a nine and is now a zero: "999" became "000" and ends as
    // "1000".
    digits.insert(digits.begin(), '1');
}

std::string Group(std::string_view integer) {
    std::string grouped;
    for (size_t i = 0; i < integer.size(); ++i) {
        // A comma goes before a digit when the digits left, itself included, are a multiple of
        // three. The test on `i` keeps "123" from starting with one.
        if (i > 0 && (integer.size() - i) % 3 == 0)
            grouped.push_back(',');
        grouped.push_back(integer[i]);
    }
    return grouped;
}

std::string NonFiniteText(double value) {
    // NaN must be tested first, since it compares false with 0 and would come out as "∞".
    if (std::isnan(value))
        return "NaN";
    return value < 0 ? "-∞" : "∞";
}

bool IsDigitPlace(char c) {
    return c == '#' || c == '0';
}

} // namespace

DecimalNumber DecimalNumber::FromInteger(int64_t value) {
    DecimalNumber number;
    number.negative = value < 0;
    // Negating in unsigned arithmetic also handles the lowest int64_t, whose magnitude does not
    // fit the signed type.
    const uint64_t magnitude = value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    number.digits = std::to_string(magnitude);
    Normalise(number);
    return number;
}

DecimalNumber DecimalNumber::FromDouble(double value, int significantDigits) {
    // A number without finite digits becomes zero here, so callers that want "NaN" or "∞" must
    // test for it beforehand.
    if (value == 0 || !std::isfinite(value))
        return {};
    // Scientific form puts one digit before the point, hence one fewer decimal than significant
    // digits.
    return ParseFmtText(fmt::format("{:.{}e}", value, significantDigits - 1));
}

DecimalNumber DecimalNumber::FromDoubleShortest(double value) {
    if (value == 0 || !std::isfinite(value))
        return {};
    return ParseFmtText(fmt::format("{}", value));
}

DecimalNumber DecimalNumber::Rounded(int decimals) const {
    // The count of digits to the right of the last kept place; zero or less means there is nothing
    // to round.
    const int drop = -decimals - exponent;
    if (drop <= 0)
        return *this;
    DecimalNumber rounded{.negative = negative, .digits = {}, .exponent = -decimals};
    // Here the first digit lies below the deciding place, so the value is under half a unit and
    // becomes zero: 0.004 to one decimal.
    if (static_cast<size_t>(drop) > digits.size())
        return rounded.digits.empty() ? DecimalNumber{} : rounded;
    rounded.digits = digits.substr(0, digits.size() - drop);
    // The first dropped digit alone decides. 10.005 to two decimals keeps "1000", sees the 5 and
    // becomes 10.01; 0.05 to one decimal keeps nothing and still becomes 0.1.
    if (digits[digits.size() - drop] >= '5') {
        if (rounded.digits.empty())
            rounded.digits = "0";
        Increment(rounded.digits);
    }
    Normalise(rounded);
    return rounded;
}

DecimalNumber DecimalNumber::Truncated(int decimals) const {
    const int drop = -decimals - exponent;
    if (drop <= 0)
        return *this;
    // Unlike in Rounded, dropping exactly all digits is already zero, because no digit can round
    // up.
    if (static_cast<size_t>(drop) >= digits.size())
        return {};
    DecimalNumber cut{.negative = negative, .digits = digits.substr(0, digits.size() - drop), .exponent = -decimals};
    Normalise(cut);
    return cut;
}

DecimalNumber DecimalNumber::Shifted(int powerOfTen) const {
    DecimalNumber shifted = *this;
    // Zero keeps exponent 0, the form that Normalise gives it.
    if (!shifted.IsZero())
        shifted.exponent += powerOfTen;
    return shifted;
}

std::string DecimalNumber::ToPlainText() const {
    if (IsZero())
        return "0";
    std::string integer;
    std::string fraction;
    if (exponent >= 0) {
        integer = digits + std::string(exponent, '0');
    } else {
        const size_t fractionLength = -exponent;
        // The digits start at or after the first decimal place, so zeros fill the gap: 5 with
        // exponent -3 becomes "005" and then "0.005".
        if (fractionLength >= digits.size()) {
            fraction = std::string(fractionLength - digits.size(), '0') + digits;
        } else {
            integer = digits.substr(0, digits.size() - fractionLength);
            fraction = digits.substr(digits.size() - fractionLength);
        }
    }
    if (integer.empty())
        integer = "0";
    return (negative ? "-" : "") + integer + (fraction.empty() ? "" : "." + fraction);
}

std::string DecimalNumber::ToGeneralText(int precision) const {
    if (IsZero())
        return "0";
    // The power of ten of the first digit: 1500 is "15" with exponent 2, so 1 + 2 = 3. With
    // precision 7, 9999999 stays plain and 10000000 becomes "1E+07"; 0.00001 is plain and 0.000001
    // is "1E-06".
    const int leadingPower = static_cast<int>(digits.size()) - 1 + exponent;
    if (leadingPower >= -5 && leadingPower < precision)
        return ToPlainText();
    std::string mantissa = digits.substr(0, 1);
    if (digits.size() > 1)
        mantissa += "." + digits.substr(1);
    return fmt::format("{}{}E{}{:02}", negative ? "-" : "", mantissa, leadingPower < 0 ? '-' : '+',
                       std::abs(leadingPower));
}

std::string FormatPattern(const DecimalNumber& number, std::string_view pattern) {
    const size_t point = pattern.find('.');
    const std::string_view integerPattern = pattern.substr(0, point);
    const std::string_view fractionPattern =
        point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);

    const size_t firstPlace = integerPattern.find_first_of("#0");
    const size_t lastPlace = integerPattern.find_last_of("#0");
    std::string prefix;
    std::string suffix;
    bool grouping = false;
    int minimumIntegerDigits = 0;
    int divisions = 0;
    bool zeroSeen = false;
    for (size_t i = 0; i < integerPattern.size(); ++i) {
        const char c = integerPattern[i];
        const bool beforeDigits = firstPlace == std::string_view::npos || i < firstPlace;
        if (IsDigitPlace(c)) {
            // From the first "0" on, every place is compulsory, so "#,##0" asks for one digit and
            // "0,000" for four.
            zeroSeen = zeroSeen || c == '0';
            if (zeroSeen)
                ++minimumIntegerDigits;
        } else if (c == ',') {
            if (!beforeDigits && i < lastPlace)
                grouping = true;
            else if (!beforeDigits && integerPattern.find_first_not_of(',', lastPlace + 1) >= i)
                ++divisions;
        } else {
            (beforeDigits ? prefix : suffix).push_back(c);
        }
    }
    int maximumDecimals = 0;
    int minimumDecimals = 0;
    for (const char c : fractionPattern) {
        if (IsDigitPlace(c)) {
            ++maximumDecimals;
            if (c == '0')
                minimumDecimals = maximumDecimals;
        } else if (c != ',' && c != '.') {
            suffix.push_back(c);
        }
    }

    // Scaling must come before rounding, so that the decimals count in the shown unit: 1,234,567
    // through "##,,.##M" becomes 1.234567 and then 1.23.
    const DecimalNumber rounded = number.Shifted(-3 * divisions).Rounded(maximumDecimals);
    std::string integer;
    std::string fraction;
    if (!rounded.IsZero()) {
        if (rounded.exponent >= 0) {
            integer = rounded.digits + std::string(rounded.exponent, '0');
        } else {
            const size_t fractionLength = -rounded.exponent;
            const std::string padded =
                std::string(fractionLength > rounded.digits.size() ? fractionLength - rounded.digits.size() : 0, '0') +
                rounded.digits;
            integer = padded.substr(0, padded.size() - fractionLength);
            fraction = padded.substr(padded.size() - fractionLength);
        }
    }
    // A value below one has no integer digits yet, so "#.#" writes ".5" where "0.0" writes "0.5".
    if (static_cast<int>(integer.size()) < minimumIntegerDigits)
        integer.insert(0, minimumIntegerDigits - integer.size(), '0');
    if (static_cast<int>(fraction.size()) < minimumDecimals)
        fraction.append(minimumDecimals - fraction.size(), '0');
    // Grouping follows the padding so that added zeros are grouped too: 5 through "0,000" gives
    // "0,005".
    if (grouping)
        integer = Group(integer);
    // A small negative can round to zero with its flag still set; -0.04 through "0.0" must read
    // "0.0".
    const bool showsSign = rounded.negative && !rounded.IsZero();
    return (showsSign ? "-" : "") + prefix + integer + (fraction.empty() ? "" : "." + fraction) + suffix;
}

std::string FormatPattern(int64_t value, std::string_view pattern) {
    return FormatPattern(DecimalNumber::FromInteger(value), pattern);
}

std::string FormatPattern(double value, std::string_view pattern) {
    if (!std::isfinite(value))
        return NonFiniteText(value);
    return FormatPattern(DecimalNumber::FromDouble(value, 15), pattern);
}

std::string FloatText(float value) {
    return std::isfinite(value) ? DecimalNumber::FromFloat(value).ToGeneralText(7) : NonFiniteText(value);
}

std::string DoubleText(double value) {
    // The shortest digits can number more than fifteen; the 15 only sets where scientific form
    // begins.
    return std::isfinite(value) ? DecimalNumber::FromDoubleShortest(value).ToGeneralText(15) : NonFiniteText(value);
}

} // namespace zuviva
