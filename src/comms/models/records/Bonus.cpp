/*
 * Works out a timed bonus's next moment and a collectible's numeric sub-type.
 */
#include "comms/models/records/Bonus.h"

#include "engine/time/Time.h"

#include <charconv>

namespace zuviva {

void TimedBonus::SetInterval(int seconds) {
    _interval = seconds;
    nextBonusTime = engine::Time::Utc() + std::chrono::seconds(seconds);
}

// Reads leading digits; text without any leaves 0, as "12" gives 12.
int CollectibleBonus::SubType() const {
    int value = 0;
    std::from_chars(worldId.data(), worldId.data() + worldId.size(), value);
    return value;
}

} // namespace zuviva
