#pragma once

#include "common/frame/Ticker.h"
#include "common/promises/PromiseToken.h"
#include "engine/async/Promise.h"

#include <functional>
#include <memory>

namespace zuviva {

/// A timer with a routine of its own on the ticker, which calls `onTick` after every interval with the real time
/// since `Start`. Held by `shared_ptr`; the routine holds it too while it runs.
class BackgroundTimer : public std::enable_shared_from_this<BackgroundTimer> {
public:
    static constexpr float MIN_INTERVAL_SECONDS = 0.1f;

    explicit BackgroundTimer(float intervalSeconds) { SetInterval(intervalSeconds); }
    static std::shared_ptr<BackgroundTimer> Create(float intervalSeconds) {
        return std::make_shared<BackgroundTimer>(intervalSeconds);
    }

    std::function<void(float)> onTick;
    std::function<void()> onStop;

    /// A running timer uses it from its next wait.
    void SetInterval(float intervalSeconds) { _interval = std::max(MIN_INTERVAL_SECONDS, intervalSeconds); }
    float interval() const { return _interval; }
    /// Starts over, with a new start time.
    void Start();
    void Stop();
    /// Stops, then drops the handlers.
    void Dispose();
    bool isRunning() const { return _isRunning; }

    static bool Dispose(std::shared_ptr<BackgroundTimer>& timer);
    /// Disposes itself at its first tick and then calls `onComplete`, unless `cancel` then says true. Disposing
    /// the returned timer first calls nothing.
    static std::shared_ptr<BackgroundTimer> Delay(float interval, std::function<void()> onComplete,
                                                  std::function<bool()> cancel = {});
    /// Resolves at the first tick; a cancelled token disposes it and rejects with `CancelException`.
    static engine::Promise<> Delay(float interval, std::shared_ptr<PromiseToken> cancel);

private:
    static engine::Task<> Tick(std::shared_ptr<BackgroundTimer> self, engine::CancellationToken token);

    float _interval = MIN_INTERVAL_SECONDS;
    RoutineHandle _update_coroutine;
    bool _isRunning = false;
    double _startTime = 0;
};

/// Runs a callback after a number of frames or a time, as a routine that ends early when its host is destroyed.
namespace InvokingUtils {

/// Frames are `amount` cut toward zero. Throws `std::invalid_argument` for a negative delay; a delay of zero
/// frames calls the action inside the call.
void InvokeActionWithDelay(bool inFrames, float amount, std::function<void()> action, engine::Object& host,
                           bool realTime);
/// On the ticker when there is no host.
void InvokeNextFrame(std::function<void()> action, const engine::Ref<engine::Object>& host = {});

} // namespace InvokingUtils

/// Calls `onRelease` once, at the post that makes the count reach `totalPermits`.
class CountingSemaphore {
public:
    CountingSemaphore(int totalPermits, std::function<void()> onRelease)
        : totalPermits(totalPermits), onRelease(std::move(onRelease)) {}

    void Post() {
        if (++counter == totalPermits && onRelease)
            onRelease();
    }

    int totalPermits;
    int counter = 0;
    std::function<void()> onRelease;
};

} // namespace zuviva
