/*
 * Compares the amount formatters of Currency, NumberFormat and FormatUtilsExtension with tables of
 * expected texts. The short forms cut surplus digits and the long forms round them, while sign and
 * currency are placed around the finished number. Currency and NumberFormat agree on the short
 * forms but differ in details such as a negative decimal count, so a change to one should be
 * checked against the other.
 */
#include "common/format/Currency.h"
#include "common/format/NumberFormat.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

TEST(Currency, ShortFormsCutToOneDecimal) {
    struct Case {
        double amount;
        std::string text;
    };
    // From 10,000 on the thousands lose their fraction, so 12,345 gives 12K; 999,999 alone among
    // these shows 999.9K. Millions keep one decimal that is cut, not rounded: 1,050,000 is 1.05
    // million, becomes 1.0 and prints as 1M.
    for (const Case& c : std::vector<Case>{{0, "0"},
                                           {950, "950"},
                                           {9'999, "9999"},
                                           {1.5, "1.5"},
                                           {10'000, "10K"},
                                           {12'345, "12K"},
                                           {999'998, "999K"},
                                           {999'999, "999.9K"},
                                           {1'000'000, "1M"},
                                           {1'050'000, "1M"},
                                           {1'234'567, "1.2M"},
                                           {10'500'000, "10.5M"},
                                           {100'000'000, "100M"},
                                           {2'500'000'000, "2.5B"},
                                           {1e13, "10T"}}) {
        EXPECT_EQ(Currency::Format(c.amount, "", CurrencyFormat::SHORT), c.text) << c.amount;
        // A float holds whole numbers exactly up to 16,777,216, so 999,998 and 999,999 stay
        // distinct after the cast and still get their different texts.
        EXPECT_EQ(NumberFormat::Format(static_cast<float>(c.amount), "", FormatType::SHORT), c.text) << c.amount;
    }
    EXPECT_EQ(Currency::Format(9'999, "", CurrencyFormat::SHORT_GROUP), "9,999");
    EXPECT_EQ(NumberFormat::FormatShort(12.75f, false), "12.7");
    // Cutting 0.05 to one decimal leaves 0.0, which prints without its fraction.
    EXPECT_EQ(NumberFormat::FormatShort(0.05f, false), "0");
    EXPECT_EQ(NumberFormat::FormatShort(2'340'000'000.0f, false), "2.3B");
}

TEST(Currency, LongFormsRoundAndPrintWholeAmountsExactly) {
    // The plain long form shows two decimals when the amount has a fraction and none when it is
    // whole.
    EXPECT_EQ(Currency::Format(1234.5, "", CurrencyFormat::LONG), "1,234.50");
    EXPECT_EQ(Currency::Format(1234, "", CurrencyFormat::LONG), "1,234");
    EXPECT_EQ(Currency::Format(0, "", CurrencyFormat::LONG), "0");
    EXPECT_EQ(Currency::Format(1234, "", CurrencyFormat::LONG_2_DIGIT), "1,234.00");
    EXPECT_EQ(Currency::Format(1234, "", CurrencyFormat::LONG_1_DIGIT), "1,234.0");
    EXPECT_EQ(Currency::Format(1234.56, "", CurrencyFormat::LONG_1_DIGIT), "1,234.6");
    // Halves round away from zero; rounding to the even neighbour would give 1,234.
    EXPECT_EQ(Currency::Format(1234.5, "", CurrencyFormat::LONG_NO_DECIMAL), "1,235");
    // Seven-digit floats used to show this as 123,456,800.
    EXPECT_EQ(Currency::Format(123'456'789, "", CurrencyFormat::LONG), "123,456,789");
    EXPECT_EQ(Currency::Format(9'876'543'210, "", CurrencyFormat::LONG_NO_DECIMAL), "9,876,543,210");
    EXPECT_EQ(NumberFormat::FormatLong(123'456'789, 2), "123,456,789.00");
    // A negative decimal count means two for Currency and none for the feature screens.
    EXPECT_EQ(Currency::FormatLong(1234.5, -1), "1,234.50");
    EXPECT_EQ(NumberFormat::FormatLong(1234.5, -1), "1,235");
    EXPECT_EQ(NumberFormat::FormatLong(1234, 1), "1,234.0");
    EXPECT_EQ(NumberFormat::FormatLong(1234, 0), "1,234");
}

TEST(Currency, AddsSignAndCurrency) {
    // The sign goes before the symbol, and the digits are cut as for a positive amount.
    EXPECT_EQ(Currency::Format(-12'345, "USD", CurrencyFormat::SHORT), "-$12K");
    EXPECT_EQ(Currency::Format(12'345, "EUR", CurrencyFormat::SHORT), "€12K");
    EXPECT_EQ(Currency::Format(12'345, "MXP", CurrencyFormat::SHORT), "$12K");
    // A suffix after the dash moves the currency behind the number and shows its code, not its
    // symbol.
    EXPECT_EQ(Currency::Format(12'345, "USD-us", CurrencyFormat::SHORT), "12K USD");
    // A code without a known symbol stands in for the symbol.
    EXPECT_EQ(Currency::Format(12'345, "XYZ", CurrencyFormat::SHORT), "XYZ12K");
    EXPECT_EQ(Currency::Format(45.9, "", CurrencyFormat::PERCENTAGE), "45");
    // The percentage form drops the sign and the currency as well as the fraction.
    EXPECT_EQ(Currency::Format(-3, "USD", CurrencyFormat::PERCENTAGE), "3");
    EXPECT_EQ(Currency::Format(-2.5, "", CurrencyFormat::Native), "2.5");
    EXPECT_EQ(NumberFormat::Format(-1'500'000, "USD", FormatType::SHORT), "-$1.5M");
    EXPECT_EQ(NumberFormat::Format(1234.5f, "EUR-x", FormatType::LONG_2_DIGIT), "1,234.50 EUR");
    EXPECT_EQ(NumberFormat::Format(-3.7f, "", FormatType::PERCENTAGE), "3");
    // A value outside the enumeration yields no digits, so only the sign is left.
    EXPECT_EQ(NumberFormat::Format(-5, "", static_cast<FormatType>(42)), "-");
    EXPECT_EQ(Currency::GetCurrencySymbol("ILS"), "₪");
    EXPECT_EQ(Currency::GetCurrencySymbol("SEK"), "Kr");
}

TEST(Currency, CapsCountsAndReadsDigitsBack) {
    EXPECT_EQ(Currency::FormatNumber_Max(120, 99), "99+");
    EXPECT_EQ(Currency::FormatNumber_Max(99, 99), "99");
    // Only digits survive, so the decimal point vanishes and the result is ten times the amount
    // shown. The minus sign is lost in the same way in the next check.
    EXPECT_EQ(NumberFormat::Unformat("1,234.5"), 12345);
    EXPECT_EQ(NumberFormat::Unformat("-20"), 20);
    EXPECT_EQ(Currency::UnformatToLong("$1,234.50"), 123450);
    // No digit is left to read, which is an error and not 0.
    EXPECT_THROW(Currency::Unformat("K"), std::invalid_argument);
}

TEST(FormatUtilsExtension, FormatsAmountsAndPercentages) {
    struct Case {
        int64_t amount;
        std::string text;
    };
    // The unit is chosen before rounding: 999,999 is still counted in thousands, and 999.999 then
    // rounds up to 1,000K instead of 1M.
    for (const Case& c : std::vector<Case>{
             {0, "0"}, {9'999, "9,999"}, {12'500, "13K"}, {999'999, "1,000K"}, {1'234'567, "1.23M"}, {-5, "-5"}})
        EXPECT_EQ(FormatUtilsExtension::FormatAmount(c.amount), c.text) << c.amount;
    EXPECT_EQ(FormatUtilsExtension::FormatBalance(1'234'567), "1,234,567");
    EXPECT_FLOAT_EQ(FormatUtilsExtension::FormatPercentage(0.12345f, 1), 12.3f);
    // The value is 12.5 percent and comes out as 12, so this half does not round up as halves do
    // in the long forms.
    EXPECT_EQ(FormatUtilsExtension::FormatRoundedPercentage(0.125f), 12);
}

} // namespace
} // namespace zuviva
