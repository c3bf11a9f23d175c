#pragma once

#include "sandbox/match/Board.h"
#include "sandbox/match/RefereeHost.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace sandbox {

/// A move as the built-in opponent makes it: which tile of its hand, laid with which pips, where.
struct OpponentMove {
    std::size_t handIndex = 0;
    Tile tile;
    Placement placement;
};

/// The built-in opponent's choice: the move that scores most, then the heaviest tile; a joker only when it pays.
std::optional<OpponentMove> ChooseMove(const Board& board, const std::vector<Tile>& hand, const BoardRules& rules,
                                       Variant variant);

} // namespace sandbox
