#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Scheduler.h"
#include "engine/time/Time.h"

#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

/// A wait that the scheduler ends at its point in the frame, or the token ends early with `TaskCanceled`.
class ScheduledAwaiter {
public:
    ScheduledAwaiter(detail::WaitKind kind, CancellationToken token, Seconds due = {},
                     std::function<bool()> condition = {});
    ScheduledAwaiter(ScheduledAwaiter&& other) noexcept = default;
    ScheduledAwaiter& operator=(ScheduledAwaiter&&) = delete;
    ~ScheduledAwaiter();

    bool await_ready();
    void await_suspend(std::coroutine_handle<> handle);
    void await_resume();

private:
    std::shared_ptr<detail::ScheduledWait> _wait;
    CancellationToken _token;
    CancellationRegistration _registration;
};

/// Resumes at the start of the next frame.
ScheduledAwaiter NextFrame(CancellationToken token = {});
/// Resumes at this frame's end, after every phase and before destroyed objects go.
ScheduledAwaiter FrameEnd(CancellationToken token = {});
/// Resumes at the next fixed step.
ScheduledAwaiter FixedStep(CancellationToken token = {});
/// Waits on frame time, so the time scale stretches it. A duration of zero or less does not wait.
ScheduledAwaiter Delay(Seconds duration, CancellationToken token = {});
/// Waits on real time, whatever the time scale.
ScheduledAwaiter DelayRealtime(Seconds duration, CancellationToken token = {});
/// Resumes at the first frame start at which `condition` holds; at once if it holds already.
ScheduledAwaiter Until(std::function<bool()> condition, CancellationToken token = {});
/// Resumes at the first frame start at which `condition` no longer holds.
ScheduledAwaiter While(std::function<bool()> condition, CancellationToken token = {});

} // namespace engine
