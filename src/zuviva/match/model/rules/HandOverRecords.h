#pragma once

#include "zuviva/match/model/board/ZuvivaNode.h"
#include "zuviva/match/model/rules/GameVariant.h"
#include "zuviva/match/model/rules/TurnTime.h"
#include "zuviva/match/model/tiles/TileSide.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuviva {

/// The start of a turn, as the server announces it.
struct StartTurnData {
    std::int64_t StartingPlayerId = 0;
    ZuvivaTurnType TurnType = ZuvivaTurnType::Put;

    /// Milliseconds since 1970 UTC.
    std::int64_t StartTimeStamp = 0;
    std::int64_t EndTimeStamp = 0;

    /// The active player's match time left, in seconds.
    int RemainingGlobalTime = 0;
};

/// A move that either player made, as the server relays it.
struct PlayTurnData {
    /// The board tile of the first move of a round.
    static constexpr std::string_view NO_MATCHING_TILE = "-1";

    std::int64_t PlayerId = 0;

    /// Where the tile was in the mover's hand.
    int HandIndex = 0;

    /// The unique index of the tile laid.
    std::string NewTileIndex;

    /// The unique index of the board tile that it was laid against.
    std::string MatchingTileIndex{NO_MATCHING_TILE};

    /// The end of the board tile that took it.
    TileSide MatchType = TileSide::NONE;

    /// What the move scored in All Fives; 0 otherwise.
    int MoveScore = 0;
};

/// A draw from the boneyard that the server has opened for a player.
struct OpenBoneyardCommandData {
    static constexpr std::string_view NO_TILE = "-1";

    /// The player who must draw.
    std::int64_t PlayerId = 0;

    /// One per slot, true while the slot still holds a face-down tile.
    std::vector<bool> BoneyardTiles;

    /// The tile that the drawer gets, whichever slot is picked.
    std::string GivenTileIndex{NO_TILE};

    /// The marks that the given tile carries, by their numbers; none for an unmarked tile.
    std::vector<int> GivenTileMarks;

    /// False only where a draw is resumed after a reconnection.
    bool Animate = true;
};

/// The state of a running match that a reconnection resumes.
struct ReconnectGameData {
    /// User ids are 64-bit everywhere, so this one is too.
    std::int64_t ActivePlayerId = 0;

    ZuvivaTurnType TurnType = ZuvivaTurnType::Put;
    zuviva::TurnTime TurnTime;

    /// One per slot, true while it holds a tile; none when no draw is open.
    std::optional<std::vector<bool>> BoneyardTiles;

    /// The tile chosen for the drawer; set only with `BoneyardTiles`.
    std::optional<std::string> GivenBoneyardTile;

    /// The marks of the tile chosen for the drawer.
    std::vector<int> GivenBoneyardTileMarks;
    int CurrentStarsMultiplier = 0;

    /// The root of the board as it is shown. It may be the live board's own root, which this keeps alive.
    ZuvivaNodePtr VisualTreeRoot;
};

} // namespace zuviva
