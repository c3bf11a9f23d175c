#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

using Seconds = std::chrono::duration<double>;

/// How far apart two readings may be and still count as the same moment: sums of frame steps are inexact.
inline constexpr Seconds TimeTolerance{1e-6};

/// The one source of time readings, replaceable so that tests and journeys run on simulated time.
class Clock {
public:
    virtual ~Clock() = default;

    /// Monotonic real time since the clock began.
    virtual Seconds Elapsed() const = 0;
    virtual std::int64_t UtcMilliseconds() const = 0;
    /// Local time minus UTC, now.
    virtual std::chrono::minutes LocalOffset() const = 0;
    /// The frame loop calls this first in every frame; a simulated clock moves on by its step here.
    virtual void OnFrame() {}
};

/// The machine's clocks.
class SystemClock final : public Clock {
public:
    SystemClock();
    Seconds Elapsed() const override;
    std::int64_t UtcMilliseconds() const override;
    std::chrono::minutes LocalOffset() const override;

private:
    std::chrono::steady_clock::time_point _start;
};

/// Time that moves only by a fixed step per frame or when told, so that minutes of play take seconds and replay
/// exactly. It never starts at zero, since zero means "unset" in places.
class SimulatedClock final : public Clock {
public:
    static constexpr Seconds DefaultStart{1000.0};
    /// 2026-01-01T00:00:00Z.
    static constexpr std::int64_t DefaultUtcStart = 1'767'225'600'000;

    explicit SimulatedClock(Seconds step = Seconds(1.0 / 60.0), Seconds start = DefaultStart,
                            std::int64_t utcStartMilliseconds = DefaultUtcStart);

    Seconds Elapsed() const override { return _now; }
    std::int64_t UtcMilliseconds() const override;
    std::chrono::minutes LocalOffset() const override { return _localOffset; }
    void OnFrame() override { _now += _step; }

    void Advance(Seconds duration) { _now += duration; }
    Seconds Step() const { return _step; }
    void SetStep(Seconds step) { _step = step; }
    void SetLocalOffset(std::chrono::minutes offset) { _localOffset = offset; }

private:
    Seconds _step;
    Seconds _start;
    Seconds _now;
    std::int64_t _utcStart;
    std::chrono::minutes _localOffset{0};
};

} // namespace engine
