/*
 * Holds the one shared clock and, once a frame, turns its reading into real and scaled deltas that
 * stand until the next frame. UTC and local time are read afresh at each call.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {
namespace {

std::shared_ptr<Clock>& CurrentClock() {
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}

} // namespace

void Time::SetClock(std::shared_ptr<Clock> clock) {
    CurrentClock() = clock ? std::move(clock) : std::make_shared<SystemClock>();
    // The new clock's reading becomes the baseline, so a swap from 5 s to a clock at 1000 s adds
    // no 995 s jump to the next delta.
    _realtime = CurrentClock()->Elapsed();
}

Clock& Time::GetClock() {
    return *CurrentClock();
}

std::int64_t Time::UtcMilliseconds() {
    return GetClock().UtcMilliseconds();
}

std::chrono::sys_time<std::chrono::milliseconds> Time::Utc() {
    return std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(UtcMilliseconds()));
}

std::chrono::local_time<std::chrono::milliseconds> Time::Local() {
    return std::chrono::local_time<std::chrono::milliseconds>(std::chrono::milliseconds(UtcMilliseconds()) +
                                                              GetClock().LocalOffset());
}

void Time::BeginFrame() {
    auto& clock = GetClock();
    clock.OnFrame();
    Seconds now = clock.Elapsed();
    // A replaced clock may stand behind the last reading; time never runs backwards within the app.
    _unscaledDeltaTime = std::max(Seconds(0), now - _realtime);
    // Keeps the higher reading: after 10 s, a reading of 8 s gives a zero delta, and time stands
    // still until the clock passes 10.
    _realtime = std::max(now, _realtime);
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _frameTime += _deltaTime;
    ++_frameCount;
}

void Time::Reset() {
    CurrentClock() = std::make_shared<SystemClock>();
    _realtime = CurrentClock()->Elapsed();
    _frameTime = _deltaTime = _unscaledDeltaTime = Seconds(0);
    _fixedStep = Seconds(0.02);
    _timeScale = 1.0;
    _frameCount = 0;
}

} // namespace engine
