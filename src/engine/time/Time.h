#pragma once

#include "engine/time/Clock.h"

#include <chrono>
#include <cstdint>
#include <memory>

namespace engine {

/// The engine's readings of time for the current frame. Only the engine reads a clock; everyone else asks here.
///
/// Frame time is scaled by the time scale; real time is not, so real-time waits and timers ignore the scale.
class Time {
public:
    /// Replaces the clock; frame time carries on from where it was.
    static void SetClock(std::shared_ptr<Clock> clock);
    static Clock& GetClock();

    /// Real time since start, read at the start of the frame.
    static Seconds Realtime() { return _realtime; }
    /// Scaled time accumulated over the frames.
    static Seconds FrameTime() { return _frameTime; }
    static Seconds DeltaTime() { return _deltaTime; }
    static Seconds UnscaledDeltaTime() { return _unscaledDeltaTime; }
    static std::uint64_t FrameCount() { return _frameCount; }

    static double TimeScale() { return _timeScale; }
    static void SetTimeScale(double scale) { _timeScale = scale < 0 ? 0 : scale; }

    /// The step of the fixed-step waits, in scaled time.
    static Seconds FixedStep() { return _fixedStep; }
    static void SetFixedStep(Seconds step) { _fixedStep = step; }

    static std::int64_t UtcMilliseconds();
    static std::int64_t UtcSeconds() { return UtcMilliseconds() / 1000; }
    static std::chrono::sys_time<std::chrono::milliseconds> Utc();
    static std::chrono::local_time<std::chrono::milliseconds> Local();

    /// Moves the frame on: reads the clock and works out the deltas. Only the frame loop calls it.
    static void BeginFrame();
    /// Back to a fresh start on the system clock, for tests.
    static void Reset();

private:
    static inline Seconds _realtime{};
    static inline Seconds _frameTime{};
    static inline Seconds _deltaTime{};
    static inline Seconds _unscaledDeltaTime{};
    static inline Seconds _fixedStep{0.02};
    static inline double _timeScale = 1.0;
    static inline std::uint64_t _frameCount = 0;
};

} // namespace engine
