/*
 * Runs repeating and one-shot timers as coroutines, and delays single actions by frames or
 * seconds. Start launches Tick, which waits, checks that the timer still runs and calls onTick,
 * until Stop clears the flag. Both Delay forms are timers whose first tick disposes them. The
 * InvokingUtils functions use no timer object: they wait on a token from the host or the ticker.
 */
#include "dormant/common/timers/BackgroundTimer.h"

#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Waits.h"
#include "engine/time/Time.h"

#include <stdexcept>

namespace zuviva {

void BackgroundTimer::Start() {
    // Stop comes first so that the previous routine is ended before a new one starts; on a running
    // timer this also calls onStop. It zeroes _startTime, so the new time has to be taken after
    // it.
    Stop();
    _startTime = engine::Time::Realtime().count();
    _isRunning = true;
    auto self = shared_from_this();
    _update_coroutine =
        Mono::StartCoroutine([self](engine::CancellationToken token) { return Tick(self, std::move(token)); });
}

engine::Task<> BackgroundTimer::Tick(std::shared_ptr<BackgroundTimer> self, engine::CancellationToken token) {
    while (self->_isRunning) {
        co_await engine::DelayRealtime(engine::Seconds(self->_interval), token);
        // A handler may dispose the timer, which drops the handler while it runs.
        if (auto tick = self->onTick; self->_isRunning && tick)
            tick(static_cast<float>(engine::Time::Realtime().count() - self->_startTime));
    }
}

// _isRunning is cleared before onStop is called, so a handler that calls Stop again does not
// trigger itself. The handler is copied because it may dispose the timer, which clears onStop.
void BackgroundTimer::Stop() {
    const bool wasRunning = _isRunning;
    _isRunning = false;
    if (auto handle = std::exchange(_update_coroutine, {}))
        Mono::StopCoroutine(handle);
    _startTime = 0;
    if (auto stop = onStop; wasRunning && stop)
        stop();
}

void BackgroundTimer::Dispose() {
    Stop();
    onTick = {};
    onStop = {};
}

bool BackgroundTimer::Dispose(std::shared_ptr<BackgroundTimer>& timer) {
    if (!timer)
        return false;
    // Emptied first, so the caller's pointer is already null when onStop runs; `held` keeps the
    // timer alive through the call.
    auto held = std::move(timer);
    timer.reset();
    held->Dispose();
    return true;
}

std::shared_ptr<BackgroundTimer> BackgroundTimer::Delay(float interval, std::function<void()> onComplete,
                                                        std::function<bool()> cancel) {
    auto timer = Create(interval);
    std::weak_ptr<BackgroundTimer> weak = timer;
    // Captures a weak pointer, as a shared one in the timer's own handler would form a cycle until
    // Dispose. Dispose clears onTick while this runs, which works because Tick calls a copy.
    timer->onTick = [weak, onComplete = std::move(onComplete), cancel = std::move(cancel)](float) {
        if (auto self = weak.lock())
            self->Dispose();
        if ((!cancel || !cancel()) && onComplete)
            onComplete();
    };
    timer->Start();
    return timer;
}

engine::Promise<> BackgroundTimer::Delay(float interval, std::shared_ptr<PromiseToken> cancel) {
    engine::TaskCompletionSource<> source;
    engine::Promise<> promise(source.GetTask());
    auto timer = Create(interval);
    std::weak_ptr<BackgroundTimer> weak = timer;
    timer->onTick = [weak, source](float) mutable {
        if (auto self = weak.lock())
            self->Dispose();
        source.SetResult();
    };
    if (cancel) {
        // Tick and cancellation compete for one source: a cancel after the tick sees it done and
        // returns, and one during the wait disposes the timer, which drops the tick handler.
        cancel->OnCancel([weak, source](const std::string& reason) mutable {
            if (source.IsDone())
                return;
            if (auto self = weak.lock())
                self->Dispose();
            source.SetException(CancelException(reason));
        });
    }
    timer->Start();
    return promise;
}

namespace InvokingUtils {
namespace {

engine::Task<> AfterFrames(int frames, std::function<void()> action, engine::CancellationToken token) {
    for (int i = 0; i < frames; ++i)
        co_await engine::NextFrame(token);
    if (action)
        action();
}

engine::Task<> AfterTime(float seconds, std::function<void()> action, bool realTime, engine::CancellationToken token) {
    if (realTime)
        co_await engine::DelayRealtime(engine::Seconds(seconds), token);
    else
        co_await engine::Delay(engine::Seconds(seconds), token);
    if (action)
        action();
}

// Checks outside the coroutine, so that the exception reaches the caller instead of the discarded
// task.
void StartFrames(int frames, std::function<void()> action, engine::CancellationToken token) {
    if (frames < 0)
        throw std::invalid_argument("tried to invoke action with negative frame delay");
    (void)AfterFrames(frames, std::move(action), std::move(token));
}

} // namespace

void InvokeActionWithDelay(bool inFrames, float amount, std::function<void()> action, engine::Object& host,
                           bool realTime) {
    if (inFrames) {
        // The cast comes before the sign check, so 2.9 waits two frames, and -0.5 becomes 0 and
        // runs at once.
        StartFrames(static_cast<int>(amount), std::move(action), host.DestroyToken());
        return;
    }
    if (amount < 0)
        throw std::invalid_argument("tried to invoke action with negative time delay");
    (void)AfterTime(amount, std::move(action), realTime, host.DestroyToken());
}

void InvokeNextFrame(std::function<void()> action, const engine::Ref<engine::Object>& host) {
    if (auto live = host.Lock()) {
        StartFrames(1, std::move(action), live->DestroyToken());
        return;
    }
    // With no live host, the wait depends on the token that the ticker's routine supplies.
    Mono::StartCoroutine([action = std::move(action)](engine::CancellationToken token) {
        return AfterFrames(1, action, std::move(token));
    });
}

} // namespace InvokingUtils
} // namespace zuviva
