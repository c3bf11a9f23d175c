#pragma once

#include <utility>

namespace zuviva {

/// An end of a tile. The values combine as a set, and are sent as they stand in the play message.
enum class TileSide { NONE = 0, HEAD = 1, TAIL = 2, BOTH = 3 };

constexpr bool Includes(TileSide sides, TileSide side) {
    return (std::to_underlying(sides) & std::to_underlying(side)) != 0;
}

namespace Helper {

/// The tail for the head, and the head for anything else.
constexpr TileSide ReverseSide(TileSide side) {
    return side == TileSide::HEAD ? TileSide::TAIL : TileSide::HEAD;
}

} // namespace Helper

} // namespace zuviva
