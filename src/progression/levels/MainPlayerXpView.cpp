/*
 * Moves an experience bar to a new level and progress, at once or as a chain of fills. Each update
 * takes a new run number and kills the running tween; a coroutine compares its own number with the
 * current one after a wait and gives up when it is stale. The level on the label is tracked apart
 * from the target data, because during a rise the label lags behind. An optional effect is placed
 * at the end of the fill whenever the fill changes during a rise.
 */
#include "progression/levels/MainPlayerXpView.h"

#include "engine/anim/clips/ClipPlayer.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/async/ScopeGuard.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"

#include <algorithm>

namespace zuviva {

void MainPlayerXpView::Describe(engine::ComponentDescription<MainPlayerXpView>& description) {
    using V = MainPlayerXpView;
    description.Required("_playerLevelText", &V::_playerLevelText)
        .Required("_xpProgressBar", &V::_xpProgressBar)
        .Field("_inAnimation", &V::_inAnimation)
        .Field("_fillParticalEffect", &V::_fillParticalEffect)
        .Field("_duration", &V::_duration)
        .Field("_ease", &V::_ease);
}

float MainPlayerXpView::GetClampedProgress(int xpProgressRatio) {
    // Clamped as an integer, then divided as a float: 37 gives 0.37, 140 gives 1 and -5 gives 0.
    // Without the cast the division would drop the fraction.
    return static_cast<float>(std::clamp(xpProgressRatio, EMPTY_BAR, FULL_BAR)) / FULL_BAR;
}

void MainPlayerXpView::UpdateView(LevelViewData data, bool shouldAnimate) {
    if (!IsPresent())
        return;
    // An update that takes over from a running rise goes on from the level the label reached.
    const LevelViewData current{_labelLevel, _levelData.Progress};
    _levelData = data;
    // Raised before the kill, so that an older coroutine resumed by it already finds itself stale.
    ++_run;
    _move.Kill();
    // A level never falls; should one come, it is shown as it is rather than counted up to.
    if (!shouldAnimate || _duration <= 0 || data.Level < current.Level) {
        // A run that was just replaced no longer hides the effect itself, since its number is
        // stale, so it is hidden here.
        ShowFillEffect(false);
        UpdateLevelNumberText(data.Level);
        FillProgressBarWithoutAnimation(data.Progress);
        return;
    }
    (void)UpdateBarWithAnimation(current, data, _run);
}

// From level 3 to level 5 at 20, the bar fills to the end, shows 4 and empties, fills again, shows
// 5 and empties, then fills to 0.2. Each fill lasts the full duration, so the whole rise takes
// three of them. With no level gained the loop is skipped and only the last fill runs.
engine::Task<> MainPlayerXpView::UpdateBarWithAnimation(LevelViewData currentLevelData, LevelViewData newLevelData,
                                                        int run) {
    PlayInAnimation();
    ShowFillEffect(true);
    // Runs on each way out, early returns included. The number is compared so that an older run
    // ending late does not hide the effect of the newer one.
    engine::ScopeGuard hideEffect([this, run] {
        if (run == _run)
            ShowFillEffect(false);
    });
    // Each level passed is one full fill, the label counting up as the bar empties again.
    for (int level = currentLevelData.Level; level < newLevelData.Level; ++level) {
        co_await FillProgressBarWithAnimation(1);
        if (run != _run)
            co_return;
        UpdateLevelNumberText(level + 1);
        // Set outside a tween, so no update callback follows; the effect has to be moved back to
        // the start by hand.
        _xpProgressBar->SetFillAmount(0);
        FollowFill();
    }
    co_await FillProgressBarWithAnimation(GetClampedProgress(newLevelData.Progress));
}

engine::Task<> MainPlayerXpView::FillProgressBarWithAnimation(float share) {
    _move = engine::Tweens::Fill(_xpProgressBar, share, engine::Seconds(_duration))
                .SetEase(_ease)
                .OnUpdate([self = engine::Ref<MainPlayerXpView>::From(*this)] {
                    if (self)
                        self->FollowFill();
                });
    co_await _move;
}

void MainPlayerXpView::UpdateLevelNumberText(int level) {
    // Recorded even without a label, because the next animated update starts counting from this
    // value.
    _labelLevel = level;
    if (_playerLevelText)
        _playerLevelText->SetText(std::to_string(level));
}

void MainPlayerXpView::FillProgressBarWithoutAnimation(int progressRatio) {
    if (_xpProgressBar)
        _xpProgressBar->SetFillAmount(GetClampedProgress(progressRatio));
}

void MainPlayerXpView::PlayInAnimation() {
    if (!_animation)
        _animation = GetNode()->GetComponent<engine::ClipPlayer>();
    if (!_animation || _inAnimation.name.empty())
        return;
    try {
        _animation->Stop();
        _animation->Play(_inAnimation.name);
    } catch (const std::exception& error) {
        // The bar still fills without its flourish.
        engine::LogError("[MainPlayerXpView] the in clip failed: {}", error.what());
    }
}

void MainPlayerXpView::ShowFillEffect(bool shown) {
    if (!_fillParticalEffect)
        return;
    // Activated before it is placed, because FollowFill ignores an inactive effect.
    _fillParticalEffect->SetActive(shown);
    if (shown)
        FollowFill();
}

void MainPlayerXpView::FollowFill() {
    if (!_fillParticalEffect || !_fillParticalEffect->ActiveSelf() || !_xpProgressBar)
        return;
    auto bar = _xpProgressBar->GetNode()->GetComponent<engine::RectTransform>();
    auto effect = _fillParticalEffect->GetComponent<engine::RectTransform>();
    if (!bar || !effect)
        return;
    // The effect is anchored beside the fill, in the same parent, and rides the end of the fill.
    const float width = bar->Size().x;
    // The anchored position refers to the pivot, so the left edge is worked out first. A bar 200
    // wide at x 10 with pivot 0.5 starts at -90; filled to 0.25, its end is at -40. The effect
    // keeps its own y.
    const float left = bar->AnchoredPosition().x - width * bar->Pivot().x;
    effect->SetAnchoredPosition({left + width * _xpProgressBar->FillAmount(), effect->AnchoredPosition().y});
}

} // namespace zuviva
