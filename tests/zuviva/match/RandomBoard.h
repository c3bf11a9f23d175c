#pragma once

#include "zuviva/match/model/Rules.h"

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

namespace zuviva {

/// A move that is about to be made on a random board.
struct RandomMove {
    const ZuvivaTree& board;
    const ZuvivaTile& tile;
    const ZuvivaMatch& match;
};

/// Plays the double-six set in a seeded order until nothing fits. Even seeds allow one spinner, odd seeds none.
inline ZuvivaTree PlayRandomBoard(unsigned seed, const std::function<void(const RandomMove&)>& beforeMove = {}) {
    std::mt19937 random(seed);
    std::vector<ZuvivaTile> tiles;
    for (const auto& [pips, index] : ZuvivaIndices::PipsToIndex())
        tiles.emplace_back(index);
    std::ranges::shuffle(tiles, random);

    const SpinnersSettings spinners{.HasSpinners = seed % 2 == 0, .MaximumAllowed = 1};
    ZuvivaTree board(Rules::MakeRootNode(tiles.back(), spinners.HasSpinners ? ZuvivaGameVariant::AllFives
                                                                            : ZuvivaGameVariant::Block));
    tiles.pop_back();

    const auto fits = [&](const ZuvivaTile& tile) { return !board.GetAllPossibleMatches(tile).empty(); };
    for (auto tile = std::ranges::find_if(tiles, fits); tile != tiles.end(); tile = std::ranges::find_if(tiles, fits)) {
        const std::vector<ZuvivaMatch> matches = board.GetAllPossibleMatches(*tile);
        const ZuvivaMatch& match = matches[random() % matches.size()];
        if (beforeMove)
            beforeMove({board, *tile, match});

        match.MatchingNode->AddChild(Rules::MakeNodeForMatch(*tile, match, board, spinners), match.Type);
        tiles.erase(tile);
    }
    return board;
}

} // namespace zuviva
