/*
 * Builds the tables that tie a pair of pips to its index and back, and makes tiles through them. A
 * tile made from pips looks up its index, and one made from an index looks up its pips, so the two
 * agree. The factory splits a unique index at the joker mark and hands both pieces to the second
 * constructor.
 */
#include "zuviva/match/model/tiles/ZuvivaTile.h"

#include <stdexcept>
#include <utility>

#include <fmt/format.h>

namespace zuviva {

namespace ZuvivaIndices {

const std::map<ZuvivaTilePips, std::string>& PipsToIndex() {
    // Built on the first call and kept for the process, so the returned reference stays valid. For
    // 2|5 the index is 5 * 6 / 2 + 2 = 17.
    static const auto table = [] {
        std::map<ZuvivaTilePips, std::string> indices;
        for (int high = 0; high <= HIGHEST_PIP; ++high)
            for (int low = 0; low <= high; ++low)
                indices[{low, high}] = std::to_string(high * (high + 1) / 2 + low);
        return indices;
    }();
    return table;
}

const std::map<std::string, ZuvivaTilePips, std::less<>>& IndexToPips() {
    static const auto table = [] {
        std::map<std::string, ZuvivaTilePips, std::less<>> tiles;
        for (const auto& [pips, index] : PipsToIndex())
            tiles[index] = pips;
        tiles[""] = {WILDCARD_PIP, WILDCARD_PIP};
        return tiles;
    }();
    return table;
}

std::string GetIndexByPips(ZuvivaTilePips pips) {
    // A half-decided joker such as 4|7 has no number yet, so its unique index is still the bare
    // joker id.
    if (pips.Item1 == WILDCARD_PIP || pips.Item2 == WILDCARD_PIP)
        return {};

    // The order of the pips matters: (2, 5) is found, (5, 2) ends in the exception.
    const auto entry = PipsToIndex().find(pips);
    if (entry == PipsToIndex().end())
        throw std::out_of_range(fmt::format("There is no tile {}|{}", pips.Item1, pips.Item2));
    return entry->second;
}

} // namespace ZuvivaIndices

namespace {

ZuvivaTilePips PipsOf(std::string_view index) {
    const auto entry = ZuvivaIndices::IndexToPips().find(index);
    if (entry == ZuvivaIndices::IndexToPips().end())
        throw std::out_of_range(fmt::format("There is no tile with the index \"{}\"", index));
    return entry->second;
}

} // namespace

ZuvivaTile::ZuvivaTile(int head, int tail, std::string jokerId)
    : _pips{head, tail}, _index(ZuvivaIndices::GetIndexByPips(_pips)), _jokerId(std::move(jokerId)) {}

// The pips are read before the index is moved from, which holds because _pips is declared ahead of
// _index in the class.
ZuvivaTile::ZuvivaTile(std::string index, std::string jokerId)
    : _pips(PipsOf(index)), _index(std::move(index)), _jokerId(std::move(jokerId)) {}

std::string ZuvivaTile::ToString() const {
    return fmt::format("{}|{}", Head(), Tail());
}

namespace ZuvivaTileFactory {

ZuvivaTile CreateZuvivaTile(std::string_view uniqueIndex) {
    const std::size_t mark = uniqueIndex.find(JOKER_MARK);
    if (mark == std::string_view::npos)
        return ZuvivaTile(std::string(uniqueIndex));

    const std::string_view jokerId = uniqueIndex.substr(mark, JOKER_MARK_LENGTH);
    // Near the end of the text substr returns fewer characters instead of throwing, so "12J"
    // yields just "J" and is refused here.
    if (jokerId.size() < JOKER_MARK_LENGTH)
        throw std::out_of_range(fmt::format("The joker \"{}\" has no id", uniqueIndex));
    return ZuvivaTile(std::string(uniqueIndex.substr(0, mark)), std::string(jokerId));
}

ZuvivaTile CreateBlankJoker(std::string jokerId) {
    return {WILDCARD_PIP, WILDCARD_PIP, std::move(jokerId)};
}

} // namespace ZuvivaTileFactory

} // namespace zuviva
