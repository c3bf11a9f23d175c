/*
 * Turns a level-up message into a plain value, reading each field at its own index. The level
 * before is not read from the message but supplied by the caller.
 */
#include "progression/levels/LevelUpData.h"

#include "comms/codec/MessageReadExtensions.h"
#include "progression/ProgressionCommands.h"

namespace zuviva {

LevelUpData LevelUpData::Read(const MMessage& message, int previousLevel) {
    namespace R = MessageReadExtensions;
    LevelUpData data;
    using Command = LevelUpdateCommand;
    // The id and the balance are read as 64-bit values, matching their fields; the rest are plain
    // ints.
    data.PlayerId = R::GetLong(message, Command::IDX_PLAYER_ID);
    data.NewLevel = R::GetInt(message, Command::IDX_NEW_LEVEL);
    data.PreviousLevel = previousLevel;
    data.XpPercentage = R::GetInt(message, Command::IDX_XP_PERCENTAGE);
    data.BonusCoins = R::GetInt(message, Command::IDX_BONUS_COINS);
    data.UpdatedBalance = R::GetLong(message, Command::IDX_UPDATED_BALANCE);
    data.HourlyBonusUpTo = R::GetInt(message, Command::IDX_HOURLY_BONUS_UP_TO);
    data.MegaBonusUpTo = R::GetInt(message, Command::IDX_MEGA_BONUS_UP_TO);
    return data;
}

} // namespace zuviva
