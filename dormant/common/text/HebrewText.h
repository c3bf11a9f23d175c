#pragma once

#include "common/collections/LazySequence.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zuviva {

/// Kinds of Hebrew-script characters, as flags.
enum class HebrewCharTypes : int32_t {
    None = 0,
    Letter = 1,
    Vowel = 2,
    Biblical = 4,
    Yiddish = 8,
    Special = 16,
    All = 31
};

constexpr HebrewCharTypes operator|(HebrewCharTypes a, HebrewCharTypes b) {
    return static_cast<HebrewCharTypes>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

/// Classifies characters of the Hebrew script by a fixed table of code ranges.
namespace HebrewCharsExtensions {

bool IsHebrew(char32_t c, HebrewCharTypes charTypes = HebrewCharTypes::All);
HebrewCharTypes GetHebrewCharType(char32_t c);
/// Every character of the selected kinds, kinds and ranges in table order.
LazySequence<char32_t> GetHebChars(HebrewCharTypes charTypes = HebrewCharTypes::All);

} // namespace HebrewCharsExtensions

/// Marks or reverses texts that hold Hebrew, for text that the layout does not order by itself.
namespace BidiTextHelper {

/// Whether a text element showing `text` should lay out right to left: at least two Hebrew characters. None for an
/// empty text, whose element keeps its flag.
std::optional<bool> IsRightToLeft(std::string_view text);
/// A text with at least two Hebrew characters, reversed whole (a number inside it reads backwards); others unchanged.
std::string MakeRTL(std::string_view text);

} // namespace BidiTextHelper
} // namespace zuviva
