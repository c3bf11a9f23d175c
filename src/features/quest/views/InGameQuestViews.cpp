/*
 * Draws the quest's progress bar and moves a received boost across the screen. The bar remembers
 * the last state it was given, so an update can animate from there to the new one, in one fill
 * within a stage or in two when the stage changes. The fill effect's angle follows the fill amount
 * on each tween update. The boost's path is separate: it comes from the settings components found
 * below its node, played one after another.
 */
#include "features/quest/views/InGameQuestViews.h"

#include "assets/ViewModel.h"
#include "core/app/BgModel.h"
#include "engine/anim/clips/ClipPlayer.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/async/WhenAll.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "features/quest/views/QuestBoostViews.h"
#include "features/quest/views/SagaRibbonView.h"

#include <algorithm>

namespace zuviva {

void InGameQuestBoostView::Describe(engine::ComponentDescription<InGameQuestBoostView>& description) {
    using V = InGameQuestBoostView;
    description.Field("_questImage", &V::_questImage)
        .Required("_barFill", &V::_barFill)
        .Field("_barFillEffect", &V::_barFillEffect)
        .Field("_duration", &V::_duration)
        .Field("_ease", &V::_ease)
        .Required("_ribbon", &V::_ribbon)
        .Field("_questPointsReceived", &V::_questPointsReceived)
        .Field("_inAnimation", &V::_inAnimation)
        .Field("_outAnimation", &V::_outAnimation);
}

void InGameQuestBoostView::Initialize(QuestProgressBarState initialState) {
    // The icon comes first: a quest without a usable icon path can hide this node at once, and
    // `UpdateView` then returns without drawing.
    UpdateQuestImage();
    // Stored here as well, because `UpdateView` records nothing while the node is inactive. A
    // later animated update then still has a state to start from.
    _currentProgressState = initialState;
    std::ignore = UpdateView(initialState, false);
}

engine::Task<> InGameQuestBoostView::UpdateView(QuestProgressBarState newState, bool shouldAnimate) {
    if (!GetNode()->ActiveInHierarchy())
        co_return;
    // The new state is recorded before the first wait, so a call that arrives during an animation
    // takes this state as its previous one.
    const auto previous = std::exchange(_currentProgressState, newState);
    if (!shouldAnimate || !previous) {
        SetRibbon(newState.Stage);
        co_await FillBar(newState.Percent, std::nullopt, false);
        co_return;
    }
    PlayPointsReceivedAnimation();
    if (newState.Stage == previous->Stage) {
        co_await FillBar(newState.Percent, previous->Percent, true);
        co_return;
    }
    // A stage passed: the old one fills up, and the new one fills from empty.
    co_await FillBar(FULL_BAR_PERCENT, previous->Percent, true);
    SetRibbon(newState.Stage);
    co_await FillBar(newState.Percent, EMPTY_BAR_PERCENT, true);
}

// Without `fromPercent` an animated fill starts from wherever the bar stands. Percentages outside
// 0 to 1 are clamped, so 1.3 fills the bar exactly to 1.
engine::Task<> InGameQuestBoostView::FillBar(float toPercent, std::optional<float> fromPercent, bool shouldAnimate) {
    const float clamped = GetClampedPercent(toPercent);
    const glm::vec3 rotation = GetFillEffectRotationByPercent(clamped);
    if (!shouldAnimate) {
        _barFill->SetFillAmount(clamped);
        if (_barFillEffect)
            _barFillEffect->GetNode()->SetLocalEulerAngles(rotation);
        co_return;
    }
    if (fromPercent)
        _barFill->SetFillAmount(GetClampedPercent(*fromPercent));
    // The effect has no tween of its own: each update reads the eased fill amount back, which
    // keeps the two together on any curve. The callback checks `self` in case the view goes away
    // while the tween runs.
    co_await engine::Tweens::Fill(_barFill, clamped, engine::Seconds(_duration))
        .SetEase(_ease)
        .OnUpdate([self = engine::Ref<InGameQuestBoostView>(
                       std::static_pointer_cast<InGameQuestBoostView>(SharedFromThis()))] {
            if (self)
                self->OnBarFill();
        });
}

void InGameQuestBoostView::OnBarFill() {
    // The angle is negative: a quarter-full bar gives 0.25 * -360 = -90 degrees.
    _fillEffectRotation.z = _barFill->FillAmount() * -FULL_CIRCLE_DEGREES;
    if (_barFillEffect)
        _barFillEffect->GetNode()->SetLocalEulerAngles(_fillEffectRotation);
}

glm::vec3 InGameQuestBoostView::GetFillEffectRotationByPercent(float percent) {
    // A full bar gives 0 instead of -360, which is the same pose. The exact comparison works
    // because clamping returns the bound itself. The result is also kept in `_fillEffectRotation`.
    _fillEffectRotation.z = percent == FULL_BAR_PERCENT ? 0 : percent * -FULL_CIRCLE_DEGREES;
    return _fillEffectRotation;
}

float InGameQuestBoostView::GetClampedPercent(float percent) {
    return std::clamp(percent, EMPTY_BAR_PERCENT, FULL_BAR_PERCENT);
}

void InGameQuestBoostView::SetRibbon(int stage) {
    _ribbon->UpdateStageText(stage);
}

void InGameQuestBoostView::PlayClip(const std::string& name) {
    if (name.empty())
        return;
    if (const auto player = GetNode()->GetComponent<engine::ClipPlayer>())
        player->Play(name);
}

void InGameQuestBoostView::PlayInAnimation(bool shouldSkipToEnd) {
    if (!shouldSkipToEnd) {
        PlayClip(_inAnimation);
        return;
    }
    // The clip's last pose, in this frame.
    if (const auto player = GetNode()->GetComponent<engine::ClipPlayer>(); player && !_inAnimation.empty())
        player->Sample(_inAnimation, 1e6);
}

void InGameQuestBoostView::PlayOutAnimation() {
    PlayClip(_outAnimation);
}

void InGameQuestBoostView::PlayPointsReceivedAnimation() {
    PlayClip(_questPointsReceived);
}

void InGameQuestBoostView::SetBoostIcon(std::optional<engine::Sprite> sprite) {
    if (!_questImage)
        return;
    _questImage->GetNode()->SetActive(sprite.has_value());
    if (sprite)
        _questImage->SetSprite(*sprite);
}

void InGameQuestBoostView::UpdateQuestImage() {
    // The icon may arrive after the view is gone, so both callbacks check the reference first.
    // With no current quest neither is called, and the bar stays as it is.
    const engine::Ref<InGameQuestBoostView> self(std::static_pointer_cast<InGameQuestBoostView>(SharedFromThis()));
    LoadQuestBoostIcon(
        [self](engine::Sprite sprite) {
            if (self)
                self->SetBoostIcon(std::move(sprite));
        },
        [self] {
            // Without the quest's icon the bar does not show.
            if (self)
                self->GetNode()->SetActive(false);
        });
}

void BoostTweenSettings::Describe(engine::ComponentDescription<BoostTweenSettings>& description) {
    using S = BoostTweenSettings;
    description.Required("start", &S::StartPosition)
        .Required("end", &S::EndPosition)
        .Field("duration", &S::Duration)
        .Field("easeX", &S::EaseX)
        .Field("easeY", &S::EaseY);
}

// Each move is awaited before the next, so two moves of 0.5 seconds take 1 second. A move that
// lacks a point is skipped and the rest still play.
engine::Task<> InGameBoostReceivedTweens::PlayTweensOnTransform(engine::Ref<engine::Node> transformToMove) {
    for (const auto& tween : GetNode()->GetComponentsInChildren<BoostTweenSettings>(true))
        co_await PlayBoostTween(tween, transformToMove);
}

engine::Task<> InGameBoostReceivedTweens::PlayBoostTween(engine::Ref<BoostTweenSettings> tween,
                                                         engine::Ref<engine::Node> moved) {
    if (!tween || !tween->StartPosition || !tween->EndPosition || !moved)
        co_return;
    // Both points are read once, at the start; moving them later does not bend the path. The node
    // jumps to the start point but keeps its own depth.
    const glm::vec3 start = tween->StartPosition->WorldPosition();
    const glm::vec3 end = tween->EndPosition->WorldPosition();
    moved->SetWorldPosition({start.x, start.y, moved->WorldPosition().z});
    const engine::Seconds duration(tween->Duration);
    // One tween per axis lets the curves differ: with unequal eases the path bends, with equal
    // ones it is a straight line.
    co_await engine::WhenAll(
        engine::Tweens::MoveAxis(moved, engine::Axis::X, end.x, duration).SetEase(tween->EaseX).AsTask(),
        engine::Tweens::MoveAxis(moved, engine::Axis::Y, end.y, duration).SetEase(tween->EaseY).AsTask());
}

} // namespace zuviva
