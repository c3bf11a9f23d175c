#pragma once

#include <string>
#include <string_view>

namespace zuviva {

/// Cleans a player's name while it is typed: no web addresses, brackets, separators, combining marks or symbols.
namespace PlayerNameValidator {

/// The empty text for a name that reads as a web address, before or after cleaning; else the cleaned name.
std::string GetValidatedName(std::string_view name);
/// The characters of a UTF-8 text that are neither special nor symbols; text that is not UTF-8 loses the bad bytes.
std::string GetValidString(std::string_view text);
bool IsNotSpecialChar(char32_t character);
/// False for combining marks, modifier and other symbols, and anything outside the Basic Multilingual Plane, where
/// nearly all emoji live.
bool IsValidCharWithoutEmojies(char32_t character);
bool LooksLikeWebAddress(std::string_view text);

} // namespace PlayerNameValidator
} // namespace zuviva
