/*
 * Reads the machine's steady, wall and local-zone clocks, and derives a simulated clock's UTC from
 * how far its steps have moved it.
 */
#include "engine/time/Clock.h"

#include <cmath>
#include <ctime>

namespace engine {

SystemClock::SystemClock() : _start(std::chrono::steady_clock::now()) {}

Seconds SystemClock::Elapsed() const {
    return std::chrono::steady_clock::now() - _start;
}

std::int64_t SystemClock::UtcMilliseconds() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::chrono::minutes SystemClock::LocalOffset() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC, daylight saving included: 19800 gives 330 minutes.
    return std::chrono::duration_cast<std::chrono::minutes>(std::chrono::seconds(local.tm_gmtoff));
}

SimulatedClock::SimulatedClock(Seconds step, Seconds start, std::int64_t utcStartMilliseconds)
    : _step(step), _start(start), _now(start), _utcStart(utcStartMilliseconds) {}

std::int64_t SimulatedClock::UtcMilliseconds() const {
    // Rounded because summed steps are inexact: 999.9999 ms must give 1000, where a plain cast
    // gives 999.
    return _utcStart + static_cast<std::int64_t>(std::llround((_now - _start).count() * 1000.0));
}

} // namespace engine
