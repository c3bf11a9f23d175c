/*
 * Works out the correction that is added to local time to bring it to the server's.
 */
#include "zuviva/match/controller/MatchClock.h"

#include <cmath>

namespace zuviva {

void MatchClock::Sync(TimePoint serverNow, TimePoint localNow) {
    const auto difference = localNow - serverNow;
    // With local time 12:00:10 and server time 12:00:00 the difference is +10 s and the correction
    // -10 s, so Now gives 12:00:00. A difference of exactly 5 s still clears it.
    if (std::abs(std::chrono::duration<double>(difference).count()) > TIME_DIFFERENCE_CAUSED_BY_LATENCY_IN_SECONDS)
        _clientServerTimeDelta = -difference;
    else
        _clientServerTimeDelta = std::chrono::milliseconds{0};
}

} // namespace zuviva
