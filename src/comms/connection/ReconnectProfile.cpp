/*
 * Works out the wait before a reconnect attempt: the attempt's share of the maximum is looked up
 * on a piecewise linear curve, and the resulting weight blends between a low and a high delay.
 * GetDelay runs without calling Validate, so CurveAt copes with an empty curve itself. The
 * simulation adds up the same GetDelay values.
 */
#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "comms/connection/ConnectionParams.h"

namespace zuviva {

double ReconnectProfile::CurveAt(double time) const {
    if (reconnectCurve.empty())
        return 0;
    if (time <= reconnectCurve.front().time)
        return reconnectCurve.front().value;
    for (std::size_t i = 1; i < reconnectCurve.size(); ++i) {
        const auto& [t1, v1] = reconnectCurve[i];
        const auto& [t0, v0] = reconnectCurve[i - 1];
        if (time <= t1)
            return t1 > t0 ? v0 + (v1 - v0) * (time - t0) / (t1 - t0) : v1;
    }
    return reconnectCurve.back().value;
}

engine::Seconds ReconnectProfile::GetDelay(int attempt) const {
    // With the default settings, attempt 10 of 20 has share 0.5 and weight 0.5, so it waits 0.5 +
    // 9.5 * 0.5 = 5.25 seconds.
    const double share = maxReconnectAttempts > 0 ? static_cast<double>(attempt) / maxReconnectAttempts : 1.0;
    // Curve keys may have values outside 0 to 1; the clamp keeps the delay between the limits.
    const double weight = std::clamp(CurveAt(share), 0.0, 1.0);
    const double low = attempt == 0 ? 0 : reconnectMinDelaySeconds;
    return engine::Seconds{low + (reconnectMaxDelaySeconds - low) * weight};
}

Result<> ReconnectProfile::Validate() const {
    if (reconnectMinDelaySeconds > reconnectMaxDelaySeconds)
        return std::make_exception_ptr(std::invalid_argument("reconnectMaxDelaySeconds <= reconnectMinDelaySeconds"));
    if (reconnectCurve.size() < 2)
        return std::make_exception_ptr(
            std::invalid_argument("reconnectCurve == null || reconnectCurve.keys.Length < 2"));
    return Result<>::Success();
}

std::string ReconnectProfile::SimulateReconnectSeq() const {
    std::string lines;
    double total = 0;
    for (int attempt = 0; attempt < maxReconnectAttempts; ++attempt) {
        const double delay = GetDelay(attempt).count();
        total += delay;
        lines += fmt::format("#{} after delay:{} at time:{}\n", attempt + 1, delay, total);
    }
    return lines;
}

std::string ReconnectProfile::ToString() const {
    return fmt::format("maxAttempts:{} minDelay:{} maxDelay:{}", maxReconnectAttempts, reconnectMinDelaySeconds,
                       reconnectMaxDelaySeconds);
}

} // namespace zuviva
