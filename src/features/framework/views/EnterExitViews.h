#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Animator;
class Node;
namespace ui {
class CanvasGroup;
}
} // namespace engine

namespace zuviva {

/// A feature view that comes in by its animator's "Enter" state and goes by "Exit", and remembers which it did last,
/// so that asking twice for the same does nothing.
class BaseEnterExitAnimatedView : public engine::Component {
public:
    static constexpr const char* ANIMATION_NAME_ENTER = "Enter";
    static constexpr const char* ANIMATION_NAME_EXIT = "Exit";
    enum class state { inside = 0, outside = 1 };

    static void Describe(engine::ComponentDescription<BaseEnterExitAnimatedView>& description);

    state State() const { return _state; }

    /// Start the state at once, on the first layer that has it; the remembered side stays.
    void PlayEnterAnimation();
    void PlayExitAnimation();

protected:
    void SetState(state value) { _state = value; }
    void TryPlayEnterAnimation();
    void TryPlayExitAnimation();
    void PlayEnterAnimation(const engine::Ref<engine::Animator>& anim);
    void PlayExitAnimation(const engine::Ref<engine::Animator>& anim);

    /// Play the state to its end on layer 0; the `Try` forms change side once it has played.
    engine::Task<> TryPlayEnterAnimationCoro();
    engine::Task<> TryPlayExitAnimationCoro();
    engine::Task<> PlayEnterAnimationCoro();
    engine::Task<> PlayExitAnimationCoro();
    engine::Task<> PlayEnterAnimationCoro(engine::Ref<engine::Animator> anim);
    engine::Task<> PlayExitAnimationCoro(engine::Ref<engine::Animator> anim);
    /// Changes side first, then plays the state of the new side.
    engine::Task<> ToggleAnimationCoro();

    engine::Ref<engine::Animator> _anim;

private:
    void PlayNow(const engine::Ref<engine::Animator>& anim, const char* stateName);
    engine::Task<> PlayToEnd(engine::Ref<engine::Animator> anim, std::string stateName);
    bool HasAnimator(const engine::Ref<engine::Animator>& anim) const;

    state _state = state::inside;
};

/// What fades a view in and out.
class IUIFade {
public:
    virtual ~IUIFade() = default;
    virtual engine::Task<> FadeOut() = 0;
    /// Nodes, each with whether it keeps taking touches, that stay in full view while the rest fades out.
    virtual engine::Task<> FadeOut(std::vector<std::pair<engine::Ref<engine::Node>, bool>> exceptions) = 0;
    virtual engine::Task<> FadeOut(float duration) = 0;
    virtual engine::Task<> FadeIn() = 0;
    virtual engine::Task<> FadeIn(float duration) = 0;
};

/// Fades a set of canvas groups together. A fade-out lets touches through at once; a fade-in takes them again
/// only once it has ended. The last fade started wins.
class IUIFadeView : public engine::Component, public IUIFade {
public:
    static void Describe(engine::ComponentDescription<IUIFadeView>& description);

    engine::Task<> FadeOut() override;
    engine::Task<> FadeOut(std::vector<std::pair<engine::Ref<engine::Node>, bool>> exceptions) override;
    engine::Task<> FadeOut(float duration) override;
    engine::Task<> FadeIn() override;
    engine::Task<> FadeIn(float duration) override;
    /// Eases every group from its own alpha to `endValue`, then waits the duration out. `startValue` is not applied.
    engine::Task<> FadeCanvasGroups(float startValue, float endValue, float duration);

    void SetFadeGroups(std::vector<engine::Ref<engine::ui::CanvasGroup>> groups) { _fadeGroups = std::move(groups); }

protected:
    void OnCreated() override;

private:
    void SetBlocksRaycasts(bool blocks);
    void ReleaseExceptions();

    /// Content names a node: the canvas groups on it and on its children fade together.
    engine::Ref<engine::Node> _fadeGroupsRoot;
    std::vector<engine::Ref<engine::ui::CanvasGroup>> _fadeGroups;
    float _defaultFadeOutTime = 1;
    float _defaultFadeInTime = 1;
    std::vector<engine::Ref<engine::ui::CanvasGroup>> _canvasGroupExceptions;
};

} // namespace zuviva
