#pragma once

#include "zuviva/match/model/board/ZuvivaNode.h"

namespace zuviva {

/// One place where a tile can be laid. The first tile of a round is laid at the empty match.
struct ZuvivaMatch {
    ZuvivaNodePtr MatchingNode;

    /// The end of `MatchingNode` that takes the tile.
    TileSide Type = TileSide::NONE;

    bool operator==(const ZuvivaMatch&) const = default;
};

/// A chosen move: where the tile goes, and the node that was made for it.
struct TileMatchDetails {
    ZuvivaMatch Match;
    ZuvivaNodePtr NewNode;
};

} // namespace zuviva
