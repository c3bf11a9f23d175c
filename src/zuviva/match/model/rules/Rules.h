#pragma once

#include "zuviva/match/model/board/ZuvivaTree.h"
#include "zuviva/match/model/rules/GameVariant.h"

#include <string>

/// How a tile becomes part of the board and what that counts. The server is the judge; these drive what is shown.
namespace zuviva::Rules {

/// A first double is a spinner in All Fives and nowhere else, whatever the spinner settings say.
bool IsFirstTileSpinner(const ZuvivaTile& tile, ZuvivaGameVariant variant);

ZuvivaNodePtr MakeRootNode(const ZuvivaTile& tile, ZuvivaGameVariant variant);

/// The node for a later tile, turned to face the match but not yet attached.
ZuvivaNodePtr MakeNodeForMatch(const ZuvivaTile& tile, const ZuvivaMatch& match, const ZuvivaTree& board,
                               const SpinnersSettings& spinners);

/// The count of the open ends once the tile is laid. The match may have been found on another copy of the board.
int CalculateScore(const ZuvivaTile& tile, const ZuvivaMatch& match, const ZuvivaTree& board);

/// A joker with the half that touches the board decided.
ZuvivaTile GetFirstPipForSuperByMatch(const ZuvivaMatch& match, std::string jokerId);

/// A tile, and whether it has to lie turned.
struct TurnedTile {
    ZuvivaTile tile;
    bool isReversed = false;
};

/// A joker with both halves decided, lying so that `firstPip` stays on the end that faces its parent.
TurnedTile GetNewTileDetails(int firstPip, int newPip, TileSide matchType, std::string jokerId);

} // namespace zuviva::Rules
