/*
 * Runs tweens and sequences. Advance moves a tween's position by a frame's time, Render turns that
 * position into a loop and a time within it, RenderLoop applies it, and Finish settles the task
 * once. A nested tween is rendered by its SequenceCore at the sequence's time and reports its end
 * from Render. Tween and Sequence are handles that forward to a shared core, and a sequence can
 * only be built until it starts.
 */
#include "engine/anim/tween/Tween.h"

#include "engine/anim/tween/SequenceCore.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/async/ScopeGuard.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace detail {

TweenCore::TweenCore(const Object& target, Seconds duration)
    : duration(std::max(0.0, duration.count())),
      target(const_cast<Object&>(target).WeakFromThis()),
      targetId(&target) {}

// The delay counts once, not per loop: a delay of 0.5 and 3 loops of 2 seconds make 6.5. Zero
// loops play once.
double TweenCore::TotalDuration() const {
    if (loops < 0)
        return std::numeric_limits<double>::infinity();
    return delay + duration * std::max(loops, 1);
}

bool TweenCore::IsTargetPresent() const {
    auto object = target.lock();
    return object && object->IsPresent();
}

// A curve wins over the ease and gets the time as a share of the duration. A tween without
// duration is at its end at once.
float TweenCore::Progress(double time) const {
    const float t = duration > 0 ? static_cast<float>(time / duration) : 1.0f;
    if (curve)
        return curve->Evaluate(t);
    return Evaluate(ease, t);
}

void TweenCore::Render(double at) {
    if (_finished)
        return;
    position = at;
    // The position is stored before this return, so the delay runs down and a tween with a missing
    // target still reaches its end.
    if (at < delay || !IsTargetPresent())
        return;
    // Starting waits for the first render past the delay. A nested tween makes no claim of its
    // own; its sequence gathers the keys through CollectKeys.
    if (!_started) {
        _started = true;
        Begin();
        if (!IsNested())
            Tweens::Claim(*this);
        if (onStart)
            CallLogged("A tween's start callback", onStart);
    }
    const double local = at - delay;
    int loop = 0;
    double time = duration;
    const int lastLoop = std::max(loops, 1) - 1;
    if (duration > 0) {
        const double done = std::floor(local / duration);
        time = local - done * duration;
        // With 3 loops of 2 seconds, 5 seconds in is loop 2 at time 1. At 6 the division gives
        // loop 3, so this holds the end of loop 2 instead of the start of another.
        if (loops >= 0 && done > lastLoop) {
            loop = lastLoop;
            time = duration;
        } else {
            // The cap keeps the conversion to int in range for endless tweens.
            loop = static_cast<int>(std::min(done, 1e9));
        }
    } else {
        // The last loop's number decides on which side a yoyo without duration ends.
        loop = loops < 0 ? 0 : lastLoop;
    }
    const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    // An overridden tween stops writing its value, but its callbacks and its end still come.
    if (!_overridden)
        RenderLoop(backwards ? duration - time : time, loop, backwards);
    if (onUpdate)
        CallLogged("A tween's update callback", onUpdate);
    if (IsNested()) {
        const bool end = loops >= 0 && at >= TotalDuration();
        if (end && !_atEnd) {
            if (onComplete)
                CallLogged("A tween's completion callback", onComplete);
            done.SetResult();
        }
        // Cleared when the sequence winds the tween back, so its completion callback runs again in
        // the next loop.
        _atEnd = end;
    }
}

bool TweenCore::Advance(double scaledDelta, double unscaledDelta) {
    if (_finished)
        return true;
    if (paused)
        return false;
    const double total = TotalDuration();
    double next = position + (unscaled ? unscaledDelta : scaledDelta);
    // Sums of frame steps fall a hair short of round times.
    if (next + TimeTolerance.count() >= total)
        next = total;
    Render(next);
    if (loops >= 0 && next >= total) {
        Finish(true);
        return true;
    }
    // A callback during the render may have ended the tween.
    return _finished;
}

void TweenCore::Kill() {
    Finish(false);
}

void TweenCore::Complete() {
    if (_finished)
        return;
    double end = TotalDuration();
    if (loops < 0) {
        const double local = std::max(0.0, position - delay);
        end = delay + (duration > 0 ? duration * (std::floor(local / duration) + 1) : 0);
    }
    // The last state is drawn before finishing, so the completion callback already sees it.
    Render(end);
    Finish(true);
}

void TweenCore::CollectKeys(std::vector<std::pair<PropertyKey, TweenCore*>>& keys) {
    if (key)
        keys.emplace_back(*key, this);
}

void TweenCore::Finish(bool completed) {
    if (_finished)
        return;
    // Set before any callback, so a Kill or Complete from inside one returns at once.
    _finished = true;
    if (!IsNested())
        Tweens::Release(*this);
    // Whoever is resumed may drop the last handle.
    auto self = shared_from_this();
    if (completed) {
        // A nested tween that stands at its end has already made this call in Render.
        if (onComplete && !_atEnd)
            CallLogged("A tween's completion callback", onComplete);
        done.SetResult();
    } else {
        if (onKill)
            CallLogged("A tween's kill callback", onKill);
        done.SetCanceled();
    }
}

// Starts with no length; Place stretches it as items arrive.
SequenceCore::SequenceCore(const Object& owner) : TweenCore(owner, Seconds(0)) {
    ease = Ease::Linear;
}

void SequenceCore::Place(double at, std::shared_ptr<TweenCore> tween, std::function<void()> callback) {
    if (_started)
        throw std::logic_error("A sequence cannot change once it has started");
    if (tween) {
        if (tween.get() == this || tween->IsNested() || tween->IsFinished())
            throw std::invalid_argument("A tween joins one sequence, before it ends");
        // An endless tween would make the sequence's duration infinite.
        if (tween->loops < 0)
            throw std::invalid_argument("A tween in a sequence must end: give it a number of loops");
        tween->_parent = weak_from_this();
        // The tween's length is read now, so a delay or loops set on it later do not lengthen the
        // sequence.
        duration = std::max(duration, at + tween->TotalDuration());
    } else {
        duration = std::max(duration, at);
    }
    // An interval is an item with neither tween nor callback; it matters only through the
    // duration.
    _items.push_back({at, std::move(tween), std::move(callback)});
}

void SequenceCore::Append(std::shared_ptr<TweenCore> tween) {
    // Taken before Place moves the end. After appending 1 second and then 2, the second tween
    // starts at 1 and so does one joined to it.
    _lastStart = duration;
    Place(duration, std::move(tween), {});
}

void SequenceCore::Join(std::shared_ptr<TweenCore> tween) {
    Place(_lastStart, std::move(tween), {});
}

// Moves the join point along with the items, so a later Join still lines up with the last appended
// tween.
void SequenceCore::Prepend(double interval) {
    if (_started)
        throw std::logic_error("A sequence cannot change once it has started");
    for (auto& item : _items)
        item.at += interval;
    _lastStart += interval;
    duration += interval;
}

void SequenceCore::CollectKeys(std::vector<std::pair<PropertyKey, TweenCore*>>& keys) {
    TweenCore::CollectKeys(keys);
    // Recurses through nested sequences, so the outermost one gathers the keys of the whole tree.
    for (const auto& item : _items)
        if (item.tween)
            item.tween->CollectKeys(keys);
}

void SequenceCore::RenderLoop(double time, int loop, bool backwards) {
    // Yoyo is left out because its time runs back by itself. Going in reverse lets the earliest
    // tween of a property write last.
    if (_lastLoop >= 0 && loop != _lastLoop && loopType != LoopType::Yoyo) {
        // A new loop winds everything back before it plays forward again.
        for (auto item = _items.rbegin(); item != _items.rend(); ++item)
            if (item->tween && item->tween->_started)
                item->tween->Render(0);
        // Lets callbacks at 0 fire again in the new loop.
        _lastTime = -1;
    }
    const bool forward = time >= _lastTime;
    auto visit = [&](Item& item) {
        if (item.callback) {
            // One end of the step is open, so a callback at 1 fires on the step from 0.9 to 1 but
            // not again from 1 to 1.1.
            const bool crossed =
                forward ? (_lastTime < item.at && item.at <= time) : (time <= item.at && item.at < _lastTime);
            if (crossed)
                CallLogged("A sequence's callback", item.callback);
        } else if (item.tween && (item.at <= time || item.tween->_started)) {
            // Tweens not yet reached are skipped, as rendering could start them too early. The
            // clamp lands passed ones on their end: one at 1 lasting 2 is rendered at 2 when the
            // time is 5.
            item.tween->Render(std::clamp(time - item.at, 0.0, item.tween->TotalDuration()));
        }
    };
    if (forward)
        std::ranges::for_each(_items, visit);
    else
        std::for_each(_items.rbegin(), _items.rend(), visit);
    _lastTime = time;
    _lastLoop = loop;
    (void)backwards;
}

void SequenceCore::Finish(bool completed) {
    if (IsFinished())
        return;
    // Whoever awaits a nested tween resumes at once, and may reach for this sequence.
    const auto items = _items;
    for (const auto& item : items)
        if (item.tween && !item.tween->IsFinished()) {
            // Marked directly instead of through Finish, so the nested tweens' kill and completion
            // callbacks do not run here.
            item.tween->_finished = true;
            if (completed)
                item.tween->done.SetResult();
            else
                item.tween->done.SetCanceled();
        }
    // The sequence's own callback and task come after those of its items.
    TweenCore::Finish(completed);
}

} // namespace detail

// Setters throw on an empty handle, while Kill, Complete and AsTask accept one.
detail::TweenCore& Tween::Get() const {
    if (!_core)
        throw std::logic_error("The tween handle is empty");
    return *_core;
}

Tween& Tween::SetEase(Ease ease) {
    Get().ease = ease;
    // Progress prefers a curve, so a leftover one would hide the new ease.
    Get().curve.reset();
    return *this;
}

Tween& Tween::SetEase(Curve curve) {
    Get().curve = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(Seconds delay) {
    Get().delay = std::max(0.0, delay.count());
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    Get().loops = loops < 0 ? -1 : loops;
    Get().loopType = type;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    Get().unscaled = unscaled;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    Get().relative = relative;
    return *this;
}

Tween& Tween::SetPaused(bool paused) {
    Get().paused = paused;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    Get().onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    Get().onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    Get().onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    Get().onKill = std::move(callback);
    return *this;
}

// Does nothing once the target is gone, and throws for a tween that has no value to reverse.
Tween& Tween::From() {
    auto& core = Get();
    if (!core.IsTargetPresent())
        return *this;
    if (!core.MakeFrom())
        throw std::logic_error("Only a tween of a value can be turned round");
    return *this;
}

void Tween::Kill(bool complete) {
    if (!_core)
        return;
    if (complete)
        _core->Complete();
    else
        _core->Kill();
}

void Tween::Complete() {
    if (_core)
        _core->Complete();
}

Task<> Tween::AsTask() const {
    // An empty handle gives a task that has already ended, so awaiting it does not hang.
    if (!_core) {
        TaskCompletionSource<> ended;
        ended.SetResult();
        return ended.GetTask();
    }
    return _core->done.GetTask();
}

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

detail::SequenceCore& Sequence::Sequenced() const {
    if (!_core)
        throw std::logic_error("The sequence handle is empty");
    // The cast holds because the constructor takes only a SequenceCore.
    return static_cast<detail::SequenceCore&>(*_core);
}

Sequence& Sequence::Append(const Tween& tween) {
    Sequenced().Append(tween.Core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    Sequenced().Join(tween.Core());
    return *this;
}

// Leaves the join point alone: a later Join still starts with the last appended tween.
Sequence& Sequence::Insert(Seconds at, const Tween& tween) {
    Sequenced().Place(std::max(0.0, at.count()), tween.Core(), {});
    return *this;
}

Sequence& Sequence::AppendInterval(Seconds interval) {
    auto& sequence = Sequenced();
    sequence.Place(sequence.duration + std::max(0.0, interval.count()), nullptr, {});
    return *this;
}

Sequence& Sequence::PrependInterval(Seconds interval) {
    Sequenced().Prepend(std::max(0.0, interval.count()));
    return *this;
}

// Sits at the current end without lengthening the sequence, so a tween appended next starts at the
// same time.
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    auto& sequence = Sequenced();
    sequence.Place(sequence.duration, nullptr, std::move(callback));
    return *this;
}

// A time past the end stretches the sequence to reach it.
Sequence& Sequence::InsertCallback(Seconds at, std::function<void()> callback) {
    Sequenced().Place(std::max(0.0, at.count()), nullptr, std::move(callback));
    return *this;
}

} // namespace engine
