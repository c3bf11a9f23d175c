/*
 * Drives a Countdown in real time: Run writes a step's text, sleeps for its wait and feeds the
 * measured time back until a step is done. The three timer functions only choose the Countdown
 * factory and share that loop.
 */
#include "common/time/CountdownRoutines.h"

#include "common/time/Countdown.h"
#include "engine/async/Waits.h"
#include "engine/time/Time.h"

namespace zuviva::DateUtils {
namespace {

engine::Seconds ToSeconds(TimeSpan span) {
    return engine::Seconds(span.TotalSeconds());
}

// The parameters are taken by value so that the coroutine frame owns them across each suspension.
engine::Task<> Run(Countdown countdown, TextSetter label, std::function<void()> done, engine::CancellationToken token) {
    for (Countdown::Step step = countdown.Start(); !step.done;) {
        label(step.text);
        const engine::Seconds start = engine::Time::Realtime();
        co_await engine::DelayRealtime(ToSeconds(step.wait), token);
        // Measuring the wait keeps late wake-ups from adding up: a one-second wait that lasted 1.2
        // seconds takes 1.2 off.
        step = countdown.Advance(TimeSpan(engine::Time::Realtime() - start));
    }
    // The callback is optional, and invoking an empty std::function would throw.
    if (done)
        done();
}

} // namespace

engine::Task<> RunTimer(TimeSpan ts, TextSetter label, std::string prefix, std::function<void()> timerDone,
                        engine::CancellationToken token) {
    return Run(Countdown::Plain(ts, std::move(prefix)), std::move(label), std::move(timerDone), std::move(token));
}

engine::Task<> RunTimer48Format(TimeSpan ts, TextSetter label, std::string prefix, std::function<void()> timerDone,
                                engine::CancellationToken token) {
    return Run(Countdown::FortyEightHours(ts, std::move(prefix)), std::move(label), std::move(timerDone),
               std::move(token));
}

engine::Task<> RunTimerDaysFormat(TimeSpan ts, int32_t days, TextSetter label, std::string prefix,
                                  std::function<void()> onTimerEnded, engine::CancellationToken token) {
    return Run(Countdown::DaysFormat(ts, days, std::move(prefix)), std::move(label), std::move(onTimerEnded),
               std::move(token));
}

engine::Task<> DelayAction(TimeSpan timeSpan, std::function<void()> action, engine::CancellationToken token) {
    co_await engine::DelayRealtime(ToSeconds(timeSpan), std::move(token));
    if (action)
        action();
}

} // namespace zuviva::DateUtils
