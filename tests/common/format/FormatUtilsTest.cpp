/*
 * Pins down the texts that FormatUtils, the pattern formatter beneath such texts and PluralFormat
 * produce. Most amount tests pass a formatter and a table of cases to ExpectTexts, which compares
 * them one by one. The tables concentrate on the edges of each range, since the formatters differ
 * in where a unit begins, how many decimals they keep and whether they round or cut.
 */
#include "common/format/FormatUtils.h"
#include "common/format/DecimalNumber.h"

#include <map>

#include <gmock/gmock.h>

namespace zuviva {
namespace {

// Pairs an input with its expected text. An empty amount stands for a value that is absent, which
// is not the same as 0.
struct AmountCase {
    std::optional<int64_t> amount;
    std::string text;
};

// Formatters that take other argument types are wrapped in lambdas, so one table type serves them
// all. A failing case prints its amount, or "absent" if there is none.
void ExpectTexts(const std::function<std::string(std::optional<int64_t>)>& format,
                 const std::vector<AmountCase>& cases) {
    for (const AmountCase& c : cases)
        EXPECT_EQ(format(c.amount), c.text) << (c.amount ? std::to_string(*c.amount) : "absent");
}

// Passes an absent amount through and casts the rest without a range check, so the tables that use
// it must stay within 32 bits; the largest value there is 2,147,483,647.
std::optional<int32_t> Narrow(std::optional<int64_t> amount) {
    return amount ? std::optional<int32_t>(static_cast<int32_t>(*amount)) : std::nullopt;
}

TEST(DecimalNumber, RoundsOnTheDecimalDigitsHalvesAwayFromZero) {
    // The nearest double to 10.005 lies slightly below it, so rounding the binary value would give
    // 10.00. Rounding the decimal digits gives 10.01.
    EXPECT_EQ(FormatPattern(10.005, "0.00"), "10.01");
    EXPECT_EQ(FormatPattern(-2.5, "0"), "-3");
    EXPECT_EQ(FormatPattern(0.004, "0.00"), "0.00");
    // An amount that rounds to zero loses its minus sign.
    EXPECT_EQ(FormatPattern(-0.004, "0.00"), "0.00");
    EXPECT_EQ(FormatPattern(int64_t{9'999'999}, "#,##0"), "9,999,999");
    // The comma right before the K divides by 1,000 and the one between the digit marks asks for
    // grouping. So 999,999 becomes 999.999, rounds to 1000 and prints as 1,000K.
    EXPECT_EQ(FormatPattern(int64_t{999'999}, "#,#,K"), "1,000K");
    // Commas after the decimal point do not scale and the second point is ignored. The four marks
    // after the first point allow four decimals, so 1.2345 stays whole.
    EXPECT_EQ(FormatPattern(1.2345, "#.##,,.##K"), "1.2345K");
    EXPECT_EQ(FloatText(1500.0f), "1500");
    EXPECT_EQ(FloatText(12.345f), "12.345");
    EXPECT_EQ(FloatText(1e7f), "1E+07");
    EXPECT_EQ(DoubleText(0.1), "0.1");
}

TEST(FormatUtils, FormatsAmountsInEachRange) {
    // Thousands are rounded below 100,000, so 1,999 gives 2K and 99,999 gives 100K. From 100,000
    // on they are cut and take a small k, so 999,999 gives 999k. Small millions round again, as
    // 1,500,000 does to 2M, yet 999,999,999 is cut to 999M. Negative amounts are written out in
    // full.
    ExpectTexts([](auto a) { return FormatUtils::FormatShortBalance(*a); }, {{0, "0"},
                                                                             {999, "999"},
                                                                             {1'000, "1K"},
                                                                             {1'234, "1K"},
                                                                             {1'999, "2K"},
                                                                             {12'345, "12K"},
                                                                             {99'999, "100K"},
                                                                             {100'000, "100k"},
                                                                             {123'456, "123k"},
                                                                             {999'999, "999k"},
                                                                             {1'000'000, "1M"},
                                                                             {1'499'999, "1M"},
                                                                             {1'500'000, "2M"},
                                                                             {1'999'999, "2M"},
                                                                             {999'999'999, "999M"},
                                                                             {1'000'000'000, "1B"},
                                                                             {1'234'567'890, "1B"},
                                                                             {-5'000, "-5,000"}});
    ExpectTexts([](auto a) { return FormatUtils::FormatBalance(*a); },
                {{0, "0"}, {1'234'567, "1,234,567"}, {-1'234, "-1,234"}, {123'456'789'012, "123,456,789,012"}});
    // An absent price gives an empty text. Amounts stay whole below 100,000, thousands have no
    // decimals and millions have up to two. There is no unit for billions, so the largest 32-bit
    // value shows as 2,147.48M.
    ExpectTexts([](auto a) { return FormatUtils::FormatPrice(Narrow(a)); }, {{std::nullopt, ""},
                                                                             {0, "0"},
                                                                             {99'999, "99,999"},
                                                                             {100'000, "100K"},
                                                                             {999'499, "999K"},
                                                                             {999'999, "1,000K"},
                                                                             {1'000'000, "1M"},
                                                                             {1'005'000, "1.01M"},
                                                                             {1'234'567, "1.23M"},
                                                                             {2'147'483'647, "2,147.48M"}});
    // Unlike the 32-bit form above, this one has a unit for billions. Just below it, 999,999,999
    // still counts as millions and rounds to 1,000M.
    ExpectTexts([](auto a) { return FormatUtils::FormatPriceLong(a); },
                {{999'999'999, "1,000M"}, {1'234'567'890, "1.23B"}, {-5, "-5"}});
    // Buy-ins have up to two decimals and no grouping, so 12,345 is 12.345 thousand and rounds to
    // 12.35K, and 999,999 gives 1000K without a comma.
    ExpectTexts([](auto a) { return FormatUtils::FormatBuyIn(Narrow(a)); }, {{9'999, "9999"},
                                                                             {10'000, "10K"},
                                                                             {12'345, "12.35K"},
                                                                             {99'999, "100K"},
                                                                             {999'999, "1000K"},
                                                                             {2'500'000, "2.5M"},
                                                                             {-5, "-5"}});
    // Past what 32 bits hold, as album totals can be.
    ExpectTexts([](auto a) { return FormatUtils::FormatBuyInLong(a.value_or(0)); },
                {{12'345, "12.35K"}, {2'500'000, "2.5M"}, {3'000'000'000, "3000M"}});
    // Three decimals hold every digit of a thousand, so 999,999 needs no rounding here.
    ExpectTexts([](auto a) { return FormatUtils::FormatShort(Narrow(a)); },
                {{999, "999"}, {1'234, "1.234K"}, {1'500, "1.5K"}, {999'999, "999.999K"}, {2'500'000, "2.5M"}});
    // Amounts are grouped in full up to a million and then shortened to three decimals, 1.234567
    // becoming 1.235M. Negative ones get neither treatment.
    ExpectTexts([](auto a) { return FormatUtils::ChallengeFormat(Narrow(a)); }, {{999, "999"},
                                                                                 {1'000, "1,000"},
                                                                                 {999'999, "999,999"},
                                                                                 {1'000'000, "1M"},
                                                                                 {1'234'567, "1.235M"},
                                                                                 {12'000'000, "12M"},
                                                                                 {-5'000, "-5000"}});
    // One decimal with halves rounded up: 12,350 is 12.35 thousand and gives 12.4K, while 12,345
    // stays at 12.3K.
    ExpectTexts([](auto a) { return FormatUtils::MissionEndGameBannerFormat(Narrow(a)); },
                {{9'999, "9999"}, {12'345, "12.3K"}, {12'350, "12.4K"}, {999'999, "1000K"}, {1'250'000, "1.3M"}});
}

TEST(FormatUtils, FormatsJackpotsAndVersions) {
    EXPECT_EQ(FormatUtils::FormatJackpot(1'234.5), "1,234.50");
    // At this size the decimals go, so the next amount, ending in .5, rounds up to a whole number.
    EXPECT_EQ(FormatUtils::FormatJackpot(100'000'000), "100,000,000");
    EXPECT_EQ(FormatUtils::FormatJackpot(123'456'789.5), "123,456,790");
    // The code is major times 1,000,000 plus minor times 1,000 plus patch, so 1,002,003 splits
    // into 1, 2 and 3.
    EXPECT_EQ(FormatUtils::VersionCodeToVersion(1'002'003), "1.2.3");
    EXPECT_EQ(FormatUtils::VersionCodeToVersion(15'000), "0.15.0");
    EXPECT_EQ(FormatUtils::VersionToVersionCode("1.2.3"), 1'002'003);
    // A missing patch counts as 0, giving 2,000,000 + 15,000. An empty part, as in the next check,
    // is refused.
    EXPECT_EQ(FormatUtils::VersionToVersionCode("2.15"), 2'015'000);
    EXPECT_THROW(FormatUtils::VersionToVersionCode("1..3"), std::invalid_argument);
}

TEST(FormatUtils, JoinsListsAndDictionaries) {
    EXPECT_EQ(FormatUtils::FormatList(std::vector<std::string>{"a", "b"}, ","), "a,b");
    EXPECT_EQ(FormatUtils::FormatList(std::vector<std::string>{}, ","), "");
    // A single empty element still yields a separator, which sets it apart from the empty list
    // above.
    EXPECT_EQ(FormatUtils::FormatList(std::vector<std::string>{""}, ","), ",");
    EXPECT_EQ(FormatUtils::FormatList(std::vector<std::string>{"a"}, ","), "a");
    // Only the last character goes, not the whole separator. With a comma and a space the comma
    // therefore stays at the end.
    EXPECT_EQ(FormatUtils::FormatList(std::vector<int>{1, 2}, ", "), "1, 2,");
    EXPECT_EQ(FormatUtils::FormatDictionary(std::map<std::string, bool>{{"a", true}, {"b", false}}), "a=True,b=False");
    EXPECT_EQ(FormatUtils::ConvertJSONChars("(a~b)"), "{a,b}");
}

TEST(FormatUtils, StampsLogLinesWithHundredths) {
    using namespace std::chrono;
    // Whole days put the start at midnight, and 7420 ms is 7.42 seconds, so the time of day is
    // 9:05:07.42.
    const local_time<milliseconds> morning{days{20'000} + 9h + 5min + 7420ms};
    // The hour has no leading zero, while minutes and seconds take two digits.
    EXPECT_EQ(FormatUtils::GetLogTime(morning), "9:05:07.42");
    EXPECT_EQ(FormatUtils::GetLogTime(morning + 14h), "23:05:07.42");
}

TEST(PluralFormat, PicksTheNounByCount) {
    // The number picks the argument, and the words after the colon are the singular and the
    // plural. Only a count of exactly 1 takes the singular; 0 and -1 take the plural.
    EXPECT_EQ(PluralFormat("Win {0:round;rounds}", {1}), "Win 1 round");
    EXPECT_EQ(PluralFormat("Win {0:round;rounds}", {0}), "Win 0 rounds");
    EXPECT_EQ(PluralFormat("Win {0:round;rounds}", {-1}), "Win -1 rounds");
    // Placeholders go by index and not by position, so the first one in the text reads 50 and the
    // last one reads 3.
    EXPECT_EQ(PluralFormat("Score {1:point;points} or higher at the end of {0} rounds", {3, 50}),
              "Score 50 points or higher at the end of 3 rounds");
    EXPECT_THROW(PluralFormat("{0:round;rounds}", {std::string("x")}), std::invalid_argument);
    // A count of 2 needs the second form, and the placeholder offers only one.
    EXPECT_THROW(PluralFormat("{0:round}", {2}), std::out_of_range);
}

} // namespace
} // namespace zuviva
