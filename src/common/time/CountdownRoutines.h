#pragma once

#include "common/time/TimeSpan.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"

#include <cstdint>
#include <functional>
#include <string>

namespace zuviva::DateUtils {

/// Writes a label's text; the view that runs a countdown hands in its own.
using TextSetter = std::function<void(const std::string&)>;

/// Counts `ts` down in the label once a second of real time with TimespanToDate, and calls `timerDone` once it has
/// passed zero. Cancelling `token`, as a view does when it stops, ends it without the call.
engine::Task<> RunTimer(TimeSpan ts, TextSetter label, std::string prefix, std::function<void()> timerDone,
                        engine::CancellationToken token = {});
/// As RunTimer with TimespanTo48HoursDate, showing the days above 48 hours for their whole length in one wait.
engine::Task<> RunTimer48Format(TimeSpan ts, TextSetter label, std::string prefix, std::function<void()> timerDone,
                                engine::CancellationToken token = {});
/// As RunTimer48Format with a cut-off of `days` and TimespanToDays.
engine::Task<> RunTimerDaysFormat(TimeSpan ts, int32_t days, TextSetter label, std::string prefix,
                                  std::function<void()> onTimerEnded, engine::CancellationToken token = {});
/// Waits the span in real time, then calls the action when there is one.
engine::Task<> DelayAction(TimeSpan timeSpan, std::function<void()> action, engine::CancellationToken token = {});

} // namespace zuviva::DateUtils
