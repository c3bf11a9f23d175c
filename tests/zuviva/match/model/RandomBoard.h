#pragma once

#include "zuviva/match/model/rules/Rules.h"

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

/// How a random board is played.
struct RandomBoardRules {
    ZuvivaGameVariant variant = ZuvivaGameVariant::Block;
    SpinnersSettings spinners;
    /// Jokers shuffled in with the set; each is laid with a random second pip.
    int jokers = 0;
    /// Goes on from the tile laid last whenever something fits there, which makes one long arm.
    bool keepsToOneArm = false;
};

/// Plays the double-six set, and any jokers, in a seeded order until nothing fits.
inline ZuvivaTree PlayRandomBoard(unsigned seed, const RandomBoardRules& rules,
                                  const std::function<void(const RandomMove&)>& beforeMove = {}) {
    std::mt19937 random(seed);
    std::vector<ZuvivaTile> tiles;
    for (const auto& [pips, index] : ZuvivaIndices::PipsToIndex())
        tiles.emplace_back(index);
    for (int joker = 1; joker <= rules.jokers; ++joker)
        tiles.push_back(ZuvivaTileFactory::CreateBlankJoker("J" + std::to_string(joker)));
    std::ranges::shuffle(tiles, random);

    ZuvivaTree board(Rules::MakeRootNode(tiles.back(), rules.variant));
    tiles.pop_back();
    ZuvivaNodePtr last = board.RootNode();

    const auto matchesOf = [&](const ZuvivaTile& tile) {
        std::vector<ZuvivaMatch> matches = board.GetAllPossibleMatches(tile);
        if (rules.keepsToOneArm && std::ranges::any_of(matches, [&](const auto& m) { return m.MatchingNode == last; }))
            std::erase_if(matches, [&](const ZuvivaMatch& m) { return m.MatchingNode != last; });
        return matches;
    };
    const auto fitsLast = [&](const ZuvivaTile& tile) {
        return std::ranges::any_of(board.GetAllPossibleMatches(tile),
                                   [&](const ZuvivaMatch& m) { return m.MatchingNode == last; });
    };
    const auto fits = [&](const ZuvivaTile& tile) { return !board.GetAllPossibleMatches(tile).empty(); };
    const auto next = [&] {
        const auto onLast = rules.keepsToOneArm ? std::ranges::find_if(tiles, fitsLast) : tiles.end();
        return onLast != tiles.end() ? onLast : std::ranges::find_if(tiles, fits);
    };

    for (auto tile = next(); tile != tiles.end(); tile = next()) {
        const std::vector<ZuvivaMatch> matches = matchesOf(*tile);
        const ZuvivaMatch& match = matches[random() % matches.size()];
        if (beforeMove)
            beforeMove({board, *tile, match});

        ZuvivaTile laid = *tile;
        if (laid.IsJoker()) {
            const ZuvivaNodePtr blank = Rules::MakeNodeForMatch(
                Rules::GetFirstPipForSuperByMatch(match, laid.JokerID()), match, board, rules.spinners);
            const int firstPip = blank->GetSelectedPip();
            const int secondPip = static_cast<int>(random() % (HIGHEST_PIP + 1));
            laid = ZuvivaTile(std::min(firstPip, secondPip), std::max(firstPip, secondPip), laid.JokerID());
        }
        last = Rules::MakeNodeForMatch(laid, match, board, rules.spinners);
        match.MatchingNode->AddChild(last, match.Type);
        tiles.erase(tile);
    }
    return board;
}

/// Even seeds play All Fives with one spinner allowed, odd seeds Block without spinners.
inline ZuvivaTree PlayRandomBoard(unsigned seed, const std::function<void(const RandomMove&)>& beforeMove = {}) {
    const bool hasSpinners = seed % 2 == 0;
    return PlayRandomBoard(seed,
                           {.variant = hasSpinners ? ZuvivaGameVariant::AllFives : ZuvivaGameVariant::Block,
                            .spinners = {.HasSpinners = hasSpinners, .MaximumAllowed = 1}},
                           beforeMove);
}

} // namespace zuviva
