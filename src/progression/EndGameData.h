#pragma once

#include "progression/stars/StarsModel.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace zuviva {

/// How a match ended.
enum class GameEndType { Normal = 0, TargetReachedOutBeforeEndRound = 1, GlobalTimerReachedOut = 2, Forfeit = 3 };

/// The server's verdict on a match, from the side of the main player.
struct EndGameData {
    struct PlayerData {
        std::int64_t PlayerId = 0;
        int NumOfWinningTimes = 0;
        int TotalPoints = 0;
        int XpDelta = 0;
        int XpTotal = 0;
        /// Balances are 64-bit: a rich player's match result must still read.
        std::int64_t BalanceDelta = 0;
        std::int64_t BalanceTotal = 0;
        int Level = 0;
        /// Progress within the level, as a percentage.
        int XpProgressRatio = 0;
        bool HasLeveledUp = false;
    };

    std::int64_t WinningPlayerId = 0;
    int TargetScore = 0;
    std::vector<PlayerData> PlayersData;
    GameEndType Type = GameEndType::Normal;
    /// None at a table without stars.
    std::optional<zuviva::StarsBarData> StarsBarData;

    std::int64_t MainPlayerId = 0;

    bool HasMainPlayerWon() const { return WinningPlayerId == MainPlayerId; }
    /// These throw std::runtime_error unless exactly one entry is the main player's and one is not.
    const PlayerData& MainPlayerData() const;
    const PlayerData& OpponentData() const;
    bool HasMainPlayerLeveledUp() const { return MainPlayerData().HasLeveledUp; }
};

} // namespace zuviva
