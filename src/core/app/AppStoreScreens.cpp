/*
 * Turns the outcomes of a purchase into message popups and passes the bonus wheel calls on to the
 * controller root's `MGAP`, which may be absent. The roots are looked up at each call, so a
 * replaced root is followed, but `Bg::C()` throws before the app has started.
 */
#include "core/app/AppStoreScreens.h"

#include "common/format/AmountForms.h"
#include "common/format/DecimalNumber.h"
#include "core/app/AppPopups.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgView.h"
#include "economy/bonus/MGAPController.h"

#include <fmt/format.h>

namespace zuviva {

namespace {

// Goes through `AppPopups::ShowMessage`, so a notice replaces the popup on show, can be closed
// with the back key and does not appear once `dontShowPopUps` is set.
void ShowNotice(std::string title, std::string description) {
    Bg::C().popups->ShowMessage({.title = std::move(title),
                                 .description = std::move(description),
                                 .buttons = {{"OK", [] {}}},
                                 .closeButton = true});
}

} // namespace

void AppStoreScreens::ShowPreloader() {
    Bg::V().ShowPreloader(0.5f);
}

void AppStoreScreens::HidePreloader() {
    Bg::V().HidePreloader();
}

void AppStoreScreens::ShowPurchasesBanned() {
    ShowNotice("Purchase Unavailable", "Purchases are not available on this account.");
}

void AppStoreScreens::ShowLatePayment() {
    ShowNotice("Payment Pending", "Your coins will arrive as soon as the payment is confirmed.");
}

void AppStoreScreens::ShowPurchaseFailed() {
    ShowNotice("Purchase Failed", "The purchase could not be completed. You have not been charged.");
}

void AppStoreScreens::ShowPurchaseSuccess(const PurchaseSuccessData& data, PurchaseSuccessfulPopupTitleType) {
    // The amount is the difference of the two balances: 1000 before and 1500 after gives 500
    // coins.
    ShowNotice("Purchase Successful",
               fmt::format("You received {} coins.",
                           amount_forms::GroupedNumber(
                               DecimalNumber::FromInteger(data.BalanceAfterPurchase - data.BalanceBeforePurchase), 0)));
}

void AppStoreScreens::ReportEvent(const std::string& name, const std::map<std::string, std::string>&) {
    Bg::C().ReportEvent(name);
}

bool AppStoreScreens::IsBonusWheelOpen() const {
    // Without a wheel controller the wheel counts as not open.
    return Bg::C().MGAP && Bg::C().MGAP->IsMAGPWheelOpen();
}

void AppStoreScreens::SpinBonusWheel(const PurchaseSuccessData& data) {
    if (auto wheel = Bg::C().MGAP)
        wheel->GetPrizeAndSpinMGAPWheel(data);
}

// Without a wheel controller the plain success message appears instead, so the purchase is still
// confirmed; `SpinBonusWheel` does nothing in that case.
void AppStoreScreens::ShowBonusWheel(const PurchaseSuccessData& data) {
    if (auto wheel = Bg::C().MGAP)
        wheel->ShowMGAPPopup(data);
    else
        ShowPurchaseSuccess(data, PurchaseSuccessfulPopupTitleType::PurchaseSuccessful);
}

} // namespace zuviva
