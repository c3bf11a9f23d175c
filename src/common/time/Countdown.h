#pragma once

#include "common/time/TimeSpan.h"

#include <functional>
#include <optional>
#include <string>

namespace zuviva {

/// The steps of a live countdown label, free of any clock. The routine that shows it writes each step's text, waits
/// the step's real time, and passes the real time that really went by; a stopped routine just stops asking.
class Countdown {
public:
    using TextFunction = std::function<std::string(TimeSpan)>;

    struct Step {
        std::string text;
        TimeSpan wait;
        bool done = false; // the span has run out: call the completion and write nothing
    };

    /// Above `longWaitAbove` the label shows one text for the whole surplus, then counts down from exactly that.
    Countdown(TimeSpan remaining, std::string prefix, TextFunction text, std::optional<TimeSpan> longWaitAbove = {});

    /// A second-by-second countdown with DateUtils::TimespanToDate.
    static Countdown Plain(TimeSpan remaining, std::string prefix);
    /// Shows "3 Days" until two days are left, then counts the hours down with DateUtils::TimespanTo48HoursDate.
    static Countdown FortyEightHours(TimeSpan remaining, std::string prefix);
    /// As FortyEightHours with a cut-off of `days` and DateUtils::TimespanToDays.
    static Countdown DaysFormat(TimeSpan remaining, int32_t days, std::string prefix);

    Step Start();
    Step Advance(TimeSpan elapsed);
    [[nodiscard]] TimeSpan remaining() const { return _remaining; }

private:
    Step Tick();

    TimeSpan _remaining;
    std::string _prefix;
    TextFunction _text;
    std::optional<TimeSpan> _longWaitAbove;
    bool _afterLongWait = false;
};

} // namespace zuviva
