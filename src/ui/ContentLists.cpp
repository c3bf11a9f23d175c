/*
 * Cuts attribute text into trimmed pieces; Split passes each piece through Trim before testing it,
 * so blank ones drop out.
 */
#include "ui/ContentLists.h"

#include <ranges>

namespace zuviva::ContentLists {

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    // For two spaces, ab and one space, first is 2, last is 3 and the length 2.
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (auto part : std::views::split(text, separator))
        if (auto piece = Trim(std::string_view(part.begin(), part.end())); !piece.empty())
            pieces.push_back(std::move(piece));
    return pieces;
}

} // namespace zuviva::ContentLists
