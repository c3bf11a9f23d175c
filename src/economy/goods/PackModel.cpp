/*
 * Turns a pack's base fields into one line of text, which bundle descriptions embed.
 */
#include "economy/goods/PackModel.h"

#include <fmt/format.h>

namespace zuviva {

std::string CollectiblesPackModel::ToString() const {
    return fmt::format("Pack id: {}, is joker: {}, max rarity: {}, number of cards: {}", PackId, IsJoker, MaxRarity,
                       NumCardInPack);
}

} // namespace zuviva
