#pragma once

#include "zuviva/match/model/board/ZuvivaTree.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace zuviva {

/// How far a candidate's place on the board is from the tile in hand. Any measure that grows with the distance on
/// screen will do.
using DistanceToMatch = std::function<float(const ZuvivaMatch&)>;

/// The places where the tile in hand may go, each with the count of the board's open ends once it lies there. The
/// match controller and the board view share one of these, so it is emptied in place and never replaced.
class CandidateMatches {
public:
    /// Lists the tile's places in the order of the board's open ends. Without a board there is no list at all, which
    /// is not the same as an empty one: the first tile of a round goes anywhere.
    void Fill(const ZuvivaTree* board, const ZuvivaTile& tile);

    /// Fills the list, then scores every place.
    void FillAndScore(const ZuvivaTree* board, const ZuvivaTile& tile);

    void Clear();

    bool HasList() const { return _hasList; }
    bool IsEmpty() const { return _matches.empty(); }

    /// Empty when there is no list.
    const std::vector<ZuvivaMatch>& Matches() const { return _matches; }

    /// Throws std::out_of_range for a place that was not scored.
    int GetScoreByMatch(const ZuvivaMatch& match) const;
    std::optional<int> TryGetScoreByMatch(const ZuvivaMatch& match) const;

    /// What the move that was played scores: the first tile of a round its pips, any other the score of the very
    /// place it took. A place on a lone joker may score differently on each of its ends.
    int GetMoveScore(const ZuvivaNode& newNode, const ZuvivaMatch& played) const;

    /// The highest place whose score counts; of equal scores the nearest, and of equal distances the first. None when
    /// no score counts.
    std::optional<ZuvivaMatch> GetBestScoreMatch(int divider, const DistanceToMatch& distance) const;

    /// The nearest place; of equal distances the first. None when there is no place.
    std::optional<ZuvivaMatch> GetClosestMatch(const DistanceToMatch& distance) const;

    /// Whether a tap needs no choice: no board yet, one place, or every place on one tile.
    bool ShouldPlayAutomaticMove() const;

private:
    bool _hasList = false;
    std::vector<ZuvivaMatch> _matches;

    /// In the order of the places.
    std::vector<std::pair<ZuvivaMatch, int>> _scores;
};

} // namespace zuviva
