/*
 * Turns tiles into board nodes and counts the open ends that a move would leave, without attaching
 * anything. A score is the board's present sum, less what the covered end stops counting, plus the
 * new tile's outer end, so it has to be worked out while the board still lacks the tile.
 */
#include "zuviva/match/model/rules/Rules.h"

#include <stdexcept>
#include <utility>

#include <fmt/format.h>

namespace zuviva::Rules {

namespace {

/// What stops counting when a tile covers this end.
int DecreaseParentPipFromScore(const ZuvivaNode& parent, TileSide side) {
    if (!parent.Tile().IsDouble())
        return parent.GetPip(side);

    const int links = parent.GetNumOfChildren() + (parent.IsRoot() ? 0 : 1);
    // A double without neighbours keeps counting on its free side: 5|5 alone, covered by 5|3,
    // gives 10 - 0 + 3 = 13. With one neighbour, covering a 4|4 takes off both halves, 8.
    const bool staysAnEnd = links == 0;
    // A spinner with two neighbours has already left the count, so a third or fourth tile takes
    // nothing off.
    const bool stoppedCountingEarlier = parent.IsSpinner() && links >= 2;
    return staysAnEnd || stoppedCountingEarlier ? 0 : parent.Tile().PipsSum();
}

int AddNewTileEdgeScore(const ZuvivaTile& tile, int coveredPip) {
    if (tile.IsDouble())
        return tile.PipsSum();
    return tile.Head() == coveredPip ? tile.Tail() : tile.Head();
}

} // namespace

bool IsFirstTileSpinner(const ZuvivaTile& tile, ZuvivaGameVariant variant) {
    // An undecided joker is 7|7 and would pass as a double, hence the wildcard test.
    return variant == ZuvivaGameVariant::AllFives && tile.IsDouble() && !tile.HasPip(WILDCARD_PIP);
}

ZuvivaNodePtr MakeRootNode(const ZuvivaTile& tile, ZuvivaGameVariant variant) {
    if (IsFirstTileSpinner(tile, variant))
        return std::make_shared<SpinnerRootZuvivaNode>(tile);
    return std::make_shared<RootZuvivaNode>(tile);
}

ZuvivaNodePtr MakeNodeForMatch(const ZuvivaTile& tile, const ZuvivaMatch& match, const ZuvivaTree& board,
                               const SpinnersSettings& spinners) {
    if (tile.IsDouble() && spinners.HasSpinners && board.SpinnerCount() < spinners.MaximumAllowed)
        return std::make_shared<SpinnerZuvivaNode>(tile, false);

    const int outerPip = match.Type == TileSide::HEAD ? tile.Head() : tile.Tail();
    // On a HEAD end the tile's head points outwards. If that end shows 3, a 2|3 lies as it is,
    // while a 3|5 has to turn so that its 3 touches.
    const bool isReversed = !tile.IsDouble() && outerPip == match.MatchingNode->GetPip(match.Type);
    return std::make_shared<RegularZuvivaNode>(tile, isReversed);
}

int CalculateScore(const ZuvivaTile& tile, const ZuvivaMatch& match, const ZuvivaTree& board) {
    const ZuvivaTile& parentTile = match.MatchingNode->Tile();
    const ZuvivaNodePtr parent = board.FindNode(parentTile.UniqueIndex());
    if (!parent)
        throw std::invalid_argument(fmt::format("{} is not on the board", parentTile.ToString()));

    return board.GetTotalEdgesSum() - DecreaseParentPipFromScore(*parent, match.Type) +
           AddNewTileEdgeScore(tile, parent->GetPip(match.Type));
}

ZuvivaTile GetFirstPipForSuperByMatch(const ZuvivaMatch& match, std::string jokerId) {
    const int pip = match.MatchingNode->GetPip(match.Type);
    if (match.Type == TileSide::TAIL)
        return {pip, WILDCARD_PIP, std::move(jokerId)};
    return {WILDCARD_PIP, pip, std::move(jokerId)};
}

TurnedTile GetNewTileDetails(int firstPip, int newPip, TileSide matchType, std::string jokerId) {
    const auto [head, tail] = matchType == TileSide::TAIL ? std::pair(newPip, firstPip) : std::pair(firstPip, newPip);
    // The table holds each tile with its lower pip first, so 2|5 is found and 5|2 is not. The
    // second order is swapped, because the tile's constructor throws for it.
    if (ZuvivaIndices::PipsToIndex().contains({head, tail}))
        return {.tile = {head, tail, std::move(jokerId)}, .isReversed = false};
    return {.tile = {tail, head, std::move(jokerId)}, .isReversed = true};
}

} // namespace zuviva::Rules
