/*
 * Draws what surrounds the board: the boss and its health bar, the go bar with its flying
 * particles, the double-prize banner and the offer made when rolls run out. The views subscribe to
 * the controller in SetModel and lock their reference to it again at each use, since it may be
 * gone by then. Effects that take time run as coroutines on the feature host, mostly through
 * OnHost. A boss hit takes two steps: Strike stores the new health and plays the animation, and
 * the animation's own action later moves the bar to that stored value.
 */
#include "features/tollmere/lounge/board/TollmereSideViews.h"

#include "engine/anim/animator/Animator.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "features/framework/host/base/IBaseFeature.h"
#include "features/framework/host/support/FeatureUtils.h"
#include "features/framework/views/FeatureCameras.h"
#include "features/framework/views/FeatureHostViews.h"
#include "features/framework/views/FeatureProgressBars.h"
#include "features/tollmere/lounge/board/TollmereBoardViews.h"
#include "features/tollmere/lounge/board/TollmereRoutines.h"
#include "ui/widgets/FrameAnimations.h"

#include <algorithm>

#include <fmt/format.h>

namespace zuviva {

namespace C = TollmereLoungeConstants;

namespace {

/// Runs a member routine of `view` on the host, where it outlives the call that started it but not the view.
template <typename View, typename Member, typename... Args>
RoutineHandle OnHost(ITollmereController& controller, View& view, Member routine, Args... args) {
    // Without a host nothing is started and the caller gets an empty handle.
    auto host = controller.baseFeature();
    return host ? host->StartCoroutine(ViewRoutine(view, routine, std::move(args)...)) : RoutineHandle{};
}

} // namespace

// ---- the boss ------------------------------------------------------------------------------------------------

void TollmereBossView::Describe(engine::ComponentDescription<TollmereBossView>& description) {
    using Self = TollmereBossView;
    description.Required("_characterContainer", &Self::_characterContainer)
        .Field("_progressBar", &Self::_progressBar)
        .Field("_barAmount", &Self::_barAmount)
        .Field("_hpBarAnim", &Self::_hpBarAnim)
        .Field("_barFillDuration", &Self::_barFillDuration)
        .Field("_waitBeforeUpdateBarAfterHpBarAnim", &Self::_waitBeforeUpdateBarAfterHpBarAnim)
        .Field("_changeToCenterCameraDuration", &Self::_changeToCenterCameraDuration);
}

void TollmereBossView::SetModel(engine::Ref<ITollmereController> controller) {
    _iTollmere = controller;
    auto live = controller.Lock();
    if (!live)
        return;
    live->onPlanChanged.Subscribe(*this, [this] { UpdateView(); });
    // Set before the first draw, so a later animated count has a starting number even if
    // UpdateView fails before it reaches DrawBar.
    _previousHealth = live->bossRemainingHealth();
    UpdateView();
}

void TollmereBossView::OnDestroyed() {
    RemoveBoss();
}

// The tools, the animator and the handler flag all belong to the old instance and are reset with
// it. A flag left set would keep AddHitHandler from hooking the next boss, whose hits would then
// not move the bar.
void TollmereBossView::RemoveBoss() {
    _bossAnimationTools = {};
    _hitHandlerAdded = false;
    _bossAnim = {};
    if (auto boss = _bossInstance.Lock())
        boss->DestroyAndDetach();
    _bossInstance = {};
}

// Rebuilds the boss from nothing, at SetModel and on each plan change, and logs errors here so
// that they do not reach the controller's event.
void TollmereBossView::UpdateView() {
    auto controller = _iTollmere.Lock();
    if (!controller)
        return;
    try {
        RemoveBoss();
        // A boss with 0 health asks for no prefab and the name stays empty. The setup below runs
        // only if an instance came back.
        const auto name = controller->bossRemainingHealth() != 0 ? controller->GetBossPrefab() : std::string();
        _bossInstance = InstantiateTollmereSkinTemplate(*controller, name, _characterContainer);
        if (auto boss = _bossInstance.Lock()) {
            _bossAnim = boss->GetComponentInChildren<engine::Animator>(true);
            if (!_bossAnim) {
                engine::LogError("no animator found on boss instance{0}", boss->Name());
            } else if (auto tools = _bossAnim.Lock()->GetNode()->GetComponent<FeatureAnimationTools>()) {
                _bossAnimationTools = tools;
                AddHitHandler();
            } else {
                engine::LogError("no animation tools found on boss instance ,expecting them because they trigger "
                                 "health bar update after the boss gets hit in animation");
            }
        }
        // Stands outside the boss block, so the bar shows the present health even when there is no
        // instance.
        DrawBar(false, controller->bossRemainingHealth());
    } catch (const std::exception& error) {
        engine::LogError("{0} encountered an error {1}", "TollmereBossView", error.what());
    }
}

void TollmereBossView::AddHitHandler() {
    // The tools take their actions from content when the boss first wakes, which a boss made in the sleeping board
    // world has not done yet: the handler goes on once the list is there.
    auto tools = _bossAnimationTools.Lock();
    if (!tools || _hitHandlerAdded || tools->Events().empty())
        return;
    _hitHandlerAdded = true;
    // The new action wraps the one that content put first in the list, so that one still runs
    // before OnHit. The flag set above keeps it to one layer per boss; a second layer would draw
    // the same hit twice.
    tools->Events().front() = [self = engine::Ref<TollmereBossView>::From(*this), before = tools->Events().front()] {
        if (before)
            before();
        if (auto view = self.Lock())
            view->OnHit();
    };
}

void TollmereBossView::DrawBar(bool animate, int remaining) {
    auto controller = _iTollmere.Lock();
    if (!controller)
        return;
    const int maximum = controller->bossMaxHealth();
    // 30 health of 120 gives a share of 0.25. A maximum of 0 gives an empty bar instead of a
    // division by zero.
    const float share = maximum > 0 ? static_cast<float>(remaining) / static_cast<float>(maximum) : 0;
    if (animate) {
        controller->baseFeature()->CountNumbers(_barAmount, _previousHealth, remaining, _barFillDuration, "",
                                                fmt::format("/{0}", maximum));
        if (auto bar = _progressBar.Lock())
            bar->SetValueAnimated(share, _barFillDuration);
    } else {
        if (auto text = _barAmount.Lock())
            text->SetText(fmt::format("{0}/{1}", remaining, maximum));
        if (auto bar = _progressBar.Lock())
            bar->SetValue(share);
    }
    // Updated last, because the animated text above counts from the old value.
    _previousHealth = remaining;
}

// Plays one boss animation with the camera at the centre and sends the camera back afterwards. The
// task ends only after the animation has, so a caller awaiting it can order its next step behind
// the strike.
engine::Task<> TollmereBossView::Strike(std::string animation) {
    const auto alive = DestroyToken();
    auto controller = _iTollmere.Lock();
    if (!controller)
        co_return;
    // Stored now because the bar is drawn later, when the animation reaches its hit. The bar then
    // shows the result of this strike, whatever the controller holds by that time.
    _healthAfterHit = controller->bossRemainingHealth();
    auto camera = controller->GetCameraView();
    // Dropped before the wait, so this coroutine does not keep the controller alive while the
    // animation plays.
    controller.reset();
    // The result is discarded, so the strike does not wait for the camera to arrive.
    if (camera)
        std::ignore = camera->ChangeToCenterCamera(_changeToCenterCameraDuration, eCameraBlendStyle::EaseInOut);
    // A second try for a boss whose action list was still empty when UpdateView made it. If the
    // handler is already on, the call returns at once.
    AddHitHandler();
    if (_bossAnim)
        co_await AnimatorExtensions::PlaySingleState(_bossAnim, animation, 0);
    alive.ThrowIfCanceled();
    if (camera)
        camera->ReturnToAppropriateNormalCamera();
}

engine::Task<> TollmereBossView::OnBossTakenDamage() {
    return Strike("attack");
}

engine::Task<> TollmereBossView::OnBossDeath() {
    return Strike("dead");
}

// Runs inside the animation's action, a plain callback that cannot wait, so the delayed bar update
// is handed to a coroutine.
void TollmereBossView::OnHit() {
    if (auto controller = _iTollmere.Lock())
        OnHost(*controller, *this, &TollmereBossView::HitRoutine);
}

engine::Task<> TollmereBossView::HitRoutine() {
    const auto alive = DestroyToken();
    if (auto bar = _hpBarAnim.Lock())
        bar->Play("hit", 0);
    if (_waitBeforeUpdateBarAfterHpBarAnim > 0)
        co_await engine::Delay(engine::Seconds(_waitBeforeUpdateBarAfterHpBarAnim), alive);
    // Uses the value Strike stored. With 50 of 100 shown before and 30 stored, the text counts
    // from 50 to 30 and the bar moves to 0.3.
    DrawBar(true, _healthAfterHit);
}

// ---- the go bar ----------------------------------------------------------------------------------------------

void TollmereGoBarView::Describe(engine::ComponentDescription<TollmereGoBarView>& description) {
    using Self = TollmereGoBarView;
    description.Field("_goPoints", &Self::_goPoints)
        .Required("_barAmount", &Self::_barAmount)
        .Required("_onClickButton", &Self::_onClickButton)
        .Required("_progressBar", &Self::_progressBar)
        .Field("_anim", &Self::_anim)
        .Required("_goParticles", &Self::_goParticles)
        .Field("_goTileParticles", &Self::_goTileParticles)
        .Required("_goParticleDeliveryTarget", &Self::_goParticleDeliveryTarget)
        .Field("_goParticleMoveCurve", &Self::_goParticleMoveCurve)
        .Field("_goParticleMoveDuration", &Self::_goParticleMoveDuration)
        .Field("_waitBeforeDeactivatingParticleAfterDelivery", &Self::_waitBeforeDeactivatingParticleAfterDelivery)
        .Field("_fillDuration", &Self::_fillDuration)
        .Field("_ftueTooltipContainer", &Self::_ftueTooltipContainer)
        .Field("_ftueTooltipBtn", &Self::_ftueTooltipBtn)
        .Field("_ftueTooltipText", &Self::_ftueTooltipText)
        .Field("_ftueHand", &Self::_ftueHand)
        .Field("_toolTipWaitDuration", &Self::_toolTipWaitDuration);
}

void TollmereGoBarView::SetModel(engine::Ref<ITollmereController> controller) {
    _iTollmere = controller;
    auto live = controller.Lock();
    if (!live)
        return;
    // Shared by the plan and fill events. Errors stop here and are logged, so they do not travel
    // back into the controller's event.
    auto redraw = [this] {
        try {
            UpdateProgressView(true);
        } catch (const std::exception& error) {
            engine::LogError("{0} encountered an error {1}", "TollmereGoBarView", error.what());
        }
    };
    live->onPlanChanged.Subscribe(*this, redraw);
    live->onGoBarFillChanged.Subscribe(*this, redraw);
    live->onGoBarParticleRequest.Subscribe(*this, [this](bool isBig) {
        if (auto bound = _iTollmere.Lock())
            OnHost(*bound, *this, &TollmereGoBarView::GoBarParticleRoutine, isBig);
    });
    if (auto button = _onClickButton.Lock()) {
        // Old handlers go first, so calling SetModel again does not make one click open the gacha
        // twice.
        button->clicked.Clear();
        button->clicked.Subscribe(*this, [this] { OnGoButton(); });
    }
    if (_goPoints)
        live->baseFeature()->LocaliseText(_goPoints, std::string(C::TEXT_KEY_GO_BAR_POINTS));
    // UpdateProgressView returns before Play when the value has not changed, so nothing there
    // would restore a state lost while the node was disabled.
    if (auto anim = _anim.Lock())
        anim->SetKeepStateOnDisable(true);
    UpdateProgressView(false);
}

// The text shows the raw balance and the bar a clamped one: 130 points at a threshold of 100 read
// 130/100, with the bar at a share of 1. A threshold of 0 or less counts as not full and gives a
// share of 0.
void TollmereGoBarView::UpdateProgressView(bool animate) {
    auto controller = _iTollmere.Lock();
    if (!controller)
        return;
    const int threshold = controller->goBarThreshold();
    const int balance = controller->goBarBalance();
    const auto value = static_cast<float>(std::clamp(balance, 0, std::max(threshold, 0)));
    if (auto text = _barAmount.Lock())
        text->SetText(fmt::format("{0}/{1}", balance, threshold));
    const bool full = threshold > 0 && value >= static_cast<float>(threshold);
    // Checked before the early return below, so the hand can appear even when the bar itself needs
    // no redraw. It is offered until OnGoButton stores the flag.
    if (full && !controller->baseFeature()->LoadKeyValue(std::string(C::FTUE_GO_BAR_FULL)))
        if (auto hand = _ftueHand.Lock())
            hand->SetActive(true);
    // Going from 100 to 130 points at a threshold of 100 leaves the clamped value at 100, so only
    // the text above changes.
    if (value == _lastClampedFillValue)
        return;
    const bool wasFull = threshold > 0 && _lastClampedFillValue >= static_cast<float>(threshold);
    const float share = threshold > 0 ? value / static_cast<float>(threshold) : 0;
    if (auto bar = _progressBar.Lock()) {
        if (animate)
            bar->SetValueAnimated(share, _fillDuration);
        else
            bar->SetValue(share);
    }
    // A bar that was full and still is does not replay its clip. If the last value was 100 and the
    // threshold is now 80 with 80 points, both tests hold and Play is skipped.
    if (auto anim = _anim.Lock(); anim && !(full && wasFull))
        anim->Play(full ? (animate ? "filled to full" : "idle full") : (animate ? "filled" : "idle not full"), 0);
    _lastClampedFillValue = value;
}

void TollmereGoBarView::OnGoButton() {
    auto controller = _iTollmere.Lock();
    if (!controller || !controller->isInteractable())
        return;
    // The flag is stored only if the hand was showing. A click on a bar that has not filled yet
    // leaves the hint for later.
    if (auto hand = _ftueHand.Lock(); hand && hand->ActiveSelf()) {
        hand->SetActive(false);
        controller->baseFeature()->SaveKeyValue(std::string(C::FTUE_GO_BAR_FULL), true);
    }
    controller->OpenGacha();
}

// Moves both particle nodes to the go tile's place on screen, found from the tile decoration's
// world position and the main camera. If the board, the decoration or the camera is missing,
// nothing moves and the big effect stays off; the flight then starts from wherever the particles
// are.
void TollmereGoBarView::PlaceParticlesOverGoTile(bool isBig) {
    auto controller = _iTollmere.Lock();
    auto board = controller ? controller->GetBoardView() : nullptr;
    auto camera = controller ? controller->GetCameraView() : nullptr;
    auto decoration = board ? board->GetTileGoodsAnimator(controller->GetGoTileId()).Lock() : nullptr;
    auto brain = camera ? camera->MainCamera().Lock() : nullptr;
    if (!decoration || !brain)
        return;
    const glm::vec3 world = decoration->GetNode()->WorldPosition();
    for (const auto& particles : {_goParticles, _goTileParticles})
        if (auto node = particles.Lock())
            FeatureUtils::PositionRectTransformByWorldPos(node->GetComponent<engine::RectTransform>(), world,
                                                          brain->Camera());
    if (isBig)
        if (auto tile = _goTileParticles.Lock())
            tile->SetActive(true);
}

// Flies the particles from the go tile to the bar and redraws the bar on arrival, so the points
// seem to be delivered by them. Without a target or particles, the flight is skipped and the bar
// is redrawn straight away.
engine::Task<> TollmereGoBarView::GoBarParticleRoutine(bool isBig) {
    const auto alive = DestroyToken();
    if (auto particles = _goParticles.Lock())
        particles->SetActive(true);
    PlaceParticlesOverGoTile(isBig);
    if (auto controller = _iTollmere.Lock())
        controller->baseFeature()->PlaySound(std::string(C::SOUND_GO_FLY), false);
    auto target = _goParticleDeliveryTarget.Lock();
    if (target && _goParticles) {
        // The floor of 0.01 keeps a duration of zero or less from reaching the tween. Tween and
        // delay share this value, so the redraw falls at the end of the flight.
        const auto flight = engine::Seconds(std::max(_goParticleMoveDuration, 0.01F));
        engine::Tweens::Move(_goParticles, target->WorldPosition(), flight).SetEase(_goParticleMoveCurve);
        target.reset();
        co_await engine::Delay(flight, alive);
    }
    UpdateProgressView(true);
    if (_waitBeforeDeactivatingParticleAfterDelivery > 0)
        co_await engine::Delay(engine::Seconds(_waitBeforeDeactivatingParticleAfterDelivery), alive);
    // Both are switched off, although the tile's particles were shown only for a big request.
    for (const auto& particles : {_goParticles, _goTileParticles})
        if (auto node = particles.Lock())
            node->SetActive(false);
    TryFirstGoFtue();
}

// The stored flag is read here and written at the very end of FirstGoFtueRoutine. A tooltip cut
// short by the view's destruction is therefore offered again after a later flight.
void TollmereGoBarView::TryFirstGoFtue() {
    auto controller = _iTollmere.Lock();
    if (!controller || controller->baseFeature()->LoadKeyValue(std::string(C::FTUE_GO_BAR_FIRST)))
        return;
    if (_ftueTooltipText)
        controller->baseFeature()->LocaliseText(_ftueTooltipText, std::string(C::TEXT_KEY_GO_FTUE));
    OnHost(*controller, *this, &TollmereGoBarView::FirstGoFtueRoutine);
}

// Shows the tooltip with the go button disabled, so the gacha cannot be opened from it meanwhile,
// and undoes both once the wait ends.
engine::Task<> TollmereGoBarView::FirstGoFtueRoutine() {
    const auto alive = DestroyToken();
    if (auto button = _onClickButton.Lock())
        button->SetInteractable(false);
    if (auto container = _ftueTooltipContainer.Lock())
        container->SetActive(true);
    // Shared between the click handler and WaitForClick, which receives it only after the handler
    // is subscribed. The handler looks inside at each tap, and a tap while the function is still
    // empty does nothing.
    auto tapped = std::make_shared<std::function<void()>>();
    if (auto tooltip = _ftueTooltipBtn.Lock()) {
        tooltip->clicked.Clear();
        tooltip->clicked.Subscribe(*this, [tapped] {
            if (*tapped)
                (*tapped)();
        });
    }
    co_await FeatureUtils::WaitForClick(_toolTipWaitDuration, tapped)(alive);
    if (auto tooltip = _ftueTooltipBtn.Lock())
        tooltip->clicked.Clear();
    if (auto container = _ftueTooltipContainer.Lock())
        container->SetActive(false);
    if (auto button = _onClickButton.Lock())
        button->SetInteractable(true);
    if (auto controller = _iTollmere.Lock())
        controller->baseFeature()->SaveKeyValue(std::string(C::FTUE_GO_BAR_FIRST), true);
}

// ---- the double prize ----------------------------------------------------------------------------------------

void TollmereDoublePrizeView::Describe(engine::ComponentDescription<TollmereDoublePrizeView>& description) {
    using Self = TollmereDoublePrizeView;
    // The cast fixes the member pointer's class as Self; a pointer to a field inherited from a
    // base class would otherwise have the base's type.
    description.Field("_anim", static_cast<engine::Ref<engine::Animator> Self::*>(&Self::_anim))
        .Field("_timerTxt", &Self::_timerTxt)
        .Field("_startAnimationDelay", &Self::_startAnimationDelay)
        .Field("_screenAnim", &Self::_screenAnim)
        .Action("PlayDoubleSound", &Self::PlayDoubleSound);
}

void TollmereDoublePrizeView::SetModel(engine::Ref<ITollmereController> controller) {
    _iTollmere = controller;
    auto live = controller.Lock();
    if (!live)
        return;
    live->onPlanChanged.Subscribe(*this, [this] { UpdateView(); });
    live->onDoublePrizeStart.Subscribe(*this, [this] { OnDoublePrizeStart(); });
    live->onDoublePrizeTimerUpdate.Subscribe(*this, [this](int seconds) { SetTimer(seconds); });
    live->onDoublePrizeTimerEnd.Subscribe(*this, [this] { TryPlayExitAnimation(); });
    // The starting state is set before UpdateView makes its first enter or exit request.
    SetState(state::outside);
    // A lounge opened during a double prize shows the banner at once, before the animator's own start.
    if (auto anim = _anim.Lock()) {
        anim->SetKeepStateOnDisable(true);
        anim->LoadController();
    }
    UpdateView();
}

void TollmereDoublePrizeView::SetTimer(int seconds) {
    if (auto controller = _iTollmere.Lock(); controller && _timerTxt)
        controller->baseFeature()->SetTimerText(_timerTxt, seconds);
}

// A plan change calls this whether or not the prize itself has changed, so the same enter or exit
// request may come several times in a row.
void TollmereDoublePrizeView::UpdateView() {
    auto controller = _iTollmere.Lock();
    if (!controller)
        return;
    if (!controller->isDoublePrizeActive()) {
        TryPlayExitAnimation();
        return;
    }
    TryPlayEnterAnimation();
    SetTimer(controller->doublePrizeRemainingSeconds());
}

// The screen effect belongs to the start event alone. A lounge opened during a running prize goes
// through UpdateView and gets the banner and timer without it.
void TollmereDoublePrizeView::OnDoublePrizeStart() {
    UpdateView();
    if (auto controller = _iTollmere.Lock())
        OnHost(*controller, *this, &TollmereDoublePrizeView::StartEffectRoutine);
}

engine::Task<> TollmereDoublePrizeView::StartEffectRoutine() {
    if (_startAnimationDelay > 0)
        co_await engine::Delay(engine::Seconds(_startAnimationDelay), DestroyToken());
    if (auto screen = _screenAnim.Lock())
        screen->Play("start", 0);
}

// Registered as an action in Describe, which lets it be called by name.
void TollmereDoublePrizeView::PlayDoubleSound() {
    if (auto controller = _iTollmere.Lock())
        controller->baseFeature()->PlaySound(std::string(C::SOUND_DOUBLE_PRIZE_START), false);
}

// ---- missing rolls -------------------------------------------------------------------------------------------

void TollmereInsufficientDiceView::Describe(engine::ComponentDescription<TollmereInsufficientDiceView>& description) {
    description.Field("_imsActivationDelay", &TollmereInsufficientDiceView::_imsActivationDelay);
}

void TollmereInsufficientDiceView::SetModel(engine::Ref<ITollmereController> controller) {
    _iTollmere = controller;
    auto live = controller.Lock();
    if (!live)
        return;
    live->onPlanChanged.Subscribe(*this, [this] {
        if (auto bound = _iTollmere.Lock())
            bound->CheckImsTollmereRolls();
    });
    live->onInsufficientDice.Subscribe(*this, [this](bool isAutoRoll) { OnInsufficientDice(isAutoRoll); });
    live->CheckImsTollmereRolls();
}

// Opens the purchase offer when no rolls are left, unless a new plan's tutorial is due or an
// earlier offer is still being handled. _isWaiting is the gate: it closes here and reopens
// WAIT_AFTER_OFFER after the offer step, so events in between open nothing more.
void TollmereInsufficientDiceView::OnInsufficientDice(bool isAutoRoll) {
    try {
        auto controller = _iTollmere.Lock();
        if (!controller || controller->currentDicesAmount() > 0 || controller->hasNewPlanFtue() || _isWaiting)
            return;
        _isWaiting = true;
        auto host = controller->baseFeature();
        // The delayed callbacks lock this reference when they run, because the view may be
        // destroyed before then.
        const engine::Ref<TollmereInsufficientDiceView> self = engine::Ref<TollmereInsufficientDiceView>::From(*this);
        auto release = [self] {
            if (auto view = self.Lock())
                view->_isWaiting = false;
        };
        // A roll by hand gets the offer at once. Auto-roll first waits for _imsActivationDelay, so
        // the gate stays shut for both waits: delays of 2 and 1 seconds would make 3 in all.
        if (!isAutoRoll) {
            controller->OpenPurchaseDiceView();
            host->StartCoroutine(FeatureUtils::ActivateAfterDelay(release, WAIT_AFTER_OFFER));
            return;
        }
        host->StartCoroutine(FeatureUtils::ActivateAfterDelay(
            [self, host, release] {
                auto view = self.Lock();
                auto bound = view ? view->_iTollmere.Lock() : nullptr;
                if (bound)
                    bound->OpenPurchaseDiceView();
                // Scheduled even if the offer could not be opened, since the gate would otherwise
                // stay shut.
                host->StartCoroutine(FeatureUtils::ActivateAfterDelay(release, WAIT_AFTER_OFFER));
            },
            _imsActivationDelay));
    } catch (const std::exception& error) {
        engine::LogError("{0} encountered an error {1}", "TollmereInsufficientDiceView", error.what());
    }
}

} // namespace zuviva
