#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace zuviva {

class Timer;

/// A countdown in whole seconds to an end date, on the real-time timer loop: it ignores the time scale and catches
/// up after a stall. It ends with its owner.
class FeatureTimer {
public:
    FeatureTimer() = default;
    FeatureTimer(const FeatureTimer&) = delete;
    FeatureTimer& operator=(const FeatureTimer&) = delete;
    ~FeatureTimer() { RemoveTimer(); }

    /// Replaces any running countdown, without its end. For an end (unix seconds) that is unset, past or now,
    /// nothing more happens; otherwise `onPlanTimerUpdate` gets the seconds left at once and after each second, down
    /// to 1, and then `onPlanTimerEnd` is called.
    void StartTimer(std::int64_t endDate);
    /// Stops the countdown; nothing is called.
    void RemoveTimer();
    const std::shared_ptr<Timer>& timer() const { return _timer; }

    std::function<void(int)> onPlanTimerUpdate;
    std::function<void()> onPlanTimerEnd;

private:
    std::shared_ptr<Timer> _timer;
};

} // namespace zuviva
