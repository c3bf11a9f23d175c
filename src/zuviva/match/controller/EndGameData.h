#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace zuviva {

struct StarsBarData;

/// How a match ended.
enum class GameEndType { Normal = 0, TargetReachedOutBeforeEndRound = 1, GlobalTimerReachedOut = 2, Forfeit = 3 };

/// The server's verdict on a match, as the end-game presentation reads it.
struct EndGameData {
    struct PlayerData {
        std::int64_t PlayerId = 0;
        int NumOfWinningTimes = 0;
        int TotalPoints = 0;
        int XpDelta = 0;
        int XpTotal = 0;
        std::int64_t BalanceDelta = 0;
        /// Balances pass 2^31 coins, so they are read and carried as 64-bit.
        std::int64_t BalanceTotal = 0;
        int Level = 0;
        int XpProgressRatio = 0;
        bool HasLeveledUp = false;
        bool ReceivedPacks = false;
    };

    std::int64_t WinningPlayerId = 0;
    int TargetScore = 0;
    GameEndType Type = GameEndType::Normal;
    std::vector<PlayerData> PlayersData;
    std::shared_ptr<zuviva::StarsBarData> StarsBarData;
    bool HasMainPlayerWon = false;
};

/// The user as the end-game presentation starts from, before the match's results are applied.
struct PlayerViewData {
    std::int64_t Balance = 0;
    int Level = 0;
    int XpProgressRatio = 0;
};

} // namespace zuviva
