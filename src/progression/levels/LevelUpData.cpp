#include "progression/levels/LevelUpData.h"

#include "comms/codec/MessageReadExtensions.h"

namespace zuviva {

LevelUpData LevelUpData::Read(const MMessage& message, int previousLevel) {
    namespace R = MessageReadExtensions;
    LevelUpData data;
    data.PlayerId = R::GetLong(message, 0);
    data.NewLevel = R::GetInt(message, 1);
    data.PreviousLevel = previousLevel;
    data.XpPrecantage = R::GetInt(message, 2);
    data.BonusCoins = R::GetInt(message, 3);
    data.UpdatedBalance = R::GetLong(message, 4);
    data.HourlyBonusUpTo = R::GetInt(message, 5);
    data.MegaBonusUpTo = R::GetInt(message, 6);
    return data;
}

} // namespace zuviva
