/*
 * Converts between tiles and their text, numbering the 28 tiles row by row: the higher pip picks
 * the row, the lower one the step within it.
 */
#include "sandbox/match/Tile.h"

#include <algorithm>
#include <charconv>

namespace sandbox {

Tile Tile::FromPips(int a, int b, std::string jokerId) {
    return Tile{std::min(a, b), std::max(a, b), std::move(jokerId)};
}

std::string Tile::Index() const {
    if (IsWild())
        return {};
    // Tile 2-5 gives 5 * 6 / 2 + 2 = 17.
    return std::to_string(high * (high + 1) / 2 + low);
}

std::optional<Tile> Tile::Parse(std::string_view text) {
    std::string jokerId;
    if (const auto mark = text.find('J'); mark != std::string_view::npos) {
        // Exactly one character must follow the J, so "17J" and "17J12" are refused.
        if (mark + 2 != text.size())
            return std::nullopt;
        jokerId = std::string(text.substr(mark));
        text = text.substr(0, mark);
    }
    if (text.empty()) {
        if (jokerId.empty())
            return std::nullopt;
        return Joker(std::move(jokerId));
    }
    if (text.size() > 1 && text[0] == '0')
        return std::nullopt;
    int index = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    if (error != std::errc{} || end != text.data() + text.size() || index < 0 || index > 27)
        return std::nullopt;
    int high = 0;
    // Finds the last row that starts at or below the index: for 17, row 5 starts at 15 and row 6
    // at 21, so the tile is 2-5.
    while ((high + 1) * (high + 2) / 2 <= index)
        ++high;
    return Tile{index - high * (high + 1) / 2, high, std::move(jokerId)};
}

} // namespace sandbox
