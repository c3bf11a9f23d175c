/*
 * Plays clips on a node, one at a time, with a queue of names to follow. Start binds a clip to the
 * node and makes it current, OnUpdate advances it through Playhead::Step, and Finish settles the
 * task that PlayAsync handed out. Event actions run inside Step and may replace or stop the
 * current clip, so the code holds its own shared pointer to the playing state and checks it again
 * afterwards.
 */
#include "engine/anim/clips/ClipPlayer.h"

#include "engine/anim/clips/ClipLibrary.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/render/frame/Redraw.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"

#include <cmath>

namespace engine {
namespace detail {

// Backward playback starts at the clip's end. The first pose is applied at once, without waiting
// for an update, while events at the starting time are left to the first Step, which `fresh` makes
// inclusive.
void Playhead::Restart() {
    time = speed >= 0 ? 0 : binding->GetClip().length;
    fresh = true;
    binding->Sample(binding->Wrap(time));
}

bool Playhead::Step(double delta) {
    const Clip& clip = binding->GetClip();
    const double from = time;
    time += delta * speed;
    // Loop and PingPong never end here: their time runs on past the length, and Wrap maps it back
    // for sampling. At zero speed no clip ends.
    const bool stops = clip.wrap == ClipWrap::Once || clip.wrap == ClipWrap::Clamp;
    bool ended = false;
    // With length 0.5, time 0.49 and a step of 0.03, the sum 0.52 is cut to 0.5 and the clip ends.
    // The small tolerance lets a sum that rounding left just short of the end count as reaching
    // it.
    if (stops && speed > 0 && time >= clip.length - 1e-6) {
        time = clip.length;
        ended = true;
    } else if (stops && speed < 0 && time <= 1e-6) {
        time = 0;
        ended = true;
    }
    const bool inclusive = std::exchange(fresh, false);
    // The local copy keeps the binding alive while actions run, even if one of them drops this
    // playhead.
    auto binding = this->binding;
    const double to = time;
    // Sampling comes first so that actions find the nodes already in their new pose.
    binding->Sample(binding->Wrap(to));
    binding->FireEvents(from, to, inclusive);
    return ended;
}

double Playhead::NormalizedTime() const {
    const double length = binding->GetClip().length;
    // A clip without length counts as finished. A looping one goes past 1: time 1.25 over length
    // 0.5 gives 2.5.
    return length > 0 ? time / length : 1;
}

} // namespace detail

void ClipPlayer::Describe(ComponentDescription<ClipPlayer>& description) {
    description.Field("clip", &ClipPlayer::_clip)
        .Field("playOnStart", &ClipPlayer::_playOnStart)
        .Field("unscaled", &ClipPlayer::_unscaled)
        .Field("speed", &ClipPlayer::_speed);
}

std::shared_ptr<ClipPlayer::Playing> ClipPlayer::Start(std::string_view name) {
    // The lookup and the binding can throw, and both come before the exchange, so a failed start
    // leaves the current clip playing.
    auto clip = Service<ClipLibrary>().GetClip(name);
    auto playing = std::make_shared<Playing>();
    playing->binding = std::make_shared<ClipBinding>(clip, *GetNode().Get());
    playing->speed = static_cast<double>(clip->speed) * _speed;
    if (auto previous = std::exchange(_playing, playing))
        Finish(previous, false);
    playing->Restart();
    return playing;
}

void ClipPlayer::Finish(const std::shared_ptr<Playing>& playing, bool completed) {
    // A clip that has already been replaced must not clear its successor.
    if (_playing == playing)
        _playing.reset();
    if (completed)
        playing->done.SetResult();
    else
        playing->done.SetCanceled();
}

void ClipPlayer::Play(std::string_view name) {
    _queue.clear();
    try {
        Start(name);
    } catch (const ContentError& error) {
        LogError("{} cannot play {}: {}", DebugName(), name, error.what());
    }
}

Task<> ClipPlayer::PlayAsync(std::string_view name) {
    _queue.clear();
    try {
        return Start(name)->done.GetTask();
    } catch (const ContentError&) {
        // A clip that cannot be loaded or bound reaches the caller as a failed task, not as an
        // exception from this call.
        TaskCompletionSource<> failed;
        failed.SetError(std::current_exception());
        return failed.GetTask();
    }
}

void ClipPlayer::Queue(std::string_view name) {
    if (!_playing) {
        Play(name);
        return;
    }
    // A clamped clip resting on its end still counts as playing, so the queued one takes over at
    // the next update.
    _queue.emplace_back(name);
}

void ClipPlayer::Stop() {
    _queue.clear();
    if (auto playing = _playing)
        Finish(playing, false);
}

void ClipPlayer::Sample(std::string_view name, double time) {
    try {
        // The temporary binding leaves the current clip and its time alone, and `time` is not
        // wrapped.
        ClipBinding(Service<ClipLibrary>().GetClip(name), *GetNode().Get()).Sample(time);
    } catch (const ContentError& error) {
        LogError("{} cannot sample {}: {}", DebugName(), name, error.what());
    }
}

void ClipPlayer::Seek(double time) {
    if (!_playing)
        return;
    _playing->time = time;
    // Events exactly at the new time are not fired by the next step, only those after it in the
    // direction of play.
    _playing->fresh = false;
    _playing->binding->Sample(_playing->binding->Wrap(time));
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
    return _playing && _playing->binding->GetClip().name == name;
}

std::string_view ClipPlayer::Current() const {
    return _playing ? std::string_view(_playing->binding->GetClip().name) : std::string_view();
}

double ClipPlayer::Time() const {
    return _playing ? _playing->time : 0;
}

double ClipPlayer::NormalizedTime() const {
    return _playing ? _playing->NormalizedTime() : 0;
}

void ClipPlayer::SetSpeed(float speed) {
    _speed = speed;
    // The clip's own speed stays a factor: 2 in the clip and 0.5 here play at 1.
    if (_playing)
        _playing->speed = static_cast<double>(_playing->binding->GetClip().speed) * speed;
}

void ClipPlayer::OnStart() {
    if (_playOnStart && !_clip.name.empty() && !_playing)
        Play(_clip);
}

void ClipPlayer::OnUpdate(float deltaSeconds) {
    auto playing = _playing;
    if (!playing)
        return;
    const double delta = _unscaled ? Time::UnscaledDeltaTime().count() : deltaSeconds;
    const Clip& clip = playing->binding->GetClip();
    // A clip that ends moves at the full rate; a looping one is an ambient loop, drawn at the ambient rate.
    if (clip.wrap == ClipWrap::Once || (clip.wrap == ClipWrap::Clamp && playing->NormalizedTime() < 1))
        Redraw::Request();
    // A ping-pong cycle is the way there and back, so its period is twice the length.
    const double period = clip.wrap == ClipWrap::PingPong ? 2.0 * clip.length : clip.length;
    const double before = playing->time;
    const bool ended = playing->Step(delta);
    // An event may have played another clip or destroyed the player.
    if (_playing != playing || !IsPresent())
        return;
    // With something queued, a loop gives way once it crosses into another period: for period 0.5,
    // going from 0.4 to 0.6 changes the floor from 0 to 1.
    const bool loopEnded =
        !ended && period > 0 && !_queue.empty() && std::floor(before / period) != std::floor(playing->time / period);
    if (ended && clip.wrap == ClipWrap::Clamp && _queue.empty()) {
        // A clamped clip stays on its end; its task ends when it first gets there.
        playing->done.SetResult();
        return;
    }
    if (!ended && !loopEnded)
        return;
    // Cleared before Start, which would otherwise cancel this clip's task as that of a replaced
    // clip.
    _playing.reset();
    if (!_queue.empty()) {
        auto next = std::move(_queue.front());
        _queue.pop_front();
        try {
            Start(next);
        } catch (const ContentError& error) {
            LogError("{} cannot play {}: {}", DebugName(), next, error.what());
        }
    }
    // Completed last, so the next clip, if it could start, is already current when the task
    // finishes.
    Finish(playing, true);
}

// Cancels the running clip's task so that nobody is left waiting on a player that is gone.
void ClipPlayer::OnDestroyed() {
    _queue.clear();
    if (auto playing = _playing)
        Finish(playing, false);
}

} // namespace engine
