#pragma once

#include <chrono>
#include <cstdint>

namespace zuviva {

/// A duration in 100-nanosecond ticks, with the day, hour, minute and second components that countdown texts show.
/// Components are cut toward zero, so a negative span has negative components.
class TimeSpan {
public:
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(Ticks ticks) : _ticks(ticks) {}
    template <typename Rep, typename Period>
    constexpr TimeSpan(std::chrono::duration<Rep, Period> duration) // NOLINT: a duration is a span
        : _ticks(std::chrono::duration_cast<Ticks>(duration)) {}
    /// Seconds given as a number are rounded to the nearest millisecond.
    static TimeSpan FromSeconds(double seconds);

    [[nodiscard]] constexpr Ticks ticks() const { return _ticks; }
    [[nodiscard]] constexpr int64_t Days() const { return _ticks.count() / TicksPerDay; }
    [[nodiscard]] constexpr int64_t Hours() const { return _ticks.count() / TicksPerHour % 24; }
    [[nodiscard]] constexpr int64_t Minutes() const { return _ticks.count() / TicksPerMinute % 60; }
    [[nodiscard]] constexpr int64_t Seconds() const { return _ticks.count() / TicksPerSecond % 60; }
    [[nodiscard]] constexpr double TotalDays() const { return static_cast<double>(_ticks.count()) / TicksPerDay; }
    [[nodiscard]] constexpr double TotalHours() const { return static_cast<double>(_ticks.count()) / TicksPerHour; }
    [[nodiscard]] constexpr double TotalMinutes() const { return static_cast<double>(_ticks.count()) / TicksPerMinute; }
    [[nodiscard]] constexpr double TotalSeconds() const { return static_cast<double>(_ticks.count()) / TicksPerSecond; }

    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(_ticks + other._ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(_ticks - other._ticks); }

private:
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    Ticks _ticks{0};
};

} // namespace zuviva
