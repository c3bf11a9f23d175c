#pragma once

#include "common/collections/Pool.h"
#include "common/events/Callback.h"
#include "common/frame/Ticker.h"
#include "common/promises/PromiseToken.h"
#include "engine/async/Promise.h"
#include "engine/object/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zuviva {

class TimerManager;

/// A timer of one or more equal intervals of real time, run with all others by one loop that passes at most every
/// 0.0167 s. A repeat count N above 0 raises `onRepeat` N - 1 times and then `onComplete`; 0 repeats for ever; a
/// negative count completes at the end of the first interval. A pass that covers several intervals (a long frame,
/// a stalled process) uses them all at once and raises one event; time beyond an interval's end is dropped.
///
/// Timers are held by `shared_ptr`; a running one is also held by the loop until it stops. A handler that throws
/// is logged as "Timer <event> callback error" and the timer goes on.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    static constexpr float MIN_TICK_TIME = 0.0167f;

    Timer(float interval, int repeatCount, Callback<> onComplete = {}, Callback<> onRepeat = {});
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    static std::shared_ptr<Timer> Create(float interval, int repeatCount, Callback<> onComplete = {},
                                         Callback<> onRepeat = {}) {
        return std::make_shared<Timer>(interval, repeatCount, std::move(onComplete), std::move(onRepeat));
    }

    CallbackList<> onRepeat;
    CallbackList<> onComplete;
    CallbackList<> onStart;
    CallbackList<> onStop;
    CallbackList<> onTick;

    int id() const { return _id; }
    float interval() const { return _interval; }
    int repeatCount() const { return _repeatCount; }
    float currentDeltaTime() const { return _currentDeltaTime; }
    int remainingCount() const { return _remainingCount; }
    int currentCount() const { return _repeatCount - _remainingCount; }
    bool IsLooping() const { return _repeatCount < 1; }
    bool isLooping() const { return IsLooping(); }
    bool isRunning() const { return _running; }
    /// The last interval has ended.
    bool IsComplete() const { return _remainingCount == 1 && _currentDeltaTime >= _interval; }
    /// The share of the current interval for an endless timer, else of all intervals.
    float Progress() const;
    float progress() const { return Progress(); }

    /// Starts or pauses; a paused timer keeps its time and count. Writing the value it has does nothing.
    void SetIsRunning(bool value);
    Timer& Start();
    Timer& Stop();
    /// Stops, and counts again from the start.
    Timer& Reset();
    Timer& Reset(float newInterval, int newRepeatCount);
    Timer& Restart();
    Timer& Restart(float newInterval, int newRepeatCount);
    /// Ends the current interval now, with its usual repeat or completion.
    void Complete();
    /// Stops, then drops every handler.
    void Clear();
    /// One step of `elapsed` seconds; the loop calls it.
    void Update(float elapsed);

    std::string ToString() const;

    /// Ties the timer to `owner`: once the owner is destroyed the timer drops its handlers and stops, so that no
    /// handler touches what the owner was.
    Timer& TieTo(engine::Object& owner);
    bool IsOwnerGone() const;

    /// Clears the timer and empties the reference; false for an empty one.
    static bool Dispose(std::shared_ptr<Timer>& timer);

    /// A pooled one-shot: after `interval`, `onComplete` unless `cancel` then says true.
    static void Delay(float interval, Callback<> onComplete, std::function<bool()> cancel = {});
    /// The same, ended without a call once `owner` is destroyed.
    static void Delay(engine::Object& owner, float interval, Callback<> onComplete);
    /// A pooled one-shot as a promise, with the timer's progress. A cancelled token rejects it with
    /// `CancelException`; a token holds one hook, so it cancels only the last delay that it was given.
    static engine::Promise<> Delay(float interval, std::shared_ptr<PromiseToken> cancel = nullptr);
    /// A pooled timer that calls `onRepeat` at the end of every interval but the last, until `cancel` says true.
    static void Repeat(float interval, int repeatCount, Callback<> onRepeat, std::function<bool()> cancel = {});
    /// A pooled timer that calls `onTick` in every pass until `timeout` has run out or `cancel` says true.
    static void Tick(Callback<> onTick, std::function<bool()> cancel, float timeout);

    /// The manager of every timer, made at first use.
    static TimerManager& Manager();
    /// Drops the manager with its running timers and pool, for tests.
    static void ResetManager();

private:
    friend class TimerManager;

    void FireEvent(const CallbackList<>& event, const char* eventName);

    static inline int TIMER_ID_INDEX = 0;

    int _id;
    float _interval;
    int _repeatCount;
    float _currentDeltaTime = 0;
    int _remainingCount;
    bool _running = false;
    std::uint64_t _startPass = 0;
    std::weak_ptr<engine::Object> _owner;
    bool _tied = false;
};

/// Advances every running timer from one routine on the ticker, and lends the timers of the static shortcuts.
class TimerManager final : public engine::Object {
public:
    TimerManager();

    std::shared_ptr<Timer> Spawn() { return _timerPool.Spawn(); }
    void Despawn(std::shared_ptr<Timer> timer);
    void AddTimer(std::shared_ptr<Timer> timer);
    void RemoveTimer(const Timer& timer);

    std::uint64_t Pass() const { return _pass; }
    std::size_t RunningCount() const { return _timers.size(); }
    bool IsLooping() const { return _looping; }
    int FreeCount() const { return _timerPool.FreeCount(); }
    /// Stops the loop and forgets every running timer.
    void Shutdown();

private:
    void SetState(bool running);
    engine::Task<> Loop(engine::CancellationToken token, std::uint64_t generation);
    void UpdateTimers();

    Pool<Timer> _timerPool;
    std::vector<std::shared_ptr<Timer>> _timers;
    std::vector<std::shared_ptr<Timer>> _timersBuffer;
    double _stamp = 0;
    RoutineHandle _loop;
    bool _looping = false;
    std::uint64_t _generation = 0;
    std::uint64_t _pass = 0;
};

} // namespace zuviva
