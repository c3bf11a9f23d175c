/*
 * Works out how long the next boost offer counts down from the time its zone expires, and logs an
 * error whenever it cannot use that time.
 */
#include "progression/boost/CoinsBoostModel.h"

#include "engine/log/Log.h"
#include "ims/model/IMSInteractionZone.h"

namespace zuviva {

void CoinsBoostModel::SetTimerByiZone(const IMSInteractionZone* zone, std::int32_t now) {
    if (!zone) {
        engine::LogError("[CoinsBoostModel.SetTimerByiZone] [iZone (END_GAME_COINS_BOOST) is null]");
        return;
    }
    if (!zone->viewLimit) {
        engine::LogError("[{0}.{1}] [Timer (iZone.ViewLimit) is null] [Using default timer of {2} seconds]",
                         "CoinsBoostModel", "SetTimerByiZone", DefaultTimer);
        Timer = DefaultTimer;
        return;
    }
    const auto left = static_cast<std::int32_t>(zone->viewLimit->expires) - now;
    // With `now` at 1000, an expiry at 1030 gives 30 seconds; one at 1003 leaves 3, under the
    // default of 5, so the offer gets 5.
    if (left >= DefaultTimer) {
        Timer = left;
        return;
    }
    engine::LogError("[{0}.{1}] [Timer from IMS is < default timer. Using default timer of {2} seconds",
                     "CoinsBoostModel", "SetTimerByiZone", DefaultTimer);
    Timer = DefaultTimer;
}

} // namespace zuviva
