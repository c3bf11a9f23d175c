/*
 * Advances sprite frames and a rotation by the time of each update, and offers coroutines that
 * play animator states and wait for them to end. PlayStates starts the first state through
 * TryPlayAnimation, then for every state sleeps for its estimated rest and polls until it is over.
 * The animator is checked again after the waits, because its view may be gone by then.
 */
#include "ui/widgets/FrameAnimations.h"

#include "engine/anim/animator/Animator.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/graphics/Image.h"

#include <cmath>

namespace zuviva {

void DynamicAnimation::Describe(engine::ComponentDescription<DynamicAnimation>& description) {
    description.Field("key", &DynamicAnimation::_key).Field("frameDuration", &DynamicAnimation::_frameDuration);
}

void DynamicAnimation::SetImages(std::vector<engine::Sprite> sprites) {
    _sprites = std::move(sprites);
    // A shorter list can leave the index past its end, where Show would read outside the vector.
    if (_frame >= _sprites.size())
        _frame = 0;
}

void DynamicAnimation::Show() {
    if (_sprites.empty())
        return;
    auto node = GetNode().Lock();
    if (auto image = node ? node->GetComponent<engine::ui::Image>().Lock() : nullptr)
        image->SetSprite(_sprites[_frame]);
}

void DynamicAnimation::OnStart() {
    _frame = 0;
    _waited = 0;
    Show();
}

// A frame time of 0 or less has to be turned away first, since the loop below would never end with
// it.
void DynamicAnimation::OnUpdate(float deltaSeconds) {
    // With no frames it waits for some rather than spinning.
    if (_stopped || _sprites.empty() || _frameDuration <= 0)
        return;
    _waited += deltaSeconds;
    // The remainder is carried over, so the pace holds at uneven frame rates: at 0.05 a frame, an
    // update of 0.12 advances two frames and keeps about 0.02.
    while (_waited >= _frameDuration) {
        _waited -= _frameDuration;
        _frame = (_frame + 1) % _sprites.size();
    }
    Show();
}

void Rotate::OnStart() {
    // Starting from the node's own angles keeps its tilt about the other two axes.
    if (auto node = GetNode().Lock())
        _angle = node->LocalEulerAngles();
}

void Rotate::OnUpdate(float deltaSeconds) {
    auto node = GetNode().Lock();
    if (!node)
        return;
    _angle.y += deltaSeconds * 100;
    node->SetLocalEulerAngles(_angle);
}

namespace AnimatorExtensions {

engine::Task<bool> TryPlayAnimation(engine::Ref<engine::Animator> animator, std::string state, int layer,
                                    std::function<void()> startedAnimation) {
    auto live = animator.Lock();
    if (!live || !live->IsActiveAndEnabled()) {
        engine::LogError("{} is inactive cannot start animation", live ? live->DebugName() : "a removed animator");
        co_return false;
    }
    const auto index = static_cast<std::size_t>(layer);
    auto node = live->GetNode().Lock();
    // Copied now, because the timeout message needs it after the animator has been released.
    const std::string name = node ? node->Name() : std::string();
    if (!live->HasState(state, index)) {
        engine::LogError("could not find a state matching the string {} on layer {} in animator {}", state, layer,
                         name);
        co_return false;
    }
    live->Play(state, index);
    // Holding the strong pointer across the waits would keep the animator alive, and the checks
    // below could never see it go.
    live.reset();
    if (startedAnimation)
        startedAnimation();
    // An animator that goes with its view meanwhile, as a lounge closed mid-roll takes its die, ends the wait.
    for (int frame = 0; frame < MAX_FRAME_WAIT_TO_PLAY_ANIMATION; ++frame) {
        if (!animator)
            co_return false;
        if (animator->IsInState(state, index))
            co_return true;
        co_await engine::NextFrame();
    }
    if (!animator)
        co_return false;
    // A timeout is only logged; the state was found and told to play, so the result is still true.
    if (!animator->IsInState(state, index))
        engine::LogError("time to wait for animation to play timed out with animation {} on layer {} in animator {}",
                         state, layer, name);
    co_return true;
}

engine::Task<> PlayStates(engine::Ref<engine::Animator> animator, std::string state, int statesToWait, int layer) {
    if (!co_await TryPlayAnimation(animator, state, layer, {}))
        co_return;
    const auto index = static_cast<std::size_t>(layer);
    std::string current(animator->CurrentState(index));
    for (int played = 0; played < statesToWait; ++played) {
        co_await WaitForAnimation(GetCurrentStateRemainingAnimationTime(*animator.Lock(), layer));
        // The delay is only an estimate, so the rest is polled: the wait ends when the layer moves
        // to another state or the run reaches its end.
        while (animator && animator->CurrentState(index) == current && animator->NormalizedTime(index) < 1)
            co_await engine::NextFrame();
        if (!animator)
            co_return;
        // The next round waits for whatever state the layer is in now, such as the one that
        // followed by transition.
        current = std::string(animator->CurrentState(index));
    }
}

float GetCurrentStateRemainingAnimationTime(const engine::Animator& animator, int layer) {
    const auto index = static_cast<std::size_t>(layer);
    const double normalized = animator.NormalizedTime(index);
    // The whole part of the normalized time counts finished runs and is dropped: at 2.25 in a
    // state of 2 seconds, 0.75 * 2 = 1.5 seconds are left.
    return static_cast<float>(animator.StateLength(index) * (1 - (normalized - std::floor(normalized))));
}

engine::Task<> WaitForAnimation(float seconds) {
    // Even with nothing left to wait for, one frame passes, which gives the animator a chance to
    // move on.
    if (seconds <= 0)
        co_await engine::NextFrame();
    else
        co_await engine::Delay(engine::Seconds(seconds));
}

} // namespace AnimatorExtensions
} // namespace zuviva
