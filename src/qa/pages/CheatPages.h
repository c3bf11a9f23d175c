#pragma once

#include <optional>
#include <string_view>

namespace zuviva {

/// A whole number in decimal, or none: what a typed field of a debug page keeps its old value for.
std::optional<int> ParseWholeNumber(std::string_view text);

/// Makes the components of the features' cheats known to the loader, and adds the features' debug pages to every
/// debug view, their tabs in the pages' order.
void RegisterCheatPages();

} // namespace zuviva
