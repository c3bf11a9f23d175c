/*
 * Sorts characters into kinds by testing them against one constant table of code ranges, and
 * decides from that whether a text runs right to left. Single lookups, the lazy listing of
 * characters and the count behind the two text helpers all read the same table. Text is decoded
 * from UTF-8 before counting, so the threshold of two means code points, not bytes.
 */
#include "dormant/common/text/HebrewText.h"

#include "common/text/Utf8.h"

#include <algorithm>
#include <array>
#include <span>

namespace zuviva {
namespace {

struct Range {
    char32_t low;
    char32_t high;
};

struct Kind {
    HebrewCharTypes type;
    std::span<const Range> ranges;
};

// Both ends of a range are included, and no range in these lists overlaps another, so a character
// has at most one kind.
constexpr Range Letters[] = {{0x05D0, 0x05EA}};
constexpr Range Vowels[] = {{0x05B0, 0x05B9}, {0x05BB, 0x05C4}, {0xFB2A, 0xFB36}, {0xFB38, 0xFB3C},
                            {0xFB3E, 0xFB3E}, {0xFB40, 0xFB41}, {0xFB43, 0xFB44}, {0xFB46, 0xFB4E}};
constexpr Range Biblical[] = {{0x0591, 0x05A1}, {0x05A3, 0x05AF}, {0xFB1E, 0xFB1E}, {0xFB4F, 0xFB4F}};
constexpr Range Yiddish[] = {{0x05F0, 0x05F2}, {0xFB1F, 0xFB1F}};
constexpr Range Special[] = {{0x05F3, 0x05F4}, {0xFB20, 0xFB29}};

constexpr std::array<Kind, 5> Table = {{{HebrewCharTypes::Letter, Letters},
                                        {HebrewCharTypes::Vowel, Vowels},
                                        {HebrewCharTypes::Biblical, Biblical},
                                        {HebrewCharTypes::Yiddish, Yiddish},
                                        {HebrewCharTypes::Special, Special}}};

// A kind is selected when its bit is set: Letter | Vowel is 3, so 3 & 2 == 2 selects Vowel, while
// 3 & 4 == 0 leaves out Biblical.
bool Selected(HebrewCharTypes type, HebrewCharTypes charTypes) {
    return (static_cast<int32_t>(charTypes) & static_cast<int32_t>(type)) == static_cast<int32_t>(type);
}

bool InKind(char32_t c, const Kind& kind) {
    return std::ranges::any_of(kind.ranges, [c](const Range& range) { return c >= range.low && c <= range.high; });
}

size_t HebrewCount(std::string_view text) {
    const std::u32string codePoints = Utf8::Decode(text);
    return std::ranges::count_if(codePoints, [](char32_t c) { return HebrewCharsExtensions::IsHebrew(c); });
}

} // namespace

namespace HebrewCharsExtensions {

bool IsHebrew(char32_t c, HebrewCharTypes charTypes) {
    return std::ranges::any_of(Table,
                               [&](const Kind& kind) { return Selected(kind.type, charTypes) && InKind(c, kind); });
}

HebrewCharTypes GetHebrewCharType(char32_t c) {
    for (const Kind& kind : Table)
        if (InKind(c, kind))
            return kind.type;
    return HebrewCharTypes::None;
}

LazySequence<char32_t> GetHebChars(HebrewCharTypes charTypes) {
    return LazySequence<char32_t>([charTypes] {
        // The position lives in this closure, so returning from inside the loops lets the next
        // pull resume at the same range.
        return LazySequence<char32_t>::Pull(
            [charTypes, kind = size_t{0}, range = size_t{0}, next = char32_t{0}]() mutable -> std::optional<char32_t> {
                for (; kind < Table.size(); ++kind, range = 0) {
                    if (!Selected(Table[kind].type, charTypes))
                        continue;
                    for (; range < Table[kind].ranges.size(); ++range) {
                        const Range& current = Table[kind].ranges[range];
                        if (next < current.low)
                            next = current.low;
                        if (next <= current.high)
                            return next++;
                        // Ranges do not rise across kinds: Vowel ends at 0xFB4E and Biblical
                        // starts at 0x0591. Without this reset `next` would stay above the lower
                        // range and skip it.
                        next = 0;
                    }
                }
                return std::nullopt;
            });
    });
}

} // namespace HebrewCharsExtensions

namespace BidiTextHelper {

std::optional<bool> IsRightToLeft(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    // Every kind counts, so one letter followed by one vowel sign already gives true.
    return HebrewCount(text) >= 2;
}

std::string MakeRTL(std::string_view text) {
    std::u32string codePoints = Utf8::Decode(text);
    if (HebrewCount(text) < 2)
        return std::string(text);
    // Reversed by code point, since reversing the UTF-8 bytes would break multi-byte characters.
    std::reverse(codePoints.begin(), codePoints.end());
    return Utf8::Encode(codePoints);
}

} // namespace BidiTextHelper
} // namespace zuviva
