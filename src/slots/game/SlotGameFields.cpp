/*
 * Parses the slot game's sprite lists and win lines from content text, both split at commas first.
 * Within a win line, spaces separate the positions, so "1 1 1, 0 0 0" gives two lines of three
 * reels each.
 */
#include "slots/game/SlotGameFields.h"

#include <sstream>
#include <string>

namespace engine {

std::vector<ui::SpriteKey> FieldCodec<std::vector<ui::SpriteKey>>::Parse(std::string_view text, BindContext& context) {
    std::vector<ui::SpriteKey> sprites;
    for (const auto& item : zuviva::slots::SplitList(text))
        sprites.push_back(FieldCodec<ui::SpriteKey>::Parse(item, context));
    return sprites;
}

std::vector<zuviva::slots::WinLineElements>
FieldCodec<std::vector<zuviva::slots::WinLineElements>>::Parse(std::string_view text, BindContext&) {
    std::vector<zuviva::slots::WinLineElements> lines;
    for (const auto& item : zuviva::slots::SplitList(text)) {
        zuviva::slots::WinLineElements line;
        std::istringstream numbers(item);
        int position = 0;
        while (numbers >> position) {
            if (position < 0 || position > 2)
                throw BindError("a win line passes through positions 0 to 2 of a reel, not " +
                                std::to_string(position));
            line.ItemIndex.push_back(position);
        }
        // The loop also ends at text that is no number: "1 x 1" stops before the end of the item
        // and is refused here, as is an item without a single position.
        if (!numbers.eof() || line.ItemIndex.empty())
            throw BindError("'" + item + "' is no win line of positions");
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace engine
