/*
 * Checks text helpers for parsing, blank tests, splitting, cutting and random text, and then the
 * classification and reversal of Hebrew text. Positions and lengths count UTF-8 characters, not
 * bytes, so the cutting tests use letters of two or more bytes. Bad input is reported by
 * exception: invalid_argument for malformed text or arguments and out_of_range for values or
 * positions beyond the limits, while the OrDefault forms return the fallback instead.
 */
#include "common/text/StringExtensions.h"
#include "common/text/Utf8.h"
#include "dormant/common/text/HebrewText.h"

#include <gmock/gmock.h>

namespace zuviva {
namespace {

using testing::ElementsAre;

TEST(StringExtensions, ParsesNumbersAndFlags) {
    EXPECT_EQ(StringExtensions::ToInt("  -42 "), -42);
    EXPECT_EQ(StringExtensions::ToInt("+7"), 7);
    // Integers refuse the grouping comma that ToFloat accepts below.
    EXPECT_THROW(StringExtensions::ToInt("1,000"), std::invalid_argument);
    EXPECT_THROW(StringExtensions::ToInt("12a"), std::invalid_argument);
    // The text is well formed but exceeds the largest 32-bit int, 2147483647, hence the different
    // exception type. ToLong takes the same text.
    EXPECT_THROW(StringExtensions::ToInt("3000000000"), std::out_of_range);
    EXPECT_EQ(StringExtensions::ToLong("3000000000"), 3'000'000'000);
    EXPECT_FLOAT_EQ(StringExtensions::ToFloat("1,234.5"), 1234.5f);
    EXPECT_FLOAT_EQ(StringExtensions::ToFloat(" -1.5e3 "), -1500.0f);
    EXPECT_THROW(StringExtensions::ToFloat("1.2.3"), std::invalid_argument);
    EXPECT_FALSE(StringExtensions::ToBool(std::nullopt));
    EXPECT_TRUE(StringExtensions::ToBool(" true "));
    EXPECT_FALSE(StringExtensions::ToBool("FALSE"));
    EXPECT_THROW(StringExtensions::ToBool("yes"), std::invalid_argument);
    // Absent, malformed and overflowing input share the same fallback.
    for (const std::optional<std::string_view> text : {std::optional<std::string_view>{}, {"12a"}, {"99999999999"}})
        EXPECT_EQ(StringExtensions::ToIntOrDefault(text, -1), -1);
    EXPECT_EQ(StringExtensions::ToIntOrDefault("12", -1), 12);
    EXPECT_FLOAT_EQ(StringExtensions::ToFloatOrDefault("x", 0.5f), 0.5f);
}

TEST(StringExtensions, TestsForWhiteSpace) {
    EXPECT_TRUE(StringExtensions::IsEmptyOrWhiteSpace(""));
    EXPECT_TRUE(StringExtensions::IsEmptyOrWhiteSpace("   "));
    // Blank tests go beyond ASCII: the no-break space and the ideographic space count as white
    // space too.
    EXPECT_TRUE(StringExtensions::IsEmptyOrWhiteSpace(" \t\u00A0\u3000"));
    EXPECT_FALSE(StringExtensions::IsEmptyOrWhiteSpace(" a "));
    EXPECT_TRUE(StringExtensions::IsNullOrEmpty(std::nullopt));
    EXPECT_TRUE(StringExtensions::IsNullOrEmpty(""));
    EXPECT_FALSE(StringExtensions::IsNullOrEmpty(" "));
}

TEST(StringExtensions, SplitsAtWholeSeparators) {
    // A separator at the very end leaves an empty last piece, which is kept.
    EXPECT_THAT(StringExtensions::Split("a||b||", "||"), ElementsAre("a", "b", ""));
    EXPECT_THAT(StringExtensions::Split("abc", "||"), ElementsAre("abc"));
    // An empty separator does not split and gives the whole text back.
    EXPECT_THAT(StringExtensions::Split("abc", ""), ElementsAre("abc"));
}

TEST(StringExtensions, CutsOnCharacterBoundaries) {
    // A negative end counts back from the length: 6 - 1 = 5, so characters 1 to 4 remain.
    EXPECT_EQ(StringExtensions::Slice("abcdef", 1, -1), "bcde");
    EXPECT_EQ(StringExtensions::Slice("abcdef", 2, 4), "cd");
    // 6 - 6 = 0 makes the range empty, which is allowed; an end before the start, as in the next
    // check, throws.
    EXPECT_EQ(StringExtensions::Slice("abcdef", 0, -6), "");
    EXPECT_THROW(StringExtensions::Slice("abc", 2, 1), std::out_of_range);
    EXPECT_THROW(StringExtensions::Slice("abc", 0, 4), std::out_of_range);
    // Each of these takes two or more bytes; no cut may fall inside one.
    EXPECT_EQ(StringExtensions::Slice("héllo wörld", 1, 5), "éllo");
    EXPECT_EQ(StringExtensions::Max("€uro", 1), "€");
    EXPECT_EQ(StringExtensions::Max("ab", 5), "ab");
    EXPECT_THROW(StringExtensions::Max("ab", -1), std::out_of_range);
    EXPECT_EQ(StringExtensions::ReverseString("añb😀"), "😀bña");
    // The invalid byte counts as one character. The literal is split because b is a hex digit and
    // would otherwise become part of the \xFF escape.
    EXPECT_EQ(Utf8::CharacterCount("a\xFF"
                                   "b"),
              3u);
}

TEST(StringExtensions, DividesLazilyIntoPieces) {
    EXPECT_THAT(StringExtensions::Divide("0123456789", 4).ToVector(), ElementsAre("0123", "4567", "89"));
    EXPECT_THAT(StringExtensions::Divide("0123456789", 10).ToVector(), ElementsAre("0123456789"));
    EXPECT_THAT(StringExtensions::Divide("ääää", 3).ToVector(), ElementsAre("äää", "ä"));
    // Creating the sequence with a bad length does not throw here. The arguments are checked once
    // the sequence is read by ToVector.
    const LazySequence<std::string> bad = StringExtensions::Divide("abc", 0);
    EXPECT_THROW(bad.ToVector(), std::invalid_argument);
    EXPECT_THROW(StringExtensions::Divide("", 3).ToVector(), std::invalid_argument);
}

TEST(StringExtensions, MakesRandomTextsOfLettersAndDigits) {
    const std::string text = StringExtensions::Random(32);
    EXPECT_THAT(text, testing::MatchesRegex("[A-Za-z0-9]{32}"));
    EXPECT_THROW(StringExtensions::Random(-1), std::out_of_range);
}

TEST(HebrewText, ClassifiesByTheTable) {
    using enum HebrewCharTypes;
    EXPECT_EQ(HebrewCharsExtensions::GetHebrewCharType(U'\u05D0'), Letter);
    // Lying in the Hebrew block is not enough: this code point and U+05C5 are classified as None.
    EXPECT_EQ(HebrewCharsExtensions::GetHebrewCharType(U'\u05BA'), None);
    EXPECT_EQ(HebrewCharsExtensions::GetHebrewCharType(U'\u05C5'), None);
    EXPECT_EQ(HebrewCharsExtensions::GetHebrewCharType(U'\uFB1E'), Biblical);
    EXPECT_EQ(HebrewCharsExtensions::GetHebrewCharType(U'\u05F3'), Special);
    EXPECT_FALSE(HebrewCharsExtensions::IsHebrew(U'\u05B0', Letter));
    EXPECT_TRUE(HebrewCharsExtensions::IsHebrew(U'\u05B0', Vowel));
    // Without a type argument the vowel counts as Hebrew, though it fails the test for Letter
    // above.
    EXPECT_TRUE(HebrewCharsExtensions::IsHebrew(U'\u05B0'));
    EXPECT_FALSE(HebrewCharsExtensions::IsHebrew(U'\u05D0', None));
    const std::vector<char32_t> all = HebrewCharsExtensions::GetHebChars().ToVector();
    ASSERT_EQ(all.size(), 127u);
    EXPECT_EQ(all.front(), U'\u05D0');
    EXPECT_EQ(all.back(), U'\uFB29');
    // Types are flags, so combining two lists the characters of either.
    EXPECT_EQ(HebrewCharsExtensions::GetHebChars(Yiddish | Special).ToVector().size(), 16u);
}

TEST(HebrewText, ReversesTextsWithTwoHebrewCharacters) {
    // One Hebrew letter is not enough to reverse a text, so this comes back unchanged.
    EXPECT_EQ(BidiTextHelper::MakeRTL("ab \u05D0"), "ab \u05D0");
    // With two Hebrew letters the whole text is reversed character by character, digits included:
    // 12 becomes 21.
    EXPECT_EQ(BidiTextHelper::MakeRTL("\u05D0 12 \u05D1"), "\u05D1 21 \u05D0");
    EXPECT_EQ(BidiTextHelper::MakeRTL(""), "");
    EXPECT_EQ(BidiTextHelper::IsRightToLeft("x\u05D0"), false);
    EXPECT_EQ(BidiTextHelper::IsRightToLeft("\u05D0\u05D1"), true);
    // An empty text has no direction, which is a different answer from false.
    EXPECT_EQ(BidiTextHelper::IsRightToLeft(""), std::nullopt);
}

} // namespace
} // namespace zuviva
