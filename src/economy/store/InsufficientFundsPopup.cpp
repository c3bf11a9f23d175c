/*
 * Shows one package with its amount and price, and turns a tap on the buy button into a call of
 * the `buy` callback. Initialize must give the popup its item first, because OnBuyClick does
 * nothing without one.
 */
#include "economy/store/InsufficientFundsPopup.h"

#include "common/format/Currency.h"
#include "engine/log/Log.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"

namespace zuviva {

void InsufficientFundsPopup::Describe(engine::ComponentDescription<InsufficientFundsPopup>& description) {
    using P = InsufficientFundsPopup;
    description.Required("_buyNowButton", &P::_buyNowButton)
        .Required("_offerAmountTxt", &P::_offerAmountTxt)
        .Required("_offerPriceTxt", &P::_offerPriceTxt)
        .Required("_outAnimation", &P::_outAnimation)
        .Action("OnBuyClick", &P::OnBuyClick)
        .Action("ClosePopup", &P::ClosePopup);
}

void InsufficientFundsPopup::Initialize(CashierItemPtr cashierItem, int, float offerPrice, float offerAmount, int,
                                        int) {
    _cashierItem = std::move(cashierItem);
    _offerAmountTxt->SetText(Currency::Format(offerAmount, "", CurrencyFormat::LONG));
    _offerPriceTxt->SetText("$" + Currency::Format(offerPrice, "", CurrencyFormat::LONG));
    engine::LogInfo("Tracking PRODUCT_SCREENS INSUFFICIENT_FUNDS_POPUP");
}

engine::Task<> InsufficientFundsPopup::PlayCloseAnimation() {
    co_await PlayClipToEnd(_animation, _outAnimation, DebugName());
}

void InsufficientFundsPopup::OnBuyClick() {
    // A tap before Initialize has given an item, or while the popup is already closing, must not
    // start a purchase.
    if (!_cashierItem || _isClosing)
        return;
    // Turned off before the callback runs, so the button takes no second tap while the closing
    // animation plays.
    _buyNowButton->SetInteractable(false);
    PurchaseTrackingData tracking{.imsMetaData = cashierMetaData,
                                  .imsActionValue = _cashierItem->ImsActionValue,
                                  .clientMetaData = CLIENT_META_DATA};
    if (buy)
        buy(_cashierItem->Id, std::move(tracking));
    // The store's overlay covers the purchase from here.
    ClosePopup();
}

} // namespace zuviva
