/*
 * Holds the places open to one tile and answers which is best, which is nearest and whether a
 * choice is needed. Fill replaces the list and leaves it unscored, while FillAndScore adds one
 * score for each place. The score queries therefore find nothing after a plain Fill, but
 * GetClosestMatch and ShouldPlayAutomaticMove need only the list.
 */
#include "zuviva/match/model/board/CandidateMatches.h"

#include "zuviva/match/model/rules/Helper.h"
#include "zuviva/match/model/rules/Rules.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

namespace zuviva {

namespace {

/// The first of the nearest, in list order.
std::optional<ZuvivaMatch> FirstNearest(const std::vector<ZuvivaMatch>& matches, const DistanceToMatch& distance) {
    std::optional<ZuvivaMatch> nearest;
    float best = 0;
    for (const ZuvivaMatch& match : matches) {
        const float toMatch = distance(match);
        // The test for an empty result takes the first place whatever its distance, so the
        // starting value of `best` is never compared. The strict comparison then keeps the earlier
        // of equals: distances 2, 1, 1 give the second place.
        if (!nearest || toMatch < best) {
            nearest = match;
            best = toMatch;
        }
    }
    return nearest;
}

} // namespace

void CandidateMatches::Fill(const ZuvivaTree* board, const ZuvivaTile& tile) {
    Clear();
    _hasList = board != nullptr;
    if (board)
        _matches = board->GetAllPossibleMatches(tile);
}

void CandidateMatches::FillAndScore(const ZuvivaTree* board, const ZuvivaTile& tile) {
    Fill(board, tile);
    // A null board leaves the list empty, so the loop body, which dereferences the board, doesn't
    // run.
    for (const ZuvivaMatch& match : _matches)
        _scores.emplace_back(match, Rules::CalculateScore(tile, match, *board));
}

void CandidateMatches::Clear() {
    _hasList = false;
    _matches.clear();
    _scores.clear();
}

std::optional<int> CandidateMatches::TryGetScoreByMatch(const ZuvivaMatch& match) const {
    // An entry matches only if both the node and its end are equal, so the two ends of one tile
    // have separate scores.
    const auto entry = std::ranges::find(_scores, match, &std::pair<ZuvivaMatch, int>::first);
    return entry == _scores.end() ? std::nullopt : std::optional(entry->second);
}

int CandidateMatches::GetScoreByMatch(const ZuvivaMatch& match) const {
    if (const std::optional<int> score = TryGetScoreByMatch(match))
        return *score;
    throw std::out_of_range(fmt::format("No score for the place on {}", match.MatchingNode->Tile().ToString()));
}

int CandidateMatches::GetMoveScore(const ZuvivaNode& newNode, const ZuvivaMatch& played) const {
    // The first tile is laid without a board, when no place has been scored, so its score comes
    // from the tile itself.
    if (newNode.IsRoot())
        return newNode.Tile().PipsSum();
    return TryGetScoreByMatch(played).value_or(0);
}

std::optional<ZuvivaMatch> CandidateMatches::GetBestScoreMatch(int divider, const DistanceToMatch& distance) const {
    std::vector<std::pair<ZuvivaMatch, int>> scoreGivingMatches;
    std::ranges::copy_if(_scores, std::back_inserter(scoreGivingMatches),
                         [&](const auto& entry) { return Helper::IsAllFivesScoreValid(entry.second, divider); });
    if (scoreGivingMatches.empty())
        return std::nullopt;

    // Taking the maximum needs at least one entry, which the return above ensures. If the scores
    // that count are 10, 15 and 15, the highest is 15 and two places go on to the distance test.
    const int highest = std::ranges::max(scoreGivingMatches, {}, &std::pair<ZuvivaMatch, int>::second).second;
    std::vector<ZuvivaMatch> best;
    for (const auto& [match, score] : scoreGivingMatches)
        if (score == highest)
            best.push_back(match);
    // A single winner is returned without calling `distance`.
    return best.size() == 1 ? best.front() : FirstNearest(best, distance);
}

std::optional<ZuvivaMatch> CandidateMatches::GetClosestMatch(const DistanceToMatch& distance) const {
    return FirstNearest(_matches, distance);
}

bool CandidateMatches::ShouldPlayAutomaticMove() const {
    if (!_hasList)
        return true;
    // The check for an empty list is needed because all_of is true for an empty range, and a tile
    // with no place would otherwise count as an automatic move. Nodes are compared by value, not
    // by pointer, and the end is ignored, so two places on the head and tail of one tile give
    // true.
    return !_matches.empty() && std::ranges::all_of(_matches, [&](const ZuvivaMatch& match) {
        return *match.MatchingNode == *_matches.front().MatchingNode;
    });
}

} // namespace zuviva
