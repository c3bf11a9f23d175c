/*
 * Drives the boost's visible life as a set of steps that a caller awaits one after another.
 * Initialize comes first, because the later steps work on parts and actions that it sets up. The
 * fade-in and the start of the picker and countdown follow, and then one of two endings: a stop
 * that yields a prize index, or a time-out that yields none. Input travels the other way, from the
 * timer and the two buttons through the stored actions to whoever supplied them. Steps that can
 * outlast a part check it again after waiting.
 */
#include "progression/boost/views/EndGameCoinsBoostView.h"

#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/app/Application.h"
#include "engine/async/Waits.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "progression/boost/selection/EndGameCoinsBoostPickerView.h"
#include "progression/boost/views/EndGameCoinsBoostPrizeView.h"
#include "progression/goods/FlyGoodsToPlaceController.h"

namespace zuviva {

void EndGameCoinsBoostView::Describe(engine::ComponentDescription<EndGameCoinsBoostView>& description) {
    using V = EndGameCoinsBoostView;
    description.Field("_group", &V::_group)
        .Required("timer", &V::_timer)
        .Required("stopButton", &V::_stopButton)
        .Required("prizes", &V::_prizes)
        .Field("sideImage", &V::_sideImage)
        .Required("noThanksButton", &V::_noThanksButton)
        .Required("noThanksButtonText", &V::_noThanksText)
        .Field("animationDuration", &V::_animationDuration)
        .Field("noThanksButtonDelay", &V::_noThanksButtonDelay);
}

// Passes each part its share of the data and can be called again: the new actions replace the old
// ones, and the no-thanks click is still subscribed once. The timer and stop button callbacks look
// the actions up when they fire, not when they are set.
void EndGameCoinsBoostView::Initialize(EndGameCoinsBoostViewData data) {
    _actions = std::move(data.actions);
    _state = data.State;
    if (!_group)
        _group = GetNode()->GetComponent<engine::ui::CanvasGroup>();
    // The caption starts out clear, and NoThanksButtonFadeIn brings it to full alpha later.
    _noThanksText->SetAlpha(0);
    // The parts keep these callbacks, so they hold a reference that is tested before use instead
    // of a bare pointer to the view.
    const auto self = engine::Ref<EndGameCoinsBoostView>::From(*this);
    _timer->Initialize({.TotalTime = data.Time, .OnTimerEnd = [self] {
                            if (self && self->_actions.OnTimeEnd)
                                self->_actions.OnTimeEnd();
                        }});
    _stopButton->Initialize({.State = data.State, .OnStopButtonPress = [self] {
                                 if (self && self->_actions.OnStopButtonPressed)
                                     self->_actions.OnStopButtonPressed();
                             }});
    // The prefab decides the kind of boost: a prizes node without a picker component is the
    // cash-back kind, timed by HighlightTime, and one with it is timed by PickerSpeed.
    const bool cashBack = !_prizes->GetNode()->GetComponent<EndGameCoinsBoostPickerView>();
    _prizes->InitializePrizeViews({.State = data.State,
                                   .GoodsList = std::move(data.Goods),
                                   .StageTime = cashBack ? data.HighlightTime : data.PickerSpeed});
    if (_sideImage)
        _sideImage->Initialize(data.State);
    // A second subscription would send OnCancel twice for one press.
    if (!_subscribed) {
        _subscribed = true;
        _noThanksButton->clicked.Subscribe(*this, [this] {
            if (_actions.OnCancel)
                _actions.OnCancel();
        });
    }
}

// An empty reference means that there is no side image, and PlayCoinsAnimation then skips the
// flight.
engine::Ref<engine::Node> EndGameCoinsBoostView::CoinsTweenEndPosition() const {
    return _sideImage ? _sideImage->GetNode() : engine::Ref<engine::Node>{};
}

int EndGameCoinsBoostView::Shown() const {
    return static_cast<int>(_prizes->PrizeViews().size());
}

// Gives the first framed view's own prize index, which need not be its position in the row.
std::optional<int> EndGameCoinsBoostView::Highlighted() const {
    for (const auto& view : _prizes->PrizeViews())
        if (view && view->IsFramed())
            return view->PrizeIndex();
    return std::nullopt;
}

// The check matters after a stop, since DisableViewAndGetSelectedPrizeView destroys the timer's
// node.
void EndGameCoinsBoostView::UpdateTimerView(int maxSec, int secRemain) {
    if (_timer)
        _timer->UpdateTimerView(maxSec, secRemain);
}

void EndGameCoinsBoostView::SetStopButtonMultipliers(
    const std::vector<EndGameCoinsBoostMultiplierView::Data>& multipliers) {
    _stopButton->SetMultiplierViews(multipliers);
}

// The steps run in a row. With a duration of 1 and a delay of 2, the frame is full at 1 second,
// the caption starts to show at 3 and is full at 4.
engine::Task<> EndGameCoinsBoostView::PlayInAnimation() {
    if (!_group)
        co_return;
    _group->SetAlpha(0);
    co_await engine::Tweens::Fade(_group, 1, engine::Seconds(_animationDuration));
    co_await engine::Delay(engine::Seconds(_noThanksButtonDelay), DestroyToken());
    co_await NoThanksButtonFadeIn();
}

engine::Task<> EndGameCoinsBoostView::NoThanksButtonFadeIn() {
    co_await engine::Tweens::Fade(_noThanksText, 1, engine::Seconds(_animationDuration));
}

engine::Task<> EndGameCoinsBoostView::NoThanksButtonFadeOut() {
    co_await engine::Tweens::Fade(_noThanksText, 0, engine::Seconds(_animationDuration));
}

// Flies a copy of the effect from the given node to the side image, then removes it. Missing
// settings, an empty effect name or a missing end only log a warning, so the caller's sequence
// goes on without the coins.
engine::Task<> EndGameCoinsBoostView::PlayCoinsAnimation(engine::Ref<engine::Node> from,
                                                         engine::Ref<EndGameRVScaleCoinsTweenSettings> tween) {
    auto side = CoinsTweenEndPosition();
    if (!tween || tween->EndGameRVScaleCoinsEffect.empty() || !side || !from) {
        engine::LogWarning("[CoinsBoost] the boost has no opening coins effect");
        co_return;
    }
    // The settings are copied before the first wait, so the flight no longer needs the settings
    // object.
    const auto easeX = tween->EndGameRVScaleCoinsEffectEaseX;
    const auto easeY = tween->EndGameRVScaleCoinsEffectEaseY;
    const float duration = tween->EndGameRVScaleCoinsEffectTweenDuration;
    const float rest = tween->DelayBeforeEffectDestroy;
    auto effect = engine::Application::Current()->Library().Instantiate(tween->EndGameRVScaleCoinsEffect, GetNode());
    if (!effect) {
        engine::LogWarning("[CoinsBoost] the opening coins effect could not be made");
        co_return;
    }
    effect->SetName("OpeningCoins");
    // Both ends are where the layout puts them, which a view made this frame does not know yet: till then the coins
    // wait out of sight.
    effect->SetActive(false);
    co_await engine::NextFrame(DestroyToken());
    // The effect hangs under this view's node and may have gone during the frame.
    if (!effect)
        co_return;
    effect->SetActive(true);
    const glm::vec3 to = side->WorldPosition();
    // In the boost's own plane, wherever the winnings' node lies in depth.
    const glm::vec3 start(from->WorldPosition().x, from->WorldPosition().y, to.z);
    effect->SetWorldPosition(start);
    // A UI node's rectangle owns its position and would put it back.
    if (auto rect = effect->GetComponent<engine::RectTransform>())
        rect->AdoptPosition();
    // One flight, each axis on its own ease.
    // The target is read at every step: the popup around the boost may still be moving or scaling in.
    auto progress = std::make_shared<float>(0.0F);
    // The tween moves one number from 0 to 1, and the position is worked out from it. With start.x
    // 0, to.x 100 and an easeX value of 0.25 at some step, x is 25, while y follows easeY at the
    // same step.
    co_await engine::Tweens::To(
        *effect, [progress] { return *progress; },
        [progress, effect, start, fallback = to, side, easeX, easeY](float t) {
            *progress = t;
            if (!effect)
                return;
            // Should the side image go during the flight, the coins carry on to the place it had
            // at the start.
            const glm::vec3 to = side ? side->WorldPosition() : fallback;
            effect->SetWorldPosition({start.x + (to.x - start.x) * engine::Evaluate(easeX, t),
                                      start.y + (to.y - start.y) * engine::Evaluate(easeY, t), to.z});
            if (auto rect = effect->GetComponent<engine::RectTransform>())
                rect->AdoptPosition();
        },
        1.0F, engine::Seconds(duration));
    // The landed effect stays for the set rest before it is removed.
    co_await engine::Delay(engine::Seconds(rest), DestroyToken());
    if (effect)
        effect->Destroy();
}

// With no prizes to pick from, the countdown does not start either, so it cannot run out over an
// empty row.
void EndGameCoinsBoostView::StartTimerAndPrizeSelection() {
    if (Shown() == 0)
        return;
    StartPicker();
    StartTimer();
}

void EndGameCoinsBoostView::StartPicker() {
    _prizes->StartPicker();
}

void EndGameCoinsBoostView::StartTimer() {
    if (_timer)
        _timer->StartTimer();
}

// The player's stop: the caption fades while the picker comes to rest, as the fade is started but
// not awaited. The result is empty when the picker ends on no prize.
engine::Task<std::optional<int>> EndGameCoinsBoostView::DisableViewAndGetSelectedPrizeView() {
    std::ignore = NoThanksButtonFadeOut();
    _stopButton->SetToDarkState();
    // Gone, the countdown can no longer end this boost.
    if (auto timer = _timer.Lock()) {
        timer->StopTimer();
        timer->GetNode()->Destroy();
    }
    auto prize = co_await _prizes->StopPickerAndGetPrize();
    co_return prize ? std::optional<int>(prize->PrizeIndex()) : std::nullopt;
}

// The time-out's ending keeps the timer, unlike a stop, because the timer itself plays the closing
// animation.
engine::Task<> EndGameCoinsBoostView::DisableViewAndExplodeTimer() {
    _stopButton->SetToDarkState();
    _prizes->SetAllPrizeViewsToDisabledState();
    if (auto timer = _timer.Lock())
        co_await timer->PlayTimeOutAnimation();
}

void EndGameCoinsBoostView::SetViewAccordingToSelectedPrize(int prizeIndex) {
    _prizes->SetPrizeViewsAccordingToSelectedPrize(_prizes->PrizeAt(prizeIndex));
}

// Does nothing without a prize at that index, a fly target or the flying service. Both ends are
// read once, when the flight starts.
engine::Task<> EndGameCoinsBoostView::FlyPrizeCoins(int prizeIndex, std::int64_t coins) {
    auto prize = _prizes->PrizeAt(prizeIndex);
    if (!prize || !_flyTarget || !Bg::HasC() || !Bg::C().FlyGoodsToPlace)
        co_return;
    // The bonus is in the balance already: the counters catch up as the coins land.
    co_await Bg::C().FlyGoodsToPlace->FlyCurrencyToPlace(
        coins, GetNode(), {prize->GetNode()->WorldPosition(), _flyTarget()}, GoodType::Coins);
}

engine::Task<> EndGameCoinsBoostView::PlayCloseAnimation() {
    if (!_group)
        co_return;
    co_await engine::Tweens::Fade(_group, 0, engine::Seconds(_animationDuration));
}

// Clearing the actions before the node is destroyed is what keeps OnDestroyed from reporting
// OnGone. Only a view destroyed in some other way reports it.
void EndGameCoinsBoostView::DestroyView() {
    if (auto timer = _timer.Lock())
        timer->StopTimer();
    // The flow destroys the view itself once the boost has closed: nothing is left to tell it.
    _actions = {};
    GetNode()->Destroy();
}

// The action is taken out before it is called, so it cannot run twice.
void EndGameCoinsBoostView::OnDestroyed() {
    if (auto gone = std::exchange(_actions.OnGone, nullptr))
        gone();
}

} // namespace zuviva
