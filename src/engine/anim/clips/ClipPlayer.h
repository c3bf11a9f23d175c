#pragma once

#include "engine/anim/clips/Clip.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/Component.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

namespace detail {

/// Where a clip stands on the nodes it drives, and how it moves on.
struct Playhead {
    std::shared_ptr<ClipBinding> binding;
    double time = 0;
    double speed = 1;
    /// Events at the starting time still have to fire.
    bool fresh = true;

    /// Puts the head at the clip's start for its direction, and samples there.
    void Restart();
    /// Moves on by `delta` seconds, samples and fires the events passed. True when a clip that stops at its end
    /// reached it. An event may replace or destroy whatever holds the head, so nothing of it is touched afterwards.
    bool Step(double delta);
    double NormalizedTime() const;
};

} // namespace detail

/// Plays clips by name on its node and the nodes below it, one at a time, with a queue. Seeking and sampling set
/// the nodes without firing events; playing fires them as their times pass, either way. A played clip's task ends
/// when the clip does, and is cancelled when the clip is stopped, replaced or its player destroyed; a clip that
/// loops ends only then.
///
///     <ClipPlayer clip="lobby/table_idle" playOnStart="true"/>
class ClipPlayer : public Component {
public:
    static void Describe(ComponentDescription<ClipPlayer>& description);

    /// Starts the clip from its start (its end, at a negative speed), replacing the current one. A clip that does
    /// not fit the nodes is logged as a content error and not played.
    void Play(std::string_view name);
    void Play(const ClipKey& clip) { Play(clip.name); }
    /// As `Play`; the task fails with the `ContentError` of a clip that does not fit.
    Task<> PlayAsync(std::string_view name);
    Task<> PlayAsync(const ClipKey& clip) { return PlayAsync(clip.name); }
    /// Plays the clip once the current one ends (or ends a loop), or at once when none plays.
    void Queue(std::string_view name);
    /// Stops where it is, and forgets the queue.
    void Stop();

    /// Sets the nodes as the clip has them at `time`; plays nothing, fires nothing.
    void Sample(std::string_view name, double time);
    /// Moves the current clip to `time` without firing the events in between.
    void Seek(double time);

    bool IsPlaying() const { return _playing != nullptr; }
    bool IsPlaying(std::string_view name) const;
    /// The clip playing, or empty.
    std::string_view Current() const;
    double Time() const;
    double NormalizedTime() const;
    /// The clip that content names for this player: the one it plays on start when asked.
    const ClipKey& DefaultClip() const { return _clip; }
    /// Multiplies the clips' own speeds; zero holds them, negative plays them backwards.
    float Speed() const { return _speed; }
    void SetSpeed(float speed);

protected:
    void OnStart() override;
    void OnUpdate(float deltaSeconds) override;
    void OnDestroyed() override;

private:
    struct Playing : detail::Playhead {
        TaskCompletionSource<> done;
    };

    std::shared_ptr<Playing> Start(std::string_view name);
    void Finish(const std::shared_ptr<Playing>& playing, bool completed);

    std::shared_ptr<Playing> _playing;
    std::deque<std::string> _queue;
    ClipKey _clip;
    bool _playOnStart = false;
    bool _unscaled = false;
    float _speed = 1;
};

} // namespace engine
