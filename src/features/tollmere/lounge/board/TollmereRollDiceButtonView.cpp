/*
 * Turns presses into single rolls or auto-roll and keeps the displayed count in step with the
 * controller. A pointer-down starts a hold routine on the host; a quick release rolls once, while
 * a hold that reaches the limit switches auto-roll on and makes the first roll itself. From then
 * on the turn-end event rolls again or stops. The pointer handlers and the routine share the
 * holding flag, the held time and a run number, which decide who may act. Closing the main
 * tutorial starts a separate routine that plays the award and then counts the number up.
 */
#include "features/tollmere/lounge/board/TollmereRollDiceButtonView.h"

#include "engine/anim/animator/Animator.h"
#include "engine/async/ScopeGuard.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "features/framework/host/base/IBaseFeature.h"
#include "features/tollmere/lounge/board/TollmereRoutines.h"
#include "ui/widgets/FrameAnimations.h"

#include <fmt/format.h>

namespace zuviva {

namespace C = TollmereLoungeConstants;

void TollmereRollDiceButtonView::Describe(engine::ComponentDescription<TollmereRollDiceButtonView>& description) {
    using Self = TollmereRollDiceButtonView;
    description.Required("_diceAmount", &Self::_diceAmount)
        .Required("_rollButton", &Self::_rollButton)
        .Field("_autoFillImage", &Self::_autoFillImage)
        .Field("_buyIcon", &Self::_buyIcon)
        .Field("_regularRollSprite", &Self::_regularRollSprite)
        .Field("_autoRollSprite", &Self::_autoRollSprite)
        .Field("_timeUntilClickIsInvalid", &Self::_timeUntilClickIsInvalid)
        .Field("_waitUntilStartShowingFill", &Self::_waitUntilStartShowingFill)
        .Field("_timeUntilAutoRoll", &Self::_timeUntilAutoRoll)
        .Field("_ftueHand", &Self::_ftueHand)
        .Field("_diceAwardAnim", &Self::_diceAwardAnim)
        .Field("_ftueAwardedAmount", &Self::_ftueAwardedAmount);
}

void TollmereRollDiceButtonView::SetModel(engine::Ref<ITollmereController> controller) {
    _iTollmere = controller;
    auto live = controller.Lock();
    if (!live)
        return;
    live->onPlanChanged.Subscribe(*this, [this] { UpdateDiceAmount(false); });
    live->onDicesAmountChanged.Subscribe(*this, [this] { UpdateDiceAmount(false); });
    live->onInteractableChange.Subscribe(*this, [this](bool enabled) {
        if (auto button = _rollButton.Lock())
            button->SetInteractable(enabled);
    });
    live->onTurnEnd.Subscribe(*this, [this] { OnTurnEnd(); });
    live->onBossHealthChanged.Subscribe(*this, [this](bool isAlive) {
        if (!isAlive)
            SwitchAutoRollOff();
    });
    live->onMainFtueClose.Subscribe(*this, [this] {
        // The controller drops its tutorial right after this event: the award is read now.
        if (auto bound = _iTollmere.Lock())
            bound->baseFeature()->StartCoroutine(
                ViewRoutine(*this, &TollmereRollDiceButtonView::FtueAwardRoutine, bound->ftueAwardedDice()));
    });
    if (auto fill = _autoFillImage.Lock())
        fill->GetNode()->SetActive(false);
    UpdateDiceAmount(false);
}

// With 12 rolls held, 10 of them the tutorial's award, this gives 2. The floor of 0 covers an
// award larger than the balance.
int TollmereRollDiceButtonView::ShownCount() const {
    auto controller = _iTollmere.Lock();
    return controller ? std::max(controller->currentDicesAmount() - controller->ftueAwardedDice(), 0) : 0;
}

// The drawn count is remembered so that an animated call can start from what is on screen: after
// 2, a new count of 12 runs from X2 to X12. Errors are logged here and do not reach the event that
// asked for the redraw.
void TollmereRollDiceButtonView::UpdateDiceAmount(bool animate) {
    try {
        auto controller = _iTollmere.Lock();
        if (!controller)
            return;
        const int shown = ShownCount();
        if (auto buy = _buyIcon.Lock())
            buy->SetActive(shown == 0);
        if (animate)
            controller->baseFeature()->CountNumbers(_diceAmount, _prevDiceAmount, shown, 1, "X", "");
        else if (auto text = _diceAmount.Lock())
            text->SetText(fmt::format("{0}{1}", "X", shown));
        _prevDiceAmount = shown;
    } catch (const std::exception& error) {
        engine::LogError("{0} encountered an error {1}", "TollmereRollDiceButtonView", error.what());
    }
}

void TollmereRollDiceButtonView::SetFtueHand(bool isActive) {
    auto hand = _ftueHand.Lock();
    if (!hand) {
        engine::LogError("_ftueHand is null");
        return;
    }
    hand->SetActive(isActive);
}

void TollmereRollDiceButtonView::SetButtonSprite(bool autoRoll) {
    auto button = _rollButton.Lock();
    auto image = button ? button->GetNode()->GetComponent<engine::ui::Image>().Lock() : nullptr;
    const auto& sprite = autoRoll ? _autoRollSprite : _regularRollSprite;
    // An empty sprite name leaves the present image in place.
    if (image && !sprite.empty())
        image->SetSprite(sprite);
}

// Taps, a completed hold and auto-roll turns all roll through here. The hand is hidden first, even
// if the controller is gone or refuses the roll.
void TollmereRollDiceButtonView::RollButtonOnClick() {
    if (auto hand = _ftueHand.Lock())
        hand->SetActive(false);
    auto controller = _iTollmere.Lock();
    if (!controller)
        return;
    if (controller->isInteractable()) {
        controller->OnRollDiceClick(_isAutoRoll);
        if (!_isAutoRoll)
            controller->baseFeature()->PlaySound(std::string(C::SOUND_BUTTON_ROLL_DICE), false);
    }
    // Checked after the roll request, and also when the button was not interactable. Below 1 roll,
    // auto-roll goes off, so the next turn end does not try again.
    if (controller->currentDicesAmount() < 1)
        SwitchAutoRollOff();
}

void TollmereRollDiceButtonView::SwitchAutoRollOff() {
    _isAutoRoll = false;
    SetButtonSprite(false);
}

void TollmereRollDiceButtonView::PressEnd() {
    engine::LogInfo("Roll btn press end");
    _isHolding = false;
    SetButtonSprite(_isAutoRoll);
    if (auto fill = _autoFillImage.Lock())
        fill->GetNode()->SetActive(false);
}

void TollmereRollDiceButtonView::ForwardToButton(engine::ui::PointerData& data, bool down) {
    // The press is this view's, which stands before the button on its node; the button still shows it.
    auto button = _rollButton.Lock();
    if (!button || button->GetNode() != GetNode())
        return;
    if (auto* handler = dynamic_cast<engine::ui::PointerDownHandler*>(button.get()); handler && down)
        handler->OnPointerDown(data);
    if (auto* handler = dynamic_cast<engine::ui::PointerUpHandler*>(button.get()); handler && !down)
        handler->OnPointerUp(data);
}

void TollmereRollDiceButtonView::OnPointerDown(engine::ui::PointerData& data) {
    ForwardToButton(data, true);
    engine::LogInfo("roll btn pointer down");
    // A press during auto-roll does nothing but stop it. Since _isHolding is still false, the
    // release that follows returns early and does not roll either.
    if (_isAutoRoll) {
        SwitchAutoRollOff();
        return;
    }
    auto controller = _iTollmere.Lock();
    if (!controller)
        return;
    _isHolding = true;
    _isAutoRoll = false;
    if (auto fill = _autoFillImage.Lock()) {
        fill->SetFillAmount(0);
        fill->GetNode()->SetActive(true);
    }
    if (_holdCoro)
        controller->baseFeature()->StopCoroutine(_holdCoro);
    _holdCoro = controller->baseFeature()->StartCoroutine(
        ViewRoutine(*this, &TollmereRollDiceButtonView::HoldRoutine, ++_holdRun));
}

engine::Task<> TollmereRollDiceButtonView::HoldRoutine(int run, engine::CancellationToken alive) {
    _currentHeldTime = 0;
    // A release ends this hold at once, even before the host gets round to stopping the routine.
    while (run == _holdRun) {
        if (_currentHeldTime >= _timeUntilAutoRoll) {
            // The order matters. PressEnd reads the auto-roll flag to pick the sprite and clears
            // _isHolding, so the later pointer-up does not act on this press again. The roll comes
            // last because it passes the flag to the controller and may switch auto-roll off when
            // no rolls are left, which must then decide the sprite.
            _isAutoRoll = true;
            PressEnd();
            _holdCoro = {};
            RollButtonOnClick();
            co_return;
        }
        _currentHeldTime += static_cast<float>(engine::Time::DeltaTime().count());
        if (_currentHeldTime > _waitUntilStartShowingFill) {
            if (auto fill = _autoFillImage.Lock())
                fill->SetFillAmount(_currentHeldTime / _timeUntilAutoRoll);
            engine::LogInfo("roll hold  Update delta{0}", _currentHeldTime);
        }
        co_await engine::NextFrame(alive);
    }
}

void TollmereRollDiceButtonView::OnPointerUp(engine::ui::PointerData& data) {
    ForwardToButton(data, false);
    if (!_isHolding)
        return;
    // With a limit of 0.25, a release after 0.2 seconds rolls once. One after 0.6 seconds is too
    // long for a tap and too short for auto-roll, so it just resets the button.
    if (_currentHeldTime <= _timeUntilClickIsInvalid && !_isAutoRoll)
        RollButtonOnClick();
    ++_holdRun;
    if (auto controller = _iTollmere.Lock(); controller && _holdCoro)
        controller->baseFeature()->StopCoroutine(_holdCoro);
    _holdCoro = {};
    PressEnd();
}

void TollmereRollDiceButtonView::OnTurnEnd() {
    try {
        auto controller = _iTollmere.Lock();
        if (!_isAutoRoll || !controller)
            return;
        // Auto-roll continues only outside prison and while neither the tier nor the plan is
        // complete. Running out of rolls is handled inside RollButtonOnClick.
        if (!controller->isInPrison() && controller->tierState() != C::TIER_STATE_COMPLETE &&
            controller->planState() != C::TIER_STATE_COMPLETE)
            RollButtonOnClick();
        else
            SwitchAutoRollOff();
    } catch (const std::exception& error) {
        engine::LogError("{0} encountered an error {1}", "TollmereRollDiceButtonView", error.what());
    }
}

// Plays the award with the button disabled, then counts the shown number up and brings back the
// hand. The amount arrives as an argument because the controller no longer has it by the time the
// animation ends, which is also why the final count includes it.
engine::Task<> TollmereRollDiceButtonView::FtueAwardRoutine(int awarded) {
    const auto alive = DestroyToken();
    if (auto button = _rollButton.Lock())
        button->SetInteractable(false);
    // Covers the ways out by exception or cancellation, so the button does not stay disabled. It
    // captures the button's reference and not the view, and can therefore run after the view has
    // gone.
    auto again = engine::Defer([button = _rollButton] {
        if (auto live = button.Lock())
            live->SetInteractable(true);
    });
    if (auto amount = _ftueAwardedAmount.Lock())
        amount->SetText(fmt::format("{0}", awarded));
    if (_diceAwardAnim) {
        co_await AnimatorExtensions::PlaySingleState(_diceAwardAnim, ANIMATION_NAME_AWARD_DICE, 0);
    } else {
        co_await engine::NextFrame(alive);
        engine::LogError("_diceAwardAnim is null");
    }
    // The animation call is given no token, so the view's destruction has to be checked here,
    // before its fields are used again.
    alive.ThrowIfCanceled();
    again.Dismiss();
    if (auto button = _rollButton.Lock())
        button->SetInteractable(true);
    UpdateDiceAmount(true);
    SetFtueHand(true);
}

} // namespace zuviva
