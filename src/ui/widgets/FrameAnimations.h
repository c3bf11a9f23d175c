#pragma once

#include "engine/async/Task.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {
class Animator;
}

namespace zuviva {

/// Cycles its image through a list of sprites at a fixed frame time while its node is shown. A skin can hand it new
/// frames: those whose names hold its `key`.
class DynamicAnimation : public engine::Component {
public:
    static void Describe(engine::ComponentDescription<DynamicAnimation>& description);

    const std::string& Key() const { return _key; }
    void SetImages(std::vector<engine::Sprite> sprites);
    std::size_t FrameIndex() const { return _frame; }

protected:
    void OnStart() override;
    void OnUpdate(float deltaSeconds) override;
    void OnDisabled() override { _stopped = true; }

private:
    void Show();

    std::string _key;
    std::vector<engine::Sprite> _sprites;
    float _frameDuration = 0.05f;
    std::size_t _frame = 0;
    float _waited = 0;
    // Once its node is hidden it stays still, also when shown again.
    bool _stopped = false;
};

/// Spins its node about the vertical axis at 100 degrees a second.
class Rotate : public engine::Component {
protected:
    void OnStart() override;
    void OnUpdate(float deltaSeconds) override;

private:
    glm::vec3 _angle{0};
};

/// Plays animator states and waits for them, for views that step through "enter", "land" and "exit".
namespace AnimatorExtensions {

inline constexpr int MAX_FRAME_WAIT_TO_PLAY_ANIMATION = 15;

/// Plays the state and waits until the layer is in it, at most that many frames. False when it could not start:
/// an animator that is off, or a state it lacks; both are logged.
engine::Task<bool> TryPlayAnimation(engine::Ref<engine::Animator> animator, std::string state, int layer,
                                    std::function<void()> startedAnimation);
/// Plays the state and waits until it and the next `statesToWait - 1` states have played out.
engine::Task<> PlayStates(engine::Ref<engine::Animator> animator, std::string state, int statesToWait, int layer);
inline engine::Task<> PlaySingleState(engine::Ref<engine::Animator> animator, std::string state, int layer = 0) {
    return PlayStates(std::move(animator), std::move(state), 1, layer);
}
/// Seconds left of the current run of the layer's state.
float GetCurrentStateRemainingAnimationTime(const engine::Animator& animator, int layer);
/// That many seconds of game time, or one frame for none.
engine::Task<> WaitForAnimation(float seconds);

} // namespace AnimatorExtensions
} // namespace zuviva
