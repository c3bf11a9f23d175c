#include "core/app/shell/AppStoreScreens.h"

#include "common/format/AmountForms.h"
#include "common/format/DecimalNumber.h"
#include "common/format/FormatUtils.h"
#include "comms/models/player/PlayerModel.h"
#include "core/app/Bg.h"
#include "core/app/BgController.h"
#include "core/app/BgModel.h"
#include "core/app/BgView.h"
#include "core/app/shell/AppMessages.h"
#include "economy/bonus/MGAPController.h"
#include "economy/goods/GoodsController.h"
#include "economy/goods/views/MiniHeaderViews.h"
#include "economy/offers/BgImsCashierPopup.h"
#include "economy/store/InsufficientFundsPopup.h"
#include "economy/store/PurchaseSuccessfulPopup.h"
#include "engine/async/ScopeGuard.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "ims/service/BgIMSController.h"
#include "lobby/LobbyController.h"
#include "progression/goods/HeldGems.h"
#include "ui/popups/manager/BgPopupManager.h"

#include <fmt/format.h>

namespace zuviva {

namespace {

void BuyPackage(const std::string& packageId, PurchaseTrackingData tracking) {
    if (Bg::HasC() && Bg::C().store)
        Bg::C().store->BuyPackage(packageId, std::move(tracking));
}

engine::Ref<BgPopupManager> Queue() {
    return BgPopupManager::Current();
}

// Until the app's popups all run through the queue, an app without one tells the outcome in a message.
void ShowNotice(std::string title, std::string description) {
    app_popups::ShowMessage({.title = std::move(title),
                             .description = std::move(description),
                             .buttons = {{"OK", [] {}}},
                             .closeButton = true});
}

engine::Task<engine::Ref<PurchaseSuccessfulPopup>>
ShowSuccess(PurchaseSuccessData data, PurchaseSuccessfulPopupTitleType titleType, PopupDisplayMode mode) {
    auto queue = Queue();
    if (!queue) {
        ShowNotice("Purchase Successful",
                   "You received " +
                       FormatUtils::FormatBalance(data.BalanceAfterPurchase - data.BalanceBeforePurchase) + " coins.");
        co_return engine::Ref<PurchaseSuccessfulPopup>{};
    }
    auto popup = co_await queue->DisplayPopup<PurchaseSuccessfulPopup>(PopupType::Purchase_Success, mode);
    // The purse of gems holds the balance that screens show; a purchase's gems are credited there on collect.
    popup->addToGemsBalance = [](std::int64_t gems) { HeldGems::Add(gems); };
    popup->Initialize(std::move(data), titleType);
    co_return popup;
}

engine::Task<> ShowOffer(CashierItemPtr item, int buyIn, float price, std::int64_t coins, int index, int xOffset) {
    auto queue = Queue();
    if (!queue) {
        app_popups::ShowMessage(
            {.title = "NOT ENOUGH COINS",
             .description =
                 "Get " + FormatUtils::FormatBalance(coins) + " coins for $" + item->Price + " and take your seat.",
             .buttons = {{"BUY NOW",
                          [item] {
                              BuyPackage(item->Id, {.imsActionValue = item->ImsActionValue,
                                                    .clientMetaData = InsufficientFundsPopup::CLIENT_META_DATA});
                          }}},
             .closeButton = true});
        co_return;
    }
    auto popup = co_await queue->DisplayPopup<InsufficientFundsPopup>(PopupType::Insufficient_Funds,
                                                                      PopupDisplayMode::ShowAndRemove);
    popup->buy = BuyPackage;
    popup->cashierMetaData = Bg::M().cashier() ? Bg::M().cashier()->ImsMetadata.value_or("") : "";
    popup->Initialize(std::move(item), buyIn, price, static_cast<float>(coins), index, xOffset);
}

engine::Task<engine::Ref<engine::Component>> MakeCashier() {
    auto popup = co_await BgImsCashierPopup::CreateAsync(true);
    popup->reportEvent = [](const std::string& name) { Bg::C().ReportEvent(name); };
    popup->triggerImsEvent = [](int eventId) {
        if (Bg::HasC() && Bg::C().ims)
            Bg::C().ims->TriggerEvent(eventId, false);
    };
    co_return engine::Ref<engine::Component>(popup);
}

bool IsCashierShown() {
    auto layer = Bg::V().BgPopupsLayer;
    return layer && layer->GetComponentInChildren<BgImsCashierPopup>();
}

/// The cashier entered in that mode; none when one is already on its way or on screen.
engine::Task<engine::Ref<engine::Component>> ShowCashierPopup(PopupDisplayMode mode) {
    // A second tap while the cashier is on its way or on screen opens no second one.
    static bool opening = false;
    if (opening || IsCashierShown())
        co_return engine::Ref<engine::Component>{};
    opening = true;
    engine::ScopeGuard done([] { opening = false; });
    auto queue = Queue();
    if (!queue) {
        // Without the queue the cashier stands on the popup layer by itself and goes when closed.
        auto popup = co_await MakeCashier();
        if (auto node = popup->GetNode(); node && Bg::V().BgPopupsLayer)
            node->SetParent(Bg::V().BgPopupsLayer, false);
        co_return popup;
    }
    co_return co_await queue->DisplayPopup(MakeCashier, mode);
}

engine::Task<> ShowCashierOrReport(PopupDisplayMode mode) {
    try {
        std::ignore = co_await ShowCashierPopup(mode);
    } catch (const std::exception& error) {
        Bg::ReportError(std::string("The cashier could not be shown: ") + error.what());
    }
}

engine::Task<> DisplayCashierUntilClosed(PopupDisplayMode mode) {
    try {
        const auto popup = co_await ShowCashierPopup(mode);
        if (const auto cashier = popup.As<BgPopupBase>())
            co_await cashier->WaitForPopupClose({});
    } catch (const engine::TaskCanceled&) {
        throw;
    } catch (...) {
        engine::LogError("BgImsCashierPopup.DisplayCashier error:{}", ErrorText(std::current_exception()));
    }
}

} // namespace

void AppStoreScreens::ShowPreloader() {
    Bg::V().ShowPreloader(0.6f);
}

void AppStoreScreens::HidePreloader() {
    Bg::V().HidePreloader();
}

void AppStoreScreens::ShowPurchasesBanned() {
    app_popups::ShowMessage({.title = "PURCHASE PROBLEM",
                             .description = "Your account seems to have an open payment issue. Please contact "
                                            "support to enable future coin purchases.",
                             .buttons = {{"SUPPORT", [] { Bg::C().OpenSupportPage(); }}}});
}

void AppStoreScreens::ShowLatePayment() {
    app_popups::ShowMessage(
        {.description = "Your purchase was initiated, coins balance will be updated when the transaction completes",
         .closeButton = true});
}

void AppStoreScreens::ShowPurchaseFailed() {
    if (auto queue = Queue())
        queue->DisplayPopup(PopupType::Purchase_Fail, PopupDisplayMode::ShowAndRemove);
    else
        ShowNotice("PURCHASE FAILED", "Your purchase could not be completed. If you were charged, your coins will "
                                      "arrive as soon as the purchase is confirmed.");
}

engine::Task<engine::Ref<PurchaseSuccessfulPopup>>
AppStoreScreens::ShowPurchaseSuccess(PurchaseSuccessData data, PopupDisplayMode mode,
                                     PurchaseSuccessfulPopupTitleType titleType) {
    return ShowSuccess(std::move(data), titleType, mode);
}

void AppStoreScreens::RefreshLobby() {
    if (Bg::HasC() && Bg::C().lobby)
        Bg::C().lobby->RefreshLobby();
}

void AppStoreScreens::ShowInsufficientFunds(const CashierItemPtr& item, int buyIn, float price, std::int64_t coins,
                                            int index, int xOffset) {
    (void)ShowOffer(item, buyIn, price, coins, index, xOffset);
}

void AppStoreScreens::ShowCashier(bool fifo, bool removeCurrent) {
    (void)ShowCashierOrReport(removeCurrent ? PopupDisplayMode::ShowAndRemove
                              : fifo        ? PopupDisplayMode::AddLast
                                            : PopupDisplayMode::AddNext);
}

engine::Task<> AppStoreScreens::DisplayCashier(PopupDisplayMode mode) {
    return DisplayCashierUntilClosed(mode);
}

void AppStoreScreens::ReportEvent(const std::string& name, const std::map<std::string, std::string>& properties) {
    Bg::C().ReportEvent(name, {properties.begin(), properties.end()});
}

bool AppStoreScreens::IsBonusWheelOpen() const {
    return Bg::C().MGAP && Bg::C().MGAP->IsMAGPWheelOpen();
}

void AppStoreScreens::SpinBonusWheel(const PurchaseSuccessData& data) {
    if (auto wheel = Bg::C().MGAP)
        wheel->GetPrizeAndSpinMGAPWheel(data);
}

void AppStoreScreens::ShowBonusWheel(const PurchaseSuccessData& data) {
    if (auto wheel = Bg::C().MGAP)
        wheel->ShowMGAPPopup(data);
    else if (auto store = Bg::C().store)
        (void)store->OpenPaymentSuccessPopup(data, PopupDisplayMode::ShowAndRemove,
                                             PurchaseSuccessfulPopupTitleType::PurchaseSuccessful);
}

} // namespace zuviva
