/*
 * Turns a remaining span into label steps from elapsed times that the caller measures. Start gives
 * the first step and Advance each later one; the factories differ only in text function and
 * cut-off. A long first step sets a flag that makes the next Advance skip its subtraction.
 */
#include "common/time/Countdown.h"

#include "common/time/DateUtils.h"

namespace zuviva {

Countdown::Countdown(TimeSpan remaining, std::string prefix, TextFunction text, std::optional<TimeSpan> longWaitAbove)
    : _remaining(remaining), _prefix(std::move(prefix)), _text(std::move(text)), _longWaitAbove(longWaitAbove) {}

Countdown Countdown::Plain(TimeSpan remaining, std::string prefix) {
    return Countdown(remaining, std::move(prefix), DateUtils::TimespanToDate);
}

Countdown Countdown::FortyEightHours(TimeSpan remaining, std::string prefix) {
    return Countdown(remaining, std::move(prefix), DateUtils::TimespanTo48HoursDate, std::chrono::hours{48});
}

Countdown Countdown::DaysFormat(TimeSpan remaining, int32_t days, std::string prefix) {
    return Countdown(
        remaining, std::move(prefix), [days](TimeSpan ts) { return DateUtils::TimespanToDays(ts, days); },
        std::chrono::days{days});
}

Countdown::Step Countdown::Start() {
    if (_longWaitAbove && _remaining > *_longWaitAbove) {
        // With 75 hours left and a cut-off of 48, this shows "3 Days" and waits 27 hours.
        Step step{.text = _prefix + _text(_remaining), .wait = _remaining - *_longWaitAbove};
        _remaining = *_longWaitAbove;
        _afterLongWait = true;
        return step;
    }
    return Tick();
}

Countdown::Step Countdown::Advance(TimeSpan elapsed) {
    // The long wait already took its time off; what it really lasted is not taken off again.
    if (!_afterLongWait)
        _remaining = _remaining - elapsed;
    _afterLongWait = false;
    return Tick();
}

Countdown::Step Countdown::Tick() {
    // Exactly zero still gets a text; only a negative span ends the countdown.
    if (_remaining < TimeSpan{})
        return {.text = {}, .wait = {}, .done = true};
    return {.text = _prefix + _text(_remaining), .wait = std::chrono::seconds{1}};
}

} // namespace zuviva
