/*
 * Plays a view's enter and exit animations while remembering which side it is on, and fades canvas
 * groups in and out. The animation half has calls that start a state and return, searching the
 * animator's layers for it, and coroutines that wait for a state on layer 0 to end; the Try and
 * toggle forms share _state. The fade half replaces running tweens with new ones and waits out the
 * duration. A fade-out can set nodes apart with canvas groups that ignore their parents, and a
 * fade-in that runs to its end removes those groups again.
 */
#include "features/framework/views/EnterExitViews.h"

#include "engine/anim/animator/Animator.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "ui/widgets/FrameAnimations.h"

namespace zuviva {

void BaseEnterExitAnimatedView::Describe(engine::ComponentDescription<BaseEnterExitAnimatedView>& description) {
    description.Field("_anim", &BaseEnterExitAnimatedView::_anim);
}

bool BaseEnterExitAnimatedView::HasAnimator(const engine::Ref<engine::Animator>& anim) const {
    if (anim)
        return true;
    auto node = GetNode().Lock();
    engine::LogError("missing animator on {}", node ? node->Name() : std::string());
    return false;
}

void BaseEnterExitAnimatedView::PlayNow(const engine::Ref<engine::Animator>& anim, const char* stateName) {
    if (!HasAnimator(anim))
        return;
    auto animator = anim.Lock();
    const auto* controller = animator->Controller();
    // Without a controller there is no layer count to read, so just layer 0 is tried. With several
    // layers the lowest one that has the state plays it, and the search stops there.
    const std::size_t layers = controller ? controller->layers.size() : 1;
    for (std::size_t layer = 0; layer < layers; ++layer)
        if (animator->HasState(stateName, layer)) {
            animator->Play(stateName, layer);
            return;
        }
    engine::LogError("could not find a state matching the string {} in animator {}", stateName, animator->DebugName());
}

void BaseEnterExitAnimatedView::PlayEnterAnimation() {
    PlayEnterAnimation(_anim);
}
void BaseEnterExitAnimatedView::PlayExitAnimation() {
    PlayExitAnimation(_anim);
}
void BaseEnterExitAnimatedView::PlayEnterAnimation(const engine::Ref<engine::Animator>& anim) {
    PlayNow(anim, ANIMATION_NAME_ENTER);
}
void BaseEnterExitAnimatedView::PlayExitAnimation(const engine::Ref<engine::Animator>& anim) {
    PlayNow(anim, ANIMATION_NAME_EXIT);
}

void BaseEnterExitAnimatedView::TryPlayEnterAnimation() {
    if (_state != state::outside)
        return;
    PlayEnterAnimation(_anim);
    _state = state::inside;
}

void BaseEnterExitAnimatedView::TryPlayExitAnimation() {
    if (_state == state::outside)
        return;
    PlayExitAnimation(_anim);
    _state = state::outside;
}

// Takes the animator and the name by value: a coroutine keeps its parameters in its own frame, so
// they stay valid through the wait whatever happens to the caller's copies.
engine::Task<> BaseEnterExitAnimatedView::PlayToEnd(engine::Ref<engine::Animator> anim, std::string stateName) {
    if (!HasAnimator(anim))
        co_return;
    co_await AnimatorExtensions::PlaySingleState(std::move(anim), std::move(stateName), 0);
}

engine::Task<> BaseEnterExitAnimatedView::PlayEnterAnimationCoro() {
    return PlayEnterAnimationCoro(_anim);
}
engine::Task<> BaseEnterExitAnimatedView::PlayExitAnimationCoro() {
    return PlayExitAnimationCoro(_anim);
}
engine::Task<> BaseEnterExitAnimatedView::PlayEnterAnimationCoro(engine::Ref<engine::Animator> anim) {
    return PlayToEnd(std::move(anim), ANIMATION_NAME_ENTER);
}
engine::Task<> BaseEnterExitAnimatedView::PlayExitAnimationCoro(engine::Ref<engine::Animator> anim) {
    return PlayToEnd(std::move(anim), ANIMATION_NAME_EXIT);
}

engine::Task<> BaseEnterExitAnimatedView::TryPlayEnterAnimationCoro() {
    if (_state != state::outside)
        co_return;
    // The routine may outlive the view; it then ends with it.
    const auto alive = DestroyToken();
    co_await PlayEnterAnimationCoro(_anim);
    alive.ThrowIfCanceled();
    _state = state::inside;
}

engine::Task<> BaseEnterExitAnimatedView::TryPlayExitAnimationCoro() {
    if (_state == state::outside)
        co_return;
    // Taken before the wait, because afterwards the view may be gone and could no longer be asked
    // for its token.
    const auto alive = DestroyToken();
    co_await PlayExitAnimationCoro(_anim);
    // Has to come before the write to _state, which would otherwise touch a destroyed view. Until
    // this point State() still reports the old side.
    alive.ThrowIfCanceled();
    _state = state::outside;
}

engine::Task<> BaseEnterExitAnimatedView::ToggleAnimationCoro() {
    // Without an animator the side stays as it was.
    if (!HasAnimator(_anim))
        co_return;
    // Flipped before the wait, so a second toggle during the animation already sees the new side
    // and plays the opposite state. From inside, the side becomes outside and "Exit" plays.
    // Nothing after the wait touches the view.
    _state = _state == state::inside ? state::outside : state::inside;
    co_await PlayToEnd(_anim, _state == state::inside ? ANIMATION_NAME_ENTER : ANIMATION_NAME_EXIT);
}

void IUIFadeView::Describe(engine::ComponentDescription<IUIFadeView>& description) {
    description.Field("_fadeGroups", &IUIFadeView::_fadeGroupsRoot)
        .Field("_defaultFadeOutTime", &IUIFadeView::_defaultFadeOutTime)
        .Field("_defaultFadeInTime", &IUIFadeView::_defaultFadeInTime);
}

void IUIFadeView::OnCreated() {
    auto root = _fadeGroupsRoot.Lock();
    // Groups handed over through SetFadeGroups before creation take precedence over the content's
    // root.
    if (!root || !_fadeGroups.empty())
        return;
    if (auto own = root->GetComponent<engine::ui::CanvasGroup>())
        _fadeGroups.push_back(own);
    // Looks at direct children only; a canvas group deeper down is not collected and fades just
    // through its parents.
    for (const auto& child : root->Children())
        if (auto group = child->GetComponent<engine::ui::CanvasGroup>())
            _fadeGroups.push_back(group);
}

void IUIFadeView::SetBlocksRaycasts(bool blocks) {
    for (const auto& group : _fadeGroups)
        if (auto live = group.Lock())
            live->SetBlocksRaycasts(blocks);
}

engine::Task<> IUIFadeView::FadeOut() {
    return FadeOut(_defaultFadeOutTime);
}

// A plain function rather than a coroutine, so touches are let through during the call itself,
// before the returned task is awaited.
engine::Task<> IUIFadeView::FadeOut(float duration) {
    SetBlocksRaycasts(false);
    return FadeCanvasGroups(1, 0, duration);
}

engine::Task<> IUIFadeView::FadeOut(std::vector<std::pair<engine::Ref<engine::Node>, bool>> exceptions) {
    for (const auto& [object, blocks] : exceptions) {
        auto node = object.Lock();
        if (!node)
            continue;
        engine::Ref<engine::ui::CanvasGroup> group = node->GetComponent<engine::ui::CanvasGroup>();
        if (!group)
            group = node->AddComponent<engine::ui::CanvasGroup>();
        // Detaches the node from its parents' alpha and touch settings; without this it would fade
        // along with them despite its own alpha of 1.
        group->SetIgnoreParentGroups(true);
        group->SetAlpha(1);
        group->SetBlocksRaycasts(blocks);
        // Remembered so that ReleaseExceptions can take the group off once the view is back.
        _canvasGroupExceptions.push_back(group);
    }
    return FadeOut(_defaultFadeOutTime);
}

engine::Task<> IUIFadeView::FadeIn() {
    return FadeIn(_defaultFadeInTime);
}

engine::Task<> IUIFadeView::FadeIn(float duration) {
    // A fade that outlives its view ends with it, in the wait below.
    co_await FadeCanvasGroups(0, 1, duration);
    // Both steps wait for the fade to end. Releasing the exceptions earlier would put their nodes
    // back under parents that are still partly transparent, and they would dim.
    SetBlocksRaycasts(true);
    ReleaseExceptions();
}

engine::Task<> IUIFadeView::FadeCanvasGroups(float startValue, float endValue, float duration) {
    // A tween left running would keep writing its own alpha against the new one. A fade-out
    // stopped at 0.4 leaves the group there, and a following fade-in goes from 0.4 to 1 over its
    // full duration.
    for (const auto& group : _fadeGroups)
        if (auto live = group.Lock())
            engine::Tweens::Kill(*live);
    for (const auto& group : _fadeGroups)
        if (group)
            engine::Tweens::Fade(group, endValue, engine::Seconds(duration));
    co_await engine::Delay(engine::Seconds(duration), DestroyToken());
}

void IUIFadeView::ReleaseExceptions() {
    // The groups go even where the object carried one before it was listed.
    for (const auto& group : _canvasGroupExceptions)
        if (auto live = group.Lock())
            live->Destroy();
    _canvasGroupExceptions.clear();
}

} // namespace zuviva
