/*
 * Holds the clock function in an atomic pointer; each read loads it once, so null check and call
 * agree.
 */
#include "common/time/Clock.h"

#include <atomic>

namespace zuviva {
namespace {

std::atomic<WallClock> installedClock{nullptr};

} // namespace

void SetWallClock(WallClock clock) {
    installedClock.store(clock);
}

std::chrono::system_clock::time_point WallClockNow() {
    const WallClock clock = installedClock.load();
    return clock != nullptr ? clock() : std::chrono::system_clock::now();
}

} // namespace zuviva
