#pragma once

#include <cstdint>

namespace zuviva {

class MMessage;

/// One level-up as the server reports it ("LB").
struct LevelUpData {
    std::int64_t PlayerId = 0;
    int NewLevel = 0;
    /// The main player's level when the message arrived.
    int PreviousLevel = 0;
    /// Progress within the new level, 0 to 100.
    int XpPercentage = 0;
    int BonusCoins = 0;
    /// The balance after the level-up; it replaces the balance, and is 64-bit like the balance.
    std::int64_t UpdatedBalance = 0;
    int HourlyBonusUpTo = 0;
    int MegaBonusUpTo = 0;

    /// Throws the codec's `MessageReadError` on a malformed message.
    static LevelUpData Read(const MMessage& message, int previousLevel);
};

/// What an experience bar shows.
struct LevelViewData {
    int Level = 0;
    /// 0 to 100.
    int Progress = 0;
};

/// The main player's balance, level and level progress from before a result or a level-up is applied, so that the
/// screens can count up from there.
struct PlayerViewData {
    std::int64_t Balance = 0;
    int Level = 0;
    int XpProgressRatio = 0;
};

} // namespace zuviva
