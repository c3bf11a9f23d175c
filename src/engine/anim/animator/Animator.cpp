/*
 * Steps the layers of a controller on each update: a layer's playhead advances, then the first
 * transition that holds moves the layer on through Enter. Parameter values live in one vector of
 * ints shared by the layers and indexed as in the controller, with bools and triggers kept as 0 or
 * 1. Waiters of PlayAsync go from their layer through Release into a queue, and Settle resumes
 * them. Moving a layer therefore means queueing first and settling last, because resumed code may
 * call straight back into the animator.
 */
#include "engine/anim/animator/Animator.h"

#include "engine/anim/clips/ClipLibrary.h"
#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/render/frame/Redraw.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace engine {

using Type = AnimatorController::ParameterType;
using Test = AnimatorController::Test;

void Animator::Describe(ComponentDescription<Animator>& description) {
    description.Field("controller", &Animator::_controllerKey).Field("unscaled", &Animator::_unscaled);
}

// Cancels whoever waited on the old controller, then starts each layer of the new one in its
// initial state. A null controller leaves no values and no layers, and the queries then answer
// empty or 0.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // The waiters must leave the layers before the clear below, which would otherwise drop them
    // without an outcome.
    for (auto& layer : _layers)
        Release(layer, false);
    _controller = std::move(controller);
    _values.clear();
    _layers.clear();
    if (!_controller) {
        Settle();
        return;
    }
    for (const auto& parameter : _controller->parameters)
        _values.push_back(parameter.initial);
    _layers.resize(_controller->layers.size());
    for (std::size_t layer = 0; layer < _layers.size(); ++layer)
        Enter(layer, _controller->layers[layer].initial);
    Settle();
}

// Puts the layer into the state at time 0, even when it is in that state already. Waiters on the
// state being left count as played. The caller checks both indices beforehand and calls Settle
// afterwards.
void Animator::Enter(std::size_t layer, std::size_t state) {
    const auto& described = _controller->layers[layer].states[state];
    auto& current = _layers[layer];
    Redraw::Request();
    Release(current, true);
    current.state = state;
    current.time = 0;
    // Cleared before the new clip is bound, so a clip that fails to load or bind leaves the state
    // current but without a playhead, and its time then counts in seconds.
    current.playhead.reset();
    if (described.clip.empty())
        return;
    try {
        auto head = std::make_shared<detail::Playhead>();
        auto clip = Service<ClipLibrary>().GetClip(described.clip);
        head->binding = std::make_shared<ClipBinding>(clip, *GetNode().Get());
        // The two speeds multiply: a clip at 2 in a state at 1.5 runs at 3, and a negative factor
        // in one of them runs it backwards.
        head->speed = static_cast<double>(clip->speed) * described.speed;
        head->Restart();
        current.playhead = std::move(head);
    } catch (const ContentError& error) {
        LogError("{} cannot play the state {}: {}", DebugName(), described.name, error.what());
    }
}

// Finds a parameter only when its type matches too, so SetBool on a trigger is logged and changes
// nothing. Without a controller no name is found.
std::optional<std::size_t> Animator::Parameter(std::string_view name, Type type) const {
    auto index = _controller ? _controller->FindParameter(name) : std::nullopt;
    if (!index || _controller->parameters[*index].type != type) {
        LogError("{} has no such parameter {}", DebugName(), name);
        return std::nullopt;
    }
    return index;
}

void Animator::SetTrigger(std::string_view name) {
    if (auto index = Parameter(name, Type::Trigger))
        _values[*index] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    if (auto index = Parameter(name, Type::Trigger))
        _values[*index] = 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (auto index = Parameter(name, Type::Bool))
        _values[*index] = value ? 1 : 0;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (auto index = Parameter(name, Type::Int))
        _values[*index] = value;
}

bool Animator::GetBool(std::string_view name) const {
    auto index = Parameter(name, Type::Bool);
    return index && _values[*index] != 0;
}

int Animator::GetInteger(std::string_view name) const {
    auto index = Parameter(name, Type::Int);
    return index ? _values[*index] : 0;
}

// Queues the waiters with their outcome and resumes nobody, so it can be called in the middle of
// an update. With played they get a result, without it a cancellation.
void Animator::Release(Layer& layer, bool played) {
    for (auto& source : layer.waiting)
        _settling.emplace_back(std::move(source), played);
    layer.waiting.clear();
}

void Animator::Settle() {
    // Whoever resumes may play states or replace the controller, so nothing of the animator is touched after.
    auto settling = std::move(_settling);
    _settling.clear();
    // Waiters queued by resumed code land in the member, not in the list walked here, so the loop
    // stays valid.
    for (auto& [source, played] : settling) {
        if (played)
            source.SetResult();
        else
            source.SetCanceled();
    }
}

bool Animator::HasState(std::string_view state, std::size_t layer) const {
    if (!_controller || layer >= _controller->layers.size())
        return false;
    return std::ranges::any_of(_controller->layers[layer].states,
                               [&](const auto& known) { return known.name == state; });
}

bool Animator::Play(std::string_view state, std::size_t layer) {
    if (!HasState(state, layer))
        return false;
    const auto& states = _controller->layers[layer].states;
    // HasState has already checked the layer and the name, so this search finds a state.
    Enter(layer, static_cast<std::size_t>(std::ranges::find(states, state, &AnimatorController::State::name) -
                                          states.begin()));
    Settle();
    return true;
}

bool Animator::PlayAt(std::string_view state, std::size_t layer, double normalizedTime) {
    if (!Play(state, layer))
        return false;
    if (auto& head = _layers[layer].playhead) {
        // Running time is the normalised time multiplied by the clip's length: 0.5 of a 4-second
        // clip is 2 seconds. The pose is applied here instead of waiting for the next update.
        head->time = normalizedTime * head->binding->GetClip().length;
        head->fresh = false;
        head->binding->Sample(head->binding->Wrap(head->time));
    }
    return true;
}

Task<> Animator::PlayAsync(std::string_view state, std::size_t layer) {
    TaskCompletionSource<> played;
    if (!Play(state, layer)) {
        played.SetException(
            std::invalid_argument(fmt::format("{} has no state {} on layer {}", DebugName(), state, layer)));
        return played.GetTask();
    }
    // Added only after Play, because Enter releases the waiters it finds on the layer; added
    // earlier, this one would end at once.
    _layers[layer].waiting.push_back(played);
    return played.GetTask();
}

// A 3-second clip at speed -1.5 takes 2 seconds. A speed of 0 has no end and gives 0 instead of
// dividing by it.
double Animator::StateLength(std::size_t layer) const {
    if (layer >= _layers.size() || !_layers[layer].playhead)
        return 0;
    const auto& head = *_layers[layer].playhead;
    const double speed = std::abs(head.speed);
    return speed > 0 ? head.binding->GetClip().length / speed : 0;
}

// Setting the same controller again returns the parameters to their initial values, restarts the
// layers and cancels their waiters. The exchange resets the flag, so enabling without an earlier
// disabling restarts nothing.
void Animator::OnEnabled() {
    if (std::exchange(_disabled, false) && !_keepStateOnDisable && _controller)
        SetController(_controller);
}

void Animator::OnDisabled() {
    _disabled = true;
}

void Animator::OnDestroyed() {
    for (auto& layer : _layers)
        Release(layer, false);
    Settle();
}

std::optional<std::size_t> Animator::LayerIndex(std::string_view name) const {
    if (_controller)
        for (std::size_t i = 0; i < _controller->layers.size(); ++i)
            if (_controller->layers[i].name == name)
                return i;
    return std::nullopt;
}

// CurrentState is empty without a controller, so an empty name must be refused first or it would
// match.
bool Animator::IsInState(std::string_view state, std::size_t layer) const {
    return !state.empty() && CurrentState(layer) == state;
}

std::string_view Animator::CurrentState(std::size_t layer) const {
    if (!_controller || layer >= _layers.size())
        return {};
    return _controller->layers[layer].states[_layers[layer].state].name;
}

// A state without a playhead has no length to divide by, so its answer is in seconds.
double Animator::NormalizedTime(std::size_t layer) const {
    if (layer >= _layers.size())
        return 0;
    const auto& current = _layers[layer];
    return current.playhead ? current.playhead->NormalizedTime() : current.time;
}

bool Animator::Holds(const AnimatorController::Transition& transition, const Layer& layer) const {
    // A transition with a source needs exactly that state. One from any state is passed over when
    // the layer is already in its target, or it would restart the target on every update while its
    // conditions hold.
    if (transition.from ? *transition.from != layer.state : transition.to == layer.state)
        return false;
    // At a negative speed, a normalised time of 0.25 means that 0.75 of the run is done, which
    // satisfies an exit time of 0.75. The tolerance accepts a time that rounding left just short.
    if (transition.exitTime) {
        const double normalized = layer.playhead ? layer.playhead->NormalizedTime() : layer.time;
        // A state that runs backwards counts its progress from its end.
        const bool backwards = layer.playhead && layer.playhead->speed < 0;
        if ((backwards ? 1 - normalized : normalized) < *transition.exitTime - 1e-6)
            return false;
    }
    for (const auto& condition : transition.conditions) {
        const int value = _values[condition.parameter];
        const bool holds = [&] {
            switch (condition.test) {
            case Test::IsSet:
                return value != 0;
            case Test::IsClear:
                return value == 0;
            case Test::Equals:
                return value == condition.value;
            case Test::NotEquals:
                return value != condition.value;
            case Test::Greater:
                return value > condition.value;
            case Test::Less:
                return value < condition.value;
            }
            return false;
        }();
        if (!holds)
            return false;
    }
    return true;
}

void Animator::OnStart() {
    LoadController();
}

// Does nothing once a controller is set, so one that was set or loaded before the start is kept
// when OnStart gets here.
void Animator::LoadController() {
    if (!_controller && !_controllerKey.name.empty()) {
        try {
            SetController(Service<ClipLibrary>().GetController(_controllerKey.name));
        } catch (const ContentError& error) {
            LogError("{} has no controller: {}", DebugName(), error.what());
        }
    }
}

void Animator::OnUpdate(float deltaSeconds) {
    if (!_controller)
        return;
    const double delta = _unscaled ? Time::UnscaledDeltaTime().count() : deltaSeconds;
    // Held locally so that the comparison and the transitions below use a live object even when an
    // event drops the member.
    auto controller = _controller;
    for (std::size_t index = 0; index < _layers.size(); ++index) {
        // The copied pointer keeps the playhead alive through Step, since an event may enter
        // another state and replace it.
        if (auto head = _layers[index].playhead) {
            // A state whose clip ends moves at the full rate; one that loops is an ambient loop.
            const ClipWrap wrap = head->binding->GetClip().wrap;
            if ((wrap == ClipWrap::Once || wrap == ClipWrap::Clamp) && NormalizedTime(index) < 1)
                Redraw::Request();
            head->Step(delta);
        } else
            _layers[index].time += delta;
        // An event may have destroyed the animator or replaced its controller.
        if (!IsPresent() || _controller != controller)
            break;
        // Read afresh after the step, because an event may have moved the layer to a new state.
        const auto& head = _layers[index].playhead;
        const double progress = head && head->speed < 0 ? 1 - NormalizedTime(index) : NormalizedTime(index);
        // A looping clip releases its waiters after the first run, and a state without a clip does
        // so after one second.
        if (progress >= 1 - 1e-6)
            Release(_layers[index], true);
        // Order decides: the first transition that holds wins, and a layer makes at most one here
        // per update.
        for (const auto& transition : controller->layers[index].transitions) {
            if (!Holds(transition, _layers[index]))
                continue;
            // The values are shared, so a trigger used here is already clear for the layers that
            // follow in this update.
            for (const auto& condition : transition.conditions)
                if (controller->parameters[condition.parameter].type == Type::Trigger)
                    _values[condition.parameter] = 0;
            Enter(index, transition.to);
            break;
        }
    }
    Settle();
}

} // namespace engine
