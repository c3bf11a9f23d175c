#pragma once

#include "engine/anim/tween/Ease.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/object/Object.h"
#include "engine/time/Clock.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

enum class LoopType {
    /// Each loop starts again from the start value.
    Restart,
    /// Every second loop runs backwards.
    Yoyo,
    /// Each loop carries on from where the last one ended.
    Incremental,
};

namespace detail {

/// One property that a tween drives, so that a later tween on it can take it over: the object, which of its
/// properties, and which components of it (x, y, z as 1, 2, 4).
struct PropertyKey {
    const void* object = nullptr;
    std::uint8_t channel = 0;
    std::uint8_t mask = 0;

    bool Overlaps(const PropertyKey& other) const {
        return object == other.object && channel == other.channel && (mask & other.mask) != 0;
    }
};

class SequenceCore;

/// The timeline of one tween or sequence; the handles and the runner share it.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    TweenCore(const Object& target, Seconds duration);
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    /// From creation to the end of the last loop; infinite for endless loops.
    double TotalDuration() const;
    bool IsTargetPresent() const;
    bool IsFinished() const { return _finished; }
    bool IsNested() const { return !_parent.expired(); }

    /// Places the tween `position` seconds after its creation, delay included, and applies what that means.
    void Render(double position);
    /// Moves on by the frame's time; true once it has run to its end.
    bool Advance(double scaledDelta, double unscaledDelta);
    /// Ends the tween where it is; its awaiters are released as cancelled.
    void Kill();
    /// Jumps to the end (of the current loop, when the loops never end) and ends as if it had run there.
    void Complete();

    /// The properties it drives, with those of everything nested in it.
    virtual void CollectKeys(std::vector<std::pair<PropertyKey, TweenCore*>>& keys);
    /// A later tween took over one of its properties.
    virtual void Override() { _overridden = true; }
    bool IsOverridden() const { return _overridden; }
    /// Turns a tween of a value round, setting its start now; false for tweens that are no such thing.
    virtual bool MakeFrom() { return false; }

    // Settings, set before the first frame.
    double duration;
    double delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::optional<Curve> curve;
    bool unscaled = false;
    bool relative = false;
    bool paused = false;
    std::optional<PropertyKey> key;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    double position = 0;
    TaskCompletionSource<> done;
    std::weak_ptr<Object> target;
    const Object* targetId;

protected:
    friend class SequenceCore;

    /// Reads the start values, the first time the tween's time reaches past its delay.
    virtual void Begin() {}
    /// Applies the point `time` (0 to the duration) of loop `loop`, already mirrored for a backward loop.
    virtual void RenderLoop(double time, int loop, bool backwards) = 0;
    /// Eased progress at `time` of one loop.
    float Progress(double time) const;
    /// Ends the nested tweens too; `completed` tells which way.
    virtual void Finish(bool completed);

    std::weak_ptr<TweenCore> _parent;
    bool _started = false;
    bool _finished = false;
    bool _overridden = false;
    bool _atEnd = false;
};

/// A tween of one value between a start and an end, through a getter and a setter.
template <typename T>
class PropertyCore final : public TweenCore {
public:
    PropertyCore(const Object& target, std::function<T()> get, std::function<void(const T&)> set, T end,
                 Seconds duration)
        : TweenCore(target, duration), _get(std::move(get)), _set(std::move(set)), _given(end) {}

    /// Starts from the given value and ends at the current one, which is set at once.
    bool MakeFrom() override {
        _end = _get();
        _start = relative ? _end + _given : _given;
        _fromSet = true;
        _set(_start);
        return true;
    }
    /// Adjusts the end from the start when the tween starts, such as the shortest way round for a rotation.
    std::function<T(const T& start, const T& end)> adjustEnd;

protected:
    void Begin() override {
        if (_fromSet)
            return;
        _start = _get();
        _end = relative ? _start + _given : _given;
        if (adjustEnd)
            _end = adjustEnd(_start, _end);
    }
    void RenderLoop(double time, int loop, bool) override {
        const float progress = Progress(time);
        T value = _start + (_end - _start) * progress;
        if (loopType == LoopType::Incremental)
            value = value + (_end - _start) * static_cast<float>(loop);
        _set(value);
    }

private:
    std::function<T()> _get;
    std::function<void(const T&)> _set;
    T _given;
    T _start{};
    T _end{};
    bool _fromSet = false;
};

} // namespace detail

/// A handle on a tween: a value that moves from where it is to an end over time, on the frame's scaled time or on
/// real time. Settings chain (`Tweens::Fade(image, 0, 0.2s).SetDelay(0.1s).SetEase(Ease::InQuad)`) and take effect
/// when the tween starts, on the next frame. A tween is tied to its target: when the target is destroyed, or a later
/// tween takes over the same property, it ends as killed, and whoever awaits it is released by cancellation.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

    Tween& SetEase(Ease ease);
    /// A curve authored over the time 0 to 1, mapping it to progress.
    Tween& SetEase(Curve curve);
    Tween& SetDelay(Seconds delay);
    /// `-1` loops for ever; the tween's task then only ends when it is killed or completed.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Runs on real time, unaffected by the time scale.
    Tween& SetUnscaled(bool unscaled = true);
    /// Takes the end as an offset from the start.
    Tween& SetRelative(bool relative = true);
    Tween& SetPaused(bool paused);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);
    /// Turns the tween round: it starts at the given value, which is set now, and ends at the current one.
    Tween& From();

    /// Ends the tween where it is, or at its end with `complete`.
    void Kill(bool complete = false);
    void Complete();
    /// Not yet ended.
    bool IsActive() const { return _core && !_core->IsFinished(); }
    Seconds Duration() const { return Seconds(_core ? _core->TotalDuration() : 0); }
    /// Ends when the tween does: succeeded when it ran to its end or was completed, cancelled when it was killed.
    Task<> AsTask() const;
    auto operator co_await() const { return AsTask().operator co_await(); }

    const std::shared_ptr<detail::TweenCore>& Core() const { return _core; }

protected:
    std::shared_ptr<detail::TweenCore> _core;

private:
    /// Never null; a default handle names a tween that has ended already.
    detail::TweenCore& Get() const;
};

/// Tweens and callbacks placed on one timeline: appended one after another, joined to the last, or inserted at a
/// time. A nested tween leaves the frame's updates and moves only with its sequence; killing the sequence kills
/// them. Nested tweens keep their own delays, eases and finite loops.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core);

    /// After everything so far.
    Sequence& Append(const Tween& tween);
    /// At the start of the last one appended or joined.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(Seconds at, const Tween& tween);
    Sequence& AppendInterval(Seconds interval);
    /// Moves everything so far later.
    Sequence& PrependInterval(Seconds interval);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(Seconds at, std::function<void()> callback);

private:
    detail::SequenceCore& Sequenced() const;
};

} // namespace engine
