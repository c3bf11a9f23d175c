#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zuviva {

/// Reading the short lists that content writes into one attribute, such as "a=b; c=d".
namespace ContentLists {

/// The text without white space around it.
std::string Trim(std::string_view text);
/// The pieces between the separators, trimmed, empty ones left out.
std::vector<std::string> Split(std::string_view text, char separator);

} // namespace ContentLists
} // namespace zuviva
