#pragma once

#include <string>
#include <string_view>

namespace zuviva {

/// Tells right-to-left text apart and reorders the lines of Hebrew texts.
namespace LangTools {

/// A character of a right-to-left script: Hebrew, Arabic and their neighbours, with their presentation forms.
bool IsRTLChar(char32_t c);
/// Not empty and holding at least one right-to-left character.
bool IsRTLString(std::string_view value);
/// The lines in reverse order, blanks around the breaks dropped and empty lines kept.
std::string ReverseLines(std::string_view text);

} // namespace LangTools
} // namespace zuviva
