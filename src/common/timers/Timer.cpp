/*
 * Runs all timers from one shared loop. Starting a timer adds it to the process-wide TimerManager,
 * whose coroutine sleeps for MIN_TICK_TIME, measures the real time gone by and passes it to the
 * running timers' Update. Update raises the tick, repeat or complete event and stops a timer after
 * its last round. The manager holds running timers by shared_ptr and stops the loop when the last
 * one leaves. The static Delay, Repeat and Tick borrow a timer from the manager's pool and return
 * it from its own handlers.
 */
#include "common/timers/Timer.h"

#include "common/frame/AppTools.h"
#include "common/result/Result.h"
#include "engine/async/ScopeGuard.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace zuviva {
namespace {

// Hands out the pointer itself, by reference, so that Manager can fill it and ResetManager can
// empty it.
std::shared_ptr<TimerManager>& ManagerSlot() {
    static std::shared_ptr<TimerManager> manager;
    return manager;
}

} // namespace

Timer::Timer(float interval, int repeatCount, Callback<> onComplete, Callback<> onRepeat)
    : _id(TIMER_ID_INDEX++),
      _interval(std::max(interval, MIN_TICK_TIME)),
      _repeatCount(repeatCount),
      _remainingCount(repeatCount) {
    this->onComplete += std::move(onComplete);
    this->onRepeat += std::move(onRepeat);
}

float Timer::Progress() const {
    // Without a positive count there is no total to measure against, so progress covers the
    // current round. Otherwise it spans all rounds: interval 2, 4 repeats, 3 remaining and 1
    // second in gives (1 + 2) / 8 = 0.375.
    if (_repeatCount < 1)
        return _currentDeltaTime / _interval;
    return (_currentDeltaTime + _interval * static_cast<float>(_repeatCount - _remainingCount)) /
           (_interval * static_cast<float>(_repeatCount));
}

void Timer::SetIsRunning(bool value) {
    // A repeated Start or Stop does nothing, so a timer is listed at most once and onStart and
    // onStop mark real changes only.
    if (value == _running)
        return;
    _running = value;
    auto& manager = Manager();
    if (value) {
        // The manager's list shares ownership, so a timer on the stack cannot run. The flag is
        // rolled back before the throw, which leaves the timer stopped.
        auto self = weak_from_this().lock();
        if (!self) {
            _running = false;
            throw std::logic_error("A timer runs only when a shared_ptr holds it");
        }
        // UpdateTimers walks a copy of the list, so this mark matters for a timer already in that
        // copy which a handler stops and starts again.
        _startPass = manager.Pass();
        manager.AddTimer(std::move(self));
        FireEvent(onStart, "onStart");
    } else {
        manager.RemoveTimer(*this);
        FireEvent(onStop, "onStop");
    }
}

Timer& Timer::Start() {
    SetIsRunning(true);
    return *this;
}

Timer& Timer::Stop() {
    SetIsRunning(false);
    return *this;
}

Timer& Timer::Reset() {
    // Stopping comes before the counters are cleared, so an onStop handler still sees the old
    // progress.
    SetIsRunning(false);
    _currentDeltaTime = 0;
    _remainingCount = _repeatCount;
    return *this;
}

Timer& Timer::Reset(float newInterval, int newRepeatCount) {
    // The new count must be stored before Reset(), which copies it into the remaining count.
    _interval = std::max(newInterval, MIN_TICK_TIME);
    _repeatCount = newRepeatCount;
    return Reset();
}

Timer& Timer::Restart() {
    Reset();
    return Start();
}

Timer& Timer::Restart(float newInterval, int newRepeatCount) {
    Reset(newInterval, newRepeatCount);
    return Start();
}

void Timer::Complete() {
    // Feeds Update the time missing from the current round, so the round ends by the usual path: a
    // timer with more rounds to go raises onRepeat, not onComplete.
    if (_currentDeltaTime < _interval)
        Update(_interval - _currentDeltaTime);
}

Timer& Timer::TieTo(engine::Object& owner) {
    _owner = owner.WeakFromThis();
    // A separate flag is needed because an empty weak pointer cannot tell a timer that was never
    // tied from one whose owner is gone.
    _tied = true;
    return *this;
}

bool Timer::IsOwnerGone() const {
    if (!_tied)
        return false;
    auto owner = _owner.lock();
    return !owner || !owner->IsPresent();
}

void Timer::Clear() {
    _tied = false;
    _owner.reset();
    // Stopping precedes the clearing of the handlers, so a running timer still raises onStop.
    SetIsRunning(false);
    onRepeat.Clear();
    onComplete.Clear();
    onStart.Clear();
    onStop.Clear();
    onTick.Clear();
}

void Timer::Update(float elapsed) {
    const float previous = _currentDeltaTime;
    _currentDeltaTime = previous + elapsed;
    // Only a step that crosses the interval ends a round; any other step raises onTick alone. With
    // interval 1, going from 0.9 to 1.1 ends the round.
    if (!(previous < _interval && _interval <= _currentDeltaTime)) {
        FireEvent(onTick, "onTick");
        return;
    }
    // One long step can cover several rounds: 3.5 seconds at interval 1 counts as 3.
    const int ended =
        _currentDeltaTime == _interval ? 1 : std::max(1, static_cast<int>(std::floor(_currentDeltaTime / _interval)));
    // A remaining count of 0 means no end, so it never completes. The last round raises onComplete
    // in place of onRepeat: a count of 3 ticked round by round gives two repeats and one
    // completion.
    if (_remainingCount != 0 && ended >= _remainingCount) {
        // The timer is stopped before the event, so a handler may restart it without that run
        // being undone afterwards.
        SetIsRunning(false);
        FireEvent(onComplete, "onComplete");
        return;
    }
    if (_remainingCount > 0)
        _remainingCount = std::max(1, _remainingCount - ended);
    // Time beyond the interval is dropped, so the next round starts from 0. However many rounds
    // ended in this step, onRepeat is raised once.
    _currentDeltaTime = 0;
    FireEvent(onRepeat, "onRepeat");
}

void Timer::FireEvent(const CallbackList<>& event, const char* eventName) {
    if (event.Empty())
        return;
    // A throwing handler is logged and goes no further, so it cannot break off the manager's pass
    // over the other timers.
    try {
        event.Invoke();
    } catch (...) {
        engine::LogError("Timer {} callback error{}", eventName, ErrorText(std::current_exception()));
    }
}

std::string Timer::ToString() const {
    return fmt::format("zuviva::Timer id:{} interval:{} repeatCount:{} running:{} currentTime:{} currentCount:{}", _id,
                       _interval, _repeatCount, _running ? "True" : "False", _currentDeltaTime, currentCount());
}

bool Timer::Dispose(std::shared_ptr<Timer>& timer) {
    if (!timer)
        return false;
    // The caller's pointer is emptied before Clear raises onStop, and the local one keeps the
    // timer alive until Clear returns.
    auto held = std::move(timer);
    timer.reset();
    held->Clear();
    return true;
}

void Timer::Delay(float interval, Callback<> onComplete, std::function<bool()> cancel) {
    auto timer = Manager().Spawn();
    std::weak_ptr<Timer> weak = timer;
    // The handler holds its timer weakly: the timer owns the handler, so a shared pointer here
    // would form a cycle. The cancel test is asked once, when the time is up, and only skips the
    // action; the timer is returned either way.
    timer->onComplete += [weak, onComplete = std::move(onComplete), cancel = std::move(cancel)] {
        if (!cancel || !cancel())
            onComplete();
        if (auto self = weak.lock())
            Manager().Despawn(std::move(self));
    };
    timer->Restart(interval, 1);
}

void Timer::Delay(engine::Object& owner, float interval, Callback<> onComplete) {
    auto timer = Manager().Spawn();
    std::weak_ptr<Timer> weak = timer;
    timer->onComplete += [weak, onComplete = std::move(onComplete)] {
        onComplete();
        if (auto self = weak.lock())
            Manager().Despawn(std::move(self));
    };
    timer->TieTo(owner).Restart(interval, 1);
}

engine::Promise<> Timer::Delay(float interval, std::shared_ptr<PromiseToken> cancel) {
    engine::TaskCompletionSource<> source;
    engine::Promise<> promise(source.GetTask());
    auto timer = Manager().Spawn();
    std::weak_ptr<Timer> weak = timer;
    timer->onComplete += [weak, source]() mutable {
        // The timer is given back before the promise settles, so whatever the result sets off
        // finds it already returned.
        if (auto self = weak.lock())
            Manager().Despawn(std::move(self));
        source.SetResult();
    };
    timer->onTick += [weak, source]() mutable {
        if (auto self = weak.lock())
            source.ReportProgress(self->Progress());
    };
    if (cancel) {
        // Kept apart from the timer's handlers, so that a cancel after the delay settled touches nothing.
        cancel->OnCancel([weak, source](const std::string& reason) mutable {
            if (source.IsDone())
                return;
            if (auto self = weak.lock()) {
                self->Stop();
                Manager().Despawn(std::move(self));
            }
            source.SetException(CancelException(reason));
        });
    }
    timer->Restart(interval, 1);
    return promise;
}

void Timer::Repeat(float interval, int repeatCount, Callback<> onRepeat, std::function<bool()> cancel) {
    auto timer = Manager().Spawn();
    std::weak_ptr<Timer> weak = timer;
    timer->onRepeat += [weak, onRepeat = std::move(onRepeat), cancel = std::move(cancel)] {
        // Cancelling takes effect at the next round's end, not at once, because the test is asked
        // only here.
        if (cancel && cancel()) {
            if (auto self = weak.lock())
                Manager().Despawn(std::move(self));
            return;
        }
        onRepeat();
    };
    timer->onComplete += [weak] {
        if (auto self = weak.lock())
            Manager().Despawn(std::move(self));
    };
    timer->Restart(interval, repeatCount);
}

void Timer::Tick(Callback<> onTick, std::function<bool()> cancel, float timeout) {
    auto timer = Manager().Spawn();
    std::weak_ptr<Timer> weak = timer;
    timer->onTick += [weak, onTick = std::move(onTick), cancel = std::move(cancel)] {
        if (cancel && cancel()) {
            if (auto self = weak.lock())
                Manager().Despawn(std::move(self));
            return;
        }
        onTick();
    };
    timer->onComplete += [weak] {
        if (auto self = weak.lock())
            Manager().Despawn(std::move(self));
    };
    // The timeout is a single round: steps before its end call the tick handler, and its end
    // returns the timer.
    timer->Restart(timeout, 1);
}

TimerManager& Timer::Manager() {
    auto& manager = ManagerSlot();
    if (!manager) {
        manager = engine::Object::Create<TimerManager>();
        manager->SetProcessWide(true);
    }
    return *manager;
}

void Timer::ResetManager() {
    auto manager = std::move(ManagerSlot());
    // The slot is cleared before the shutdown, so a later Manager() call builds a new manager. Ids
    // then start from 0 again and are unique only between resets.
    ManagerSlot().reset();
    if (manager)
        manager->Shutdown();
    TIMER_ID_INDEX = 0;
}

TimerManager::TimerManager()
    : _timerPool([] { return std::make_shared<Timer>(0.0f, 1); }, 8, {}, [](Timer& timer) { timer.Clear(); }) {}

void TimerManager::Despawn(std::shared_ptr<Timer> timer) {
    // The one-shots give their timer back from its own handlers; a second return is refused by the pool.
    if (timer && _timerPool.IsFree(timer))
        return;
    _timerPool.Despawn(std::move(timer));
}

void TimerManager::AddTimer(std::shared_ptr<Timer> timer) {
    // After an idle stretch the stamp is old; renewing it keeps the first timer from being
    // credited with the idle time.
    if (_timers.empty())
        _stamp = engine::Time::Realtime().count();
    // The loop may have ended under running timers, when the ticker that ran it went away.
    if (_timers.empty() || !_looping)
        SetState(true);
    _timers.push_back(std::move(timer));
}

void TimerManager::RemoveTimer(const Timer& timer) {
    auto found = std::ranges::find_if(_timers, [&](const auto& held) { return held.get() == &timer; });
    if (found == _timers.end())
        return;
    _timers.erase(found);
    if (_timers.empty())
        SetState(false);
}

void TimerManager::SetState(bool running) {
    if (_loop) {
        auto loop = std::exchange(_loop, {});
        Mono::StopCoroutine(loop);
    }
    if (!running)
        return;
    // The number identifies the newest loop, so an older one that is still ending can tell it was
    // replaced.
    auto generation = ++_generation;
    auto self = std::static_pointer_cast<TimerManager>(SharedFromThis());
    _loop = Mono::StartCoroutine(
        [self, generation](engine::CancellationToken token) { return self->Loop(std::move(token), generation); });
}

engine::Task<> TimerManager::Loop(engine::CancellationToken token, std::uint64_t generation) {
    _looping = true;
    // Runs however the coroutine ends. A replaced loop must not clear the flag that its successor
    // has set, hence the comparison.
    auto ended = engine::Defer([this, generation] {
        if (generation == _generation)
            _looping = false;
    });
    while (AppTools::isRunning()) {
        co_await engine::DelayRealtime(engine::Seconds(Timer::MIN_TICK_TIME), token);
        UpdateTimers();
    }
}

void TimerManager::UpdateTimers() {
    const double now = engine::Time::Realtime().count();
    // A clock put in place of the last one may start behind it; counting from there would stall every timer.
    if (now < _stamp)
        _stamp = now;
    const double elapsed = now - _stamp;
    // The tolerance accepts a wake-up that comes a hair early. A skipped pass leaves the stamp
    // alone, so its time counts toward the next one.
    if (elapsed + engine::TimeTolerance.count() < Timer::MIN_TICK_TIME)
        return;
    _stamp = now;
    ++_pass;
    // Handlers may start and stop timers, which changes _timers, so the pass walks a copy. Its
    // shared pointers also keep a timer alive while its own handler lets go of it.
    _timersBuffer = _timers;
    for (const auto& timer : _timersBuffer) {
        // Started during this pass, or given back and lent again: its first step is the next pass.
        if (timer->_startPass == _pass)
            continue;
        if (timer->IsOwnerGone()) {
            // Its handlers go first, so that stopping raises nothing into the owner.
            timer->onRepeat.Clear();
            timer->onComplete.Clear();
            timer->onStop.Clear();
            timer->onTick.Clear();
            timer->Clear();
            continue;
        }
        timer->Update(static_cast<float>(elapsed));
    }
    _timersBuffer.clear();
}

void TimerManager::Shutdown() {
    // The timers are dropped without being stopped one by one, so no onStop is raised.
    _timers.clear();
    SetState(false);
}

} // namespace zuviva
