#pragma once

#include <chrono>

namespace zuviva {

/// The match's "now": the device's UTC time corrected towards the server's, so that turn timers stay right on a
/// device whose clock is off.
class MatchClock {
public:
    using TimePoint = std::chrono::sys_time<std::chrono::milliseconds>;

    /// Differences up to this are put down to latency.
    static constexpr double TIME_DIFFERENCE_CAUSED_BY_LATENCY_IN_SECONDS = 5.0;

    /// A difference within the latency allowance clears the correction: a device clock that has been put right
    /// must not carry an earlier match's error.
    void Sync(TimePoint serverNow, TimePoint localNow);

    TimePoint Now(TimePoint localNow) const { return localNow + _clientServerTimeDelta; }
    std::chrono::milliseconds Delta() const { return _clientServerTimeDelta; }

private:
    std::chrono::milliseconds _clientServerTimeDelta{0};
};

} // namespace zuviva
