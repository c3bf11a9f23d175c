/*
 * Switches the widget between a countdown and a ready state, according to what the bonus
 * controller reports. UpdateView refreshes the stage display and picks the state; the countdown
 * checks again each second and moves to the ready state by itself. The two states share
 * _isShowingAwardReady, which coroutines read again after a clip because a press or a claim may
 * have changed the state meanwhile. _timerRoutine marks a running countdown and is the handle for
 * stopping it.
 */
#include "lobby/bonus/HourlyBonusView.h"

#include <chrono>

#include "common/time/DateUtils.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "economy/bonus/BonusController.h"
#include "economy/bonus/BonusModel.h"
#include "engine/anim/clips/ClipPlayer.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/text/Text.h"
#include "progression/goods/FlyGoodsToPlaceController.h"
#include "ui/popups/manager/BgPopupManager.h"
#include "ui/popups/manager/PopupType.h"

namespace zuviva {

void HourlyBonusView::Describe(engine::ComponentDescription<HourlyBonusView>& description) {
    using V = HourlyBonusView;
    description.Required("_timerText", &V::_timerText)
        .Required("_maxStageText", &V::_maxStageText)
        .Required("_currentStageText", &V::_currentStageText)
        .Required("_inAnimationTimer", &V::_inAnimationTimer)
        .Required("_inAnimationCollect", &V::_inAnimationCollect)
        .Required("_textStages", &V::_textStages)
        .Required("_presentImage", &V::_presentImage)
        .Field("_flyTarget", &V::_flyTarget)
        .Field("_flyLayer", &V::_flyLayer)
        .Action("OnWheelAndButtonPressingAreaPress", &V::OnWheelAndButtonPressingAreaPress);
}

void HourlyBonusView::Bind(std::shared_ptr<BonusController> controller, std::shared_ptr<BonusModel> model) {
    _controller = std::move(controller);
    _model = std::move(model);
}

bool HourlyBonusView::Resolve() {
    // If either one is missing, both are replaced, so controller and model come from the same
    // source. A complete pair given to Bind is kept.
    if ((!_controller || !_model) && Bg::HasC()) {
        _controller = Bg::C().bonus;
        _model = Bg::C().bonusModel;
    }
    return _controller && _model;
}

bool HourlyBonusView::IsReady() const {
    return _controller && _controller->IsBonusReady();
}

bool HourlyBonusView::IsAtFinalStage() const {
    return _controller && _controller->IsAtFinalHourlyBonusStage();
}

engine::ClipPlayer& HourlyBonusView::Animation() const {
    return *GetNode()->GetComponent<engine::ClipPlayer>();
}

void HourlyBonusView::OnEnabled() {
    UpdateView();
}

void HourlyBonusView::OnStart() {
    // Until this is set, the two states enter with the clips configured on the component;
    // afterwards they use the transition rules and named clips.
    _isInitialized = true;
}

void HourlyBonusView::OnDisabled() {
    StopTimerRoutine();
}

void HourlyBonusView::UpdateView() {
    if (!GetNode() || !Resolve())
        return;
    UpdateStages();
    if (IsReady())
        ShowAwardReady();
    else
        ShowTimer();
}

void HourlyBonusView::UpdateStages() {
    if (!Resolve())
        return;
    const int stages = static_cast<int>(_model->hourlyBonusMatrix().size());
    // The remembered numbers start at -1, so the first update writes the text even when the value
    // is 0; later ones write on a change.
    if (stages != _maxStage) {
        _maxStage = stages;
        _maxStageText->SetText(std::to_string(stages));
    }
    if (_model->hourlyBonusStage != _currentStage) {
        _currentStage = _model->hourlyBonusStage;
        _currentStageText->SetText(std::to_string(_currentStage));
    }
    // Until the server's stages arrive there is no count to show.
    const bool known = stages > 0;
    // The stage numbers and the present exclude each other, and both stay hidden while no stages
    // are known.
    const bool final = known && IsAtFinalStage();
    _textStages->SetActive(known && !final);
    _presentImage->SetActive(final);
}

void HourlyBonusView::ShowTimer() {
    (void)ShowTimerAsync();
}

engine::Task<> HourlyBonusView::ShowTimerAsync() {
    // One countdown at a time, however often the timer is shown. The linked token ends it on
    // StopTimerRoutine or when the component is destroyed.
    if (!_timerRoutine) {
        _timerRoutine.emplace();
        (void)TimerRoutine(engine::CancellationToken::Linked({_timerRoutine->Token(), DestroyToken()}));
    }
    auto& animation = Animation();
    if (!_isInitialized) {
        _isShowingAwardReady = false;
        co_await animation.PlayAsync(_inAnimationTimer);
        animation.Play(ANIMATION_TIMER_IDLE_LOOP);
        co_return;
    }
    // Already in the timer state: leaving here keeps repeated UpdateView calls from restarting the
    // idle loop.
    if (!_isShowingAwardReady)
        co_return;
    _isShowingAwardReady = false;
    // The entry clip plays when one of the ready or waiting loops is running; otherwise the idle
    // loop starts directly.
    if (animation.IsPlaying(ANIMATION_WAITING_FOR_AWARD_LOOP) || animation.IsPlaying(ANIMATION_AWARD_READY_LOOP))
        co_await animation.PlayAsync(_inAnimationTimer);
    // A claim that came in meanwhile owns the clips now.
    if (!_isShowingAwardReady)
        animation.Play(ANIMATION_TIMER_IDLE_LOOP);
}

engine::Task<> HourlyBonusView::TimerRoutine(engine::CancellationToken token) {
    while (!token.IsCanceled()) {
        if (IsReady()) {
            // Cleared before the switch, so StopTimerRoutine inside ShowAwardReady finds nothing
            // to cancel and this routine ends by its own return.
            _timerRoutine.reset();
            ShowAwardReady();
            co_return;
        }
        UpdateTextTimer();
        // Cancelling during the wait arrives as an exception and is a normal end, not an error.
        try {
            co_await engine::Delay(engine::Seconds{1}, token);
        } catch (const engine::TaskCanceled&) {
            co_return;
        }
    }
}

void HourlyBonusView::UpdateTextTimer() {
    if (!_controller)
        return;
    if (!_model || _model->hourlyBonusMatrix().empty()) {
        _timerText->SetText(std::string(NO_TIMER));
        return;
    }
    // Once the date has passed, the difference is negative and is shown as zero: 3 seconds late
    // still reads as 0.
    const auto left = std::chrono::duration<float>(_controller->ClaimReadyDate() - engine::Time::Utc());
    _timerText->SetText(Dates::ConvertToHHMMSS(std::max(0.0f, left.count())));
}

void HourlyBonusView::StopTimerRoutine() {
    if (!_timerRoutine)
        return;
    // Cancel wakes the waiting routine; the reset lets IsTimerRunning report false at once and a
    // new countdown start.
    _timerRoutine->Cancel();
    _timerRoutine.reset();
}

void HourlyBonusView::ShowAwardReady() {
    if (_isShowingAwardReady)
        return;
    // Set before the clips start, so further calls return above and do not restart the entry.
    _isShowingAwardReady = true;
    StopTimerRoutine();
    (void)PlayAwardReadyByState();
}

engine::Task<> HourlyBonusView::PlayAwardReadyByState() {
    auto& animation = Animation();
    // The last stage enters with the mega clip, the others with the ordinary one.
    if (_isInitialized)
        co_await animation.PlayAsync(IsAtFinalStage() ? ANIMATION_MEGA_IN : ANIMATION_AWARD_READY);
    else
        co_await animation.PlayAsync(_inAnimationCollect);
    // A press during the entry has started the claim's clips, which win.
    if (_isShowingAwardReady && !animation.IsPlaying())
        animation.Play(ANIMATION_AWARD_READY_LOOP);
}

void HourlyBonusView::OnWheelAndButtonPressingAreaPress() {
    if (!Resolve())
        return;
    if (IsReady())
        OnBonusClaim();
    else
        ShowInfoPopup();
}

void HourlyBonusView::OnBonusClaim() {
    // Checked again because this method is public and can be called without going through the
    // press handler.
    if (!IsReady()) {
        engine::LogError("Trying to claim bonus when it's not ready.");
        return;
    }
    _controller->OnBonusClaim();
}

void HourlyBonusView::ShowInfoPopup() {
    auto queue = BgPopupManager::Current();
    if (!queue) {
        engine::LogError("HourlyBonusView: no popup queue for the info popup");
        return;
    }
    (void)queue->DisplayPopup<engine::Component>(PopupType::HourlyBonusInfo, PopupDisplayMode::ShowAndRemove);
}

engine::Task<> HourlyBonusView::PlayClaimAnimation() {
    co_await Animation().PlayAsync(ANIMATION_CLAIM_CLICKED);
}

void HourlyBonusView::PlayWaitingForAwardLoop() {
    Animation().Stop();
    Animation().Play(ANIMATION_WAITING_FOR_AWARD_LOOP);
}

engine::Task<> HourlyBonusView::PlayAwardAnimation(std::int64_t balanceAdded, bool shouldPlayCoinsEffect) {
    // The coin flight starts without being awaited, so coins and award clip run together and the
    // task ends with the clip. With no coins, target or flight controller the clip plays alone.
    // Without a layer, the coins fly under the widget's parent.
    if (shouldPlayCoinsEffect && balanceAdded > 0 && _flyTarget && Bg::HasC() && Bg::C().FlyGoodsToPlace)
        std::ignore = Bg::C().FlyGoodsToPlace->FlyCurrencyToPlace(
            balanceAdded, _flyLayer ? _flyLayer : GetNode()->Parent(),
            {GetNode()->WorldPosition(), _flyTarget->WorldPosition()}, GoodType::Coins);
    co_await Animation().PlayAsync(ANIMATION_AWARD_RECEIVED);
}

} // namespace zuviva
