#pragma once

#include "engine/anim/animator/AnimatorController.h"
#include "engine/anim/clips/ClipPlayer.h"
#include "engine/scene/Component.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

/// Runs an animator controller on its node: each layer plays the clip of its current state and moves to another
/// state when a transition's conditions hold, its exit time has passed, or both. Triggers stay set until a
/// transition uses them.
///
///     <Animator controller="lobby/chest"/>
class Animator : public Component {
public:
    static void Describe(ComponentDescription<Animator>& description);

    /// Starts every layer in its first state; the controller named in content is set at start.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return _controller.get(); }

    /// Unknown parameters, or ones of another type, are logged and left alone.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;

    /// Moves the layer into the state at once, from its start; false when the layer has no such state.
    bool Play(std::string_view state, std::size_t layer = 0);
    /// As `Play`, from `normalizedTime` of the state's clip without firing the events before it, so that 1 shows
    /// the state's end at once.
    bool PlayAt(std::string_view state, std::size_t layer, double normalizedTime);
    /// As `Play`; the task ends once the state has played to its end or the layer has left it, and is cancelled
    /// when the animator goes. It fails for a state that the layer does not have.
    Task<> PlayAsync(std::string_view state, std::size_t layer = 0);
    bool HasState(std::string_view state, std::size_t layer = 0) const;
    /// Seconds that one run of the current state takes at its speed; 0 for a state without a clip.
    double StateLength(std::size_t layer = 0) const;
    /// Keeps the states when the animator is disabled, instead of starting over when it is enabled again.
    void SetKeepStateOnDisable(bool keep) { _keepStateOnDisable = keep; }
    /// Loads the controller that content names now, not at the start, for a caller that plays a state at once.
    void LoadController();

    std::optional<std::size_t> LayerIndex(std::string_view name) const;
    bool IsInState(std::string_view state, std::size_t layer = 0) const;
    /// The current state's name, or empty before the controller is set.
    std::string_view CurrentState(std::size_t layer = 0) const;
    /// The state's time over its clip's length: 1 at the end of its first run, more as it loops on.
    double NormalizedTime(std::size_t layer = 0) const;

protected:
    void OnStart() override;
    void OnUpdate(float deltaSeconds) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    struct Layer {
        std::size_t state = 0;
        std::shared_ptr<detail::Playhead> playhead;
        /// The time of a state without a clip.
        double time = 0;
        /// Whoever waits for the current state to play out.
        std::vector<TaskCompletionSource<>> waiting;
    };

    /// Hands the layer's waiters to `Settle`, which resumes them once the animator is in a consistent state.
    void Release(Layer& layer, bool played);
    void Settle();

    void Enter(std::size_t layer, std::size_t state);
    bool Holds(const AnimatorController::Transition& transition, const Layer& layer) const;
    std::optional<std::size_t> Parameter(std::string_view name, AnimatorController::ParameterType type) const;

    AnimatorKey _controllerKey;
    bool _unscaled = false;
    bool _keepStateOnDisable = false;
    bool _disabled = false;
    std::shared_ptr<const AnimatorController> _controller;
    std::vector<int> _values;
    std::vector<Layer> _layers;
    std::vector<std::pair<TaskCompletionSource<>, bool>> _settling;
};

} // namespace engine
