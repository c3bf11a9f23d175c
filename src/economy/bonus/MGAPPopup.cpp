/*
 * Shows the spin offer, turns the wheel once the spin is bought and lets the player collect.
 * OnStart fills the texts and wedges from the controller's wheel model, so Initialize has to come
 * first. A spin click only asks the controller to buy; the wheel moves when Spin is called with
 * the factor. Quitting and collecting both go to the controller's OnMGAPFlowEnd, and OnDestroyed
 * tells it of the popup's removal, whatever the cause.
 */
#include "economy/bonus/MGAPPopup.h"

#include "common/format/Currency.h"
#include "common/format/FormatUtils.h"
#include "comms/models/store/WheelForMoneyModel.h"
#include "economy/bonus/MGAPController.h"
#include "economy/bonus/MegaBonusWheelView.h"
#include "engine/anim/tween/Tweens.h"
#include "engine/async/Waits.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"

#include <fmt/format.h>

namespace zuviva {

// The same amounts are formatted differently for each panel. The info panel's example multiplies
// the first purchase by INFO_POPUP_MULTIPLIER: 1000 coins times 25 gives the text for 25000.
MGAPTexts MGAPTexts::For(const WheelForMoneyModel& wheel, std::int64_t firstPurchaseCoins) {
    const auto maxWin = static_cast<double>(wheel.MgapMaxWinAmount);
    const auto price = static_cast<double>(wheel.MgapPrice);
    const auto first = static_cast<double>(firstPurchaseCoins);
    return {.winUpTo = Currency::Format(maxWin, "", CurrencyFormat::SHORT),
            .price = Currency::Format(price, MGAPPopup::USD_TEXT, CurrencyFormat::LONG),
            .quitWinUpTo = Currency::Format(maxWin, "", CurrencyFormat::LONG),
            .quitPrice = Currency::Format(price, MGAPPopup::USD_TEXT, CurrencyFormat::LONG_2_DIGIT),
            .infoFirstPurchase = Currency::Format(first, "", CurrencyFormat::SHORT),
            .infoMultiplier = std::to_string(MGAPPopup::INFO_POPUP_MULTIPLIER),
            .infoResult = Currency::Format(first * MGAPPopup::INFO_POPUP_MULTIPLIER, "", CurrencyFormat::SHORT)};
}

// StartWheelSpin and StartUpToTweenCounter are registered next to the click handlers because clips
// call them by name. The tween time is the one plain field, and the class gives it a default.
void MGAPPopup::Describe(engine::ComponentDescription<MGAPPopup>& description) {
    using P = MGAPPopup;
    description.Required("_wheel", &P::_wheel)
        .Required("_spinButtonAnimation", &P::_spinButtonAnimation)
        .Required("_closeAnimation", &P::_closeAnimation)
        .Required("_onCollectClickAnimation", &P::_onCollectClickAnimation)
        .Field("_upToCounterTweenTime", &P::_upToCounterTweenTime)
        .Required("_txtWinUpTo", &P::_txtWinUpTo)
        .Required("_txtPrize", &P::_txtPrize)
        .Required("_offerPanel", &P::_offerPanel)
        .Required("_afterPurchasePanel", &P::_afterPurchasePanel)
        .Required("_txtFirstPurchaseCoins", &P::_txtFirstPurchaseCoins)
        .Required("_txtSelectedMultiplier", &P::_txtSelectedMultiplier)
        .Required("_txtNewPrize", &P::_txtNewPrize)
        .Required("_spinButton", &P::_spinButton)
        .Required("_closeButton", &P::_closeButton)
        .Required("_collectButton", &P::_collectButton)
        .Required("_quitPopup", &P::_quitPopup)
        .Required("_QuitPopupWinUpToText", &P::_QuitPopupWinUpToText)
        .Required("_QuitPopupPrizeText", &P::_QuitPopupPrizeText)
        .Required("_infoPopup", &P::_infoPopup)
        .Required("_txtInfoPopupFirstPurchaseCoinsPrize", &P::_txtInfoPopupFirstPurchaseCoinsPrize)
        .Required("_txtInfoPopupMultiplier", &P::_txtInfoPopupMultiplier)
        .Required("_txtInfoPopupMuliplicationResult", &P::_txtInfoPopupMuliplicationResult)
        .Action("OnSpinClick", &P::OnSpinClick)
        .Action("OnCloseClick", &P::OnCloseClick)
        .Action("OnQuitClick", &P::OnQuitClick)
        .Action("OnQuitSpinClick", &P::OnQuitSpinClick)
        .Action("OnInfoClick", &P::OnInfoClick)
        .Action("OnInfoCloseClick", &P::OnInfoCloseClick)
        .Action("OnCollectClick", &P::OnCollectClick)
        .Action("StartWheelSpin", &P::StartWheelSpin)
        .Action("StartUpToTweenCounter", &P::StartUpToTweenCounter);
}

void MGAPPopup::Initialize(engine::Ref<MGAPController> controller, std::int64_t firstPurchaseCoins) {
    _controller = std::move(controller);
    _firstPurchaseCoinsAmountPrize = firstPurchaseCoins;
}

void MGAPPopup::OnStart() {
    GameplayPopup::OnStart();
    // The panels are put in their offer state before the controller check, so a popup without a
    // controller still starts with the right ones showing.
    _quitPopup->SetActive(false);
    _infoPopup->SetActive(false);
    _afterPurchasePanel->SetActive(false);
    _collectButton->GetNode()->SetActive(false);
    _offerPanel->SetActive(true);
    if (!_controller)
        return;
    const auto& wheel = *_controller->Wheel();
    std::vector<float> factors;
    for (const auto& segment : wheel.MgapSegmentsMatrix)
        factors.push_back(segment.factor);
    // The factors go in the model's order and the view spreads them over the wedges. False keeps
    // them as plain numbers instead of shortened coin amounts.
    _wheel->Initialize(factors, false);
    const auto texts = MGAPTexts::For(wheel, _firstPurchaseCoinsAmountPrize);
    _txtPrize->SetText(texts.price);
    _QuitPopupWinUpToText->SetText(texts.quitWinUpTo);
    _QuitPopupPrizeText->SetText(texts.quitPrice);
    _txtInfoPopupFirstPurchaseCoinsPrize->SetText(texts.infoFirstPurchase);
    _txtInfoPopupMultiplier->SetText(texts.infoMultiplier);
    _txtInfoPopupMuliplicationResult->SetText(texts.infoResult);
    _txtWinUpTo->SetText(texts.winUpTo);
    _controller->ReportEvent("MGAP Received");
}

void MGAPPopup::StartUpToTweenCounter() {
    if (_controller)
        (void)CountUpTo(_controller->Wheel()->MgapMaxWinAmount);
}

engine::Task<> MGAPPopup::CountUpTo(std::int64_t amount) {
    auto text = _txtWinUpTo;
    const auto target = static_cast<float>(amount);
    // Lives in the coroutine's frame, so both lambdas can hold a reference to it for as long as
    // the tween is awaited.
    float shown = 0;
    co_await engine::Tweens::To(
        *this, [&shown] { return shown; },
        [text, &shown](float value) {
            shown = value;
            if (text)
                text->SetText(Currency::FormatNumber(static_cast<double>(static_cast<std::int64_t>(value))));
        },
        target, engine::Seconds(_upToCounterTweenTime));
    // The last text is made from the model's whole number, not the float target: a float turns
    // 20000001 into 20000000. It also returns the label to the short format that OnStart gave it.
    if (text)
        text->SetText(MGAPTexts::For(*_controller->Wheel(), _firstPurchaseCoinsAmountPrize).winUpTo);
}

void MGAPPopup::OnDestroyed() {
    if (_controller) {
        _controller->ReportEvent("MGAP Closed");
        // After a quit or a collect the controller's flow has already ended and this call does
        // nothing; after any other removal it ends the flow.
        _controller->OnPopupRemoved();
    }
    if (MGAPClose)
        MGAPClose();
    GameplayPopup::OnDestroyed();
}

void MGAPPopup::OnSpinClick() {
    // The quit panel's spin button comes through here too, so this one check stops a second
    // purchase from either place once SpinAsync has locked the button.
    if (_controller && _spinButton->Interactable())
        _controller->GetPurchaseTrackingDataAndMakePurchase();
}

// Closing only brings up the quit panel; the flow ends in OnQuitClick. The info panel is hidden
// first so that the two do not overlap.
void MGAPPopup::OnCloseClick() {
    if (!_closeButton->Interactable())
        return;
    _infoPopup->SetActive(false);
    _quitPopup->SetActive(true);
}

void MGAPPopup::OnQuitClick() {
    // The controller closes this popup, and only this one.
    if (_controller)
        _controller->OnMGAPFlowEnd(false);
    else
        ClosePopupImmediately();
}

void MGAPPopup::OnQuitSpinClick() {
    _quitPopup->SetActive(false);
    OnSpinClick();
}

void MGAPPopup::OnInfoClick() {
    _infoPopup->SetActive(true);
}

void MGAPPopup::OnInfoCloseClick() {
    _infoPopup->SetActive(false);
}

void MGAPPopup::SetAfterPurchaseTitleText(std::int64_t firstPurchasePrize, float multiplier) {
    _txtFirstPurchaseCoins->SetText(FormatUtils::FormatBalance(firstPurchasePrize));
    _txtSelectedMultiplier->SetText(fmt::format("{}", multiplier));
    // The product is cut to whole coins, not rounded: 1001 times 2.5 is 2502.5 and shows as 2502.
    _txtNewPrize->SetText(
        FormatUtils::FormatBalance(static_cast<std::int64_t>(static_cast<float>(firstPurchasePrize) * multiplier)));
}

void MGAPPopup::Spin(std::int64_t firstPurchasePrize, float selectedFactor) {
    (void)SpinAsync(firstPurchasePrize, selectedFactor);
}

engine::Task<> MGAPPopup::SpinAsync(std::int64_t firstPurchasePrize, float selectedFactor) {
    // Both buttons are locked before the first wait, so the player can neither buy again nor open
    // the quit panel while the wheel turns.
    _spinButton->SetInteractable(false);
    _closeButton->SetInteractable(false);
    _quitPopup->SetActive(false);
    _infoPopup->SetActive(false);
    SetAfterPurchaseTitleText(firstPurchasePrize, selectedFactor);
    // Has to be set before the clip plays, because the clip may start the turn and the turn looks
    // its wedge up by this factor.
    _wheel->SetAwardedCoinsAmount(selectedFactor);
    // Cleared so that an empty _turn after the clip can only mean that this clip did not start the
    // wheel.
    _turn.reset();
    co_await PlayClipToEnd(_animation, _spinButtonAnimation, DebugName());
    // The clip swaps the panels and starts the turn on its way; a clip that could not play leaves both to this.
    _offerPanel->SetActive(false);
    _afterPurchasePanel->SetActive(true);
    if (!_turn)
        StartWheelSpin();
    // A factor that no wedge shows skips the turn and goes on to the collect button.
    co_await *_turn;
    // The buttons change places only after the turn is over, so the prize cannot be collected
    // while the wheel is still moving.
    _spinButton->GetNode()->SetActive(false);
    _collectButton->GetNode()->SetActive(true);
    _collectButton->SetInteractable(true);
}

void MGAPPopup::StartWheelSpin() {
    // Both the clip and SpinAsync may call this. A second SpinWheel would set the wheel back to 0
    // in the middle of its turn.
    if (!_turn)
        _turn = _wheel->SpinWheel();
}

void MGAPPopup::OnCollectClick() {
    if (!_collectButton->Interactable())
        return;
    // Locked before the clip starts, so a double tap collects once.
    _collectButton->SetInteractable(false);
    (void)CollectAsync();
}

// The popup does not close itself here: the controller shows the total prizes first and then
// closes it through its handle.
engine::Task<> MGAPPopup::CollectAsync() {
    co_await PlayClipToEnd(_animation, _onCollectClickAnimation, DebugName());
    if (_controller)
        _controller->OnMGAPFlowEnd(true);
}

engine::Task<> MGAPPopup::PlayCloseAnimationAndClosePopup() {
    // A popup that is already closing does not play its exit clip again.
    if (_isClosing)
        co_return;
    // Input is turned off before the clip, so no button reacts during the exit.
    if (_canvasGroup)
        _canvasGroup->SetInteractable(false);
    co_await PlayClipToEnd(_animation, _closeAnimation, DebugName());
    ClosePopupImmediately();
}

} // namespace zuviva
