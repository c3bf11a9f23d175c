#include "features/framework/host/support/FeatureTimer.h"

#include "common/time/DateUtils.h"
#include "common/timers/Timer.h"

#include <algorithm>
#include <limits>

namespace zuviva {

void FeatureTimer::StartTimer(std::int64_t endDate) {
    RemoveTimer();
    if (endDate < 1)
        return;
    const auto seconds = std::max<std::int64_t>(0, endDate - DateUtils::UnixTimestamp());
    if (seconds < 1)
        return;
    // The callbacks read the timer through the weak pointer: a callback may remove or replace it.
    // An end far off, such as the largest date, counts from the most seconds a countdown holds.
    auto timer =
        Timer::Create(1.0f, static_cast<int>(std::min<std::int64_t>(seconds, std::numeric_limits<int>::max())));
    std::weak_ptr<Timer> weak = timer;
    timer->onComplete += [this] {
        if (onPlanTimerEnd)
            onPlanTimerEnd();
    };
    timer->onRepeat += [this, weak] {
        if (auto live = weak.lock(); live && onPlanTimerUpdate)
            onPlanTimerUpdate(live->remainingCount());
    };
    _timer = timer;
    timer->Start();
    if (onPlanTimerUpdate)
        onPlanTimerUpdate(timer->remainingCount());
}

void FeatureTimer::RemoveTimer() {
    Timer::Dispose(_timer);
}

} // namespace zuviva
