/*
 * Suspends coroutines until a point in the frame, a due time or a condition, or until a token is
 * canceled. The awaiter and the scheduler share one ScheduledWait: await_suspend puts the
 * coroutine's handle there and registers with both the token and the scheduler. await_resume then
 * turns a stored error or a cancellation into an exception.
 */
#include "engine/async/Waits.h"

#include <utility>

namespace engine {

ScheduledAwaiter::ScheduledAwaiter(detail::WaitKind kind, CancellationToken token, Seconds due,
                                   std::function<bool()> condition)
    : _wait(std::make_shared<detail::ScheduledWait>()), _token(std::move(token)) {
    _wait->kind = kind;
    _wait->due = due;
    _wait->condition = std::move(condition);
}

ScheduledAwaiter::~ScheduledAwaiter() {
    // `_wait` is null once the awaiter was moved from. Clearing the handle keeps the token's
    // callback from resuming a destroyed coroutine.
    if (_wait)
        _wait->handle = nullptr;
}

bool ScheduledAwaiter::await_ready() {
    // Skips the suspension; await_resume then throws TaskCanceled.
    if (_token.IsCanceled())
        return true;
    using detail::WaitKind;
    switch (_wait->kind) {
    case WaitKind::Scaled:
        return _wait->due <= Time::FrameTime() + TimeTolerance;
    case WaitKind::Realtime:
        return _wait->due <= Time::Realtime() + TimeTolerance;
    case WaitKind::Condition:
        return _wait->condition();
    default:
        return false;
    }
}

void ScheduledAwaiter::await_suspend(std::coroutine_handle<> handle) {
    _wait->handle = handle;
    // Weak, so that the token's registration does not keep the wait alive.
    std::weak_ptr<detail::ScheduledWait> weak = _wait;
    _registration = _token.Register([weak] {
        auto wait = weak.lock();
        if (!wait)
            return;
        wait->canceled = true;
        // The handle is taken out before resuming, so the coroutine cannot be resumed from here
        // twice.
        if (auto waiting = std::exchange(wait->handle, nullptr))
            waiting.resume();
    });
    Scheduler::Add(_wait);
}

void ScheduledAwaiter::await_resume() {
    _registration.Reset();
    if (_wait->error)
        std::rethrow_exception(_wait->error);
    // The flag covers a cancellation during the suspension, the token one that await_ready let
    // through without suspending.
    if (_wait->canceled || _token.IsCanceled())
        throw TaskCanceled();
}

ScheduledAwaiter NextFrame(CancellationToken token) {
    return ScheduledAwaiter(detail::WaitKind::NextFrame, std::move(token));
}

ScheduledAwaiter FrameEnd(CancellationToken token) {
    return ScheduledAwaiter(detail::WaitKind::FrameEnd, std::move(token));
}

ScheduledAwaiter FixedStep(CancellationToken token) {
    return ScheduledAwaiter(detail::WaitKind::FixedStep, std::move(token));
}

ScheduledAwaiter Delay(Seconds duration, CancellationToken token) {
    // The due time is fixed here, not at the `co_await`: a Delay of 2 made at frame time 10 is due
    // at 12, however late it is awaited.
    return ScheduledAwaiter(detail::WaitKind::Scaled, std::move(token), Time::FrameTime() + duration);
}

ScheduledAwaiter DelayRealtime(Seconds duration, CancellationToken token) {
    return ScheduledAwaiter(detail::WaitKind::Realtime, std::move(token), Time::Realtime() + duration);
}

ScheduledAwaiter Until(std::function<bool()> condition, CancellationToken token) {
    return ScheduledAwaiter(detail::WaitKind::Condition, std::move(token), {}, std::move(condition));
}

ScheduledAwaiter While(std::function<bool()> condition, CancellationToken token) {
    return Until([condition = std::move(condition)] { return !condition(); }, std::move(token));
}

} // namespace engine
