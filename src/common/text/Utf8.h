#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zuviva::Utf8 {

/// The byte offsets at which the text's characters start, and the text's length last. A byte that starts no valid
/// sequence counts as one character, so a cut at these offsets never splits a valid character.
std::vector<size_t> CharacterStarts(std::string_view text);
size_t CharacterCount(std::string_view text);

/// Code points, with U+FFFD for each invalid byte.
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);
std::string Encode(char32_t codePoint);
/// The text with each invalid byte replaced by U+FFFD.
std::string Valid(std::string_view text);

bool IsWhiteSpace(char32_t codePoint);

} // namespace zuviva::Utf8
