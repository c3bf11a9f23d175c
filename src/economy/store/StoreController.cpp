/*
 * Carries a store purchase from request to outcome, one locked purchase at a time. BuyPackage
 * takes the lock and shows the preloader, Buy hands the package to the back-end a frame later, and
 * the answer returns through the listener registered by Init into OnPurchaseComplete. That frees
 * the lock, then either applies the balance and goods and picks what to show, or handles the
 * failure. A purchase still locked when the app returns from the background can be dropped by
 * CancelAfterBackground. Retire stops the listening and swaps in silent screens, so whatever is
 * still suspended afterwards shows nothing.
 */
#include "economy/store/StoreController.h"

#include "comms/models/player/PlayerModel.h"
#include "core/log/AppLog.h"
#include "economy/goods/GoodsController.h"
#include "economy/store/BgCommManager.h"
#include "economy/store/PurchaseSuccessfulPopup.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "progression/profile/ZuvivaPlayerProfileController.h"

#include <charconv>

#include <fmt/format.h>

namespace zuviva {
namespace {

const char* Bool(bool value) {
    return value ? "True" : "False";
}

} // namespace

std::string PurchaseSuccessData::ToString() const {
    return fmt::format("Balance Before Purchase: {} , Balance After purchase: {}\nGoods: {}", BalanceBeforePurchase,
                       BalanceAfterPurchase, GoodsFromPurchase ? GoodsFromPurchase->ToString() : std::string("none"));
}

// Screens() dereferences its pointer unchecked, so a missing set is replaced by the do-nothing
// base class. The player, profile, goods, commManager and cashier functions may be empty and are
// tested at each use; purchases must be set before Init runs.
StoreController::StoreController(Setup setup) : _setup(std::move(setup)) {
    if (!_setup.screens)
        _setup.screens = std::make_shared<StoreScreens>();
}

engine::Task<> StoreController::Init() {
    auto& purchases = *_setup.purchases;
    if (_setup.commManager)
        // The back-end outlives a restart, so it is bound to this run's objects anew.
        purchases.InitPurchaser(_setup.cashier ? _setup.cashier() : nullptr, _setup.commManager, _setup.state,
                                _setup.services);
    // The listener holds only a weak reference, so registering it does not keep this store alive,
    // and an answer that comes after the store is gone is dropped. SharedFromThis needs an owning
    // shared pointer, which is why this cannot move into the constructor. The raw pointer passed
    // to Listen is the key that Retire gives to StopListening.
    std::weak_ptr<StoreController> weak = std::static_pointer_cast<StoreController>(SharedFromThis());
    purchases.Listen(this,
                     [weak](bool success, const std::string& packageId, std::optional<StoreFailureReason> failReason,
                            bool latePayment, bool recovery, std::optional<std::int64_t> balance,
                            std::shared_ptr<IMSGoodsList> goods, CashierPtr cashier) {
                         if (auto self = weak.lock(); self && self->IsPresent())
                             self->OnPurchaseComplete(success, packageId, failReason, latePayment, recovery, balance,
                                                      std::move(goods), std::move(cashier));
                     });
    Screens().ReportEvent("[LOGIN FUNNEL 13] Initialized Purchasing", {});
    co_return;
}

void StoreController::Retire() {
    if (_retired)
        return;
    // Set first and tested above, so that a second call, such as the one from OnDestroyed after an
    // explicit Retire, does nothing.
    _retired = true;
    engine::LogInfo("Store of this run retired{}",
                    _currentPurchasePackageId ? "; the next run hears the purchase of " + *_currentPurchasePackageId
                                              : std::string());
    // Only the next run's store may show the outcome of a purchase: this run's screens are on their way out.
    if (_setup.purchases)
        _setup.purchases->StopListening(this);
    // Replaced rather than reset: a Buy or CancelAfterBackground that is still suspended will call
    // Screens() when it resumes, and must find an object there.
    _setup.screens = std::make_shared<StoreScreens>();
}

void StoreController::OnDestroyed() {
    Retire();
}

void StoreController::OnImsEventTriggered(const std::string& eventId) {
    engine::LogInfo("store UpdatePurchaser Post receiving ims data for event:{}", eventId);
    // A failed product update is logged and ends here, so that it does not interrupt whoever
    // raised the event; a running purchase keeps its lock and callback.
    try {
        _setup.purchases->UpdatePurchaser(_setup.cashier ? _setup.cashier() : nullptr);
    } catch (const std::exception& error) {
        engine::LogError("store UpdatePurchaser Post receiving ims data for event:{} failed with error:{}", eventId,
                         error.what());
    }
}

// Refuses in turn a retired store, a second purchase while one is locked, and a banned player. A
// refused call never runs its callback, and only the ban shows something to the player. The
// unnamed flag has no effect.
void StoreController::BuyPackage(std::string packageId, PurchaseTrackingData purchaseTrackingData, bool,
                                 OnPurchaseCompleteCallback onPurchaseComplete) {
    engine::LogInfo("Buy Package --> packageId: {}", packageId);
    if (_retired) {
        engine::LogWarning("The store of a run on its way out buys nothing: {}", packageId);
        return;
    }
    if (_purchaseLocked) {
        engine::LogError("m_purchase_locked, aborting buy package.");
        return;
    }
    if (_setup.player && _setup.player->loginAccountStatus == PlayerModel::LoginAccountStatus::PURCHASES_BANNED) {
        engine::LogError("User PURCHASES_BANNED, aborting buy package.");
        Screens().ShowPurchasesBanned();
        return;
    }
    // Taken here and not in Buy, which waits a frame first: a second tap within that frame already
    // finds the lock held.
    _purchaseLocked = true;
    Screens().ShowPreloader();
    (void)Buy(std::move(packageId), std::move(purchaseTrackingData), std::move(onPurchaseComplete));
}

engine::Task<> StoreController::Buy(std::string packageId, PurchaseTrackingData tracking,
                                    OnPurchaseCompleteCallback callback) {
    // The wait also protects the callback: when a success handler starts another purchase,
    // OnPurchaseComplete clears the old callback before this one is stored.
    co_await engine::NextFrame();
    // Stored before MakePurchase, because the completion may arrive while that call is still
    // running and would look for it.
    _onPurchaseComplete = std::move(callback);
    try {
        _setup.purchases->MakePurchase(packageId, _setup.player ? _setup.player->Token() : std::string(), tracking);
        // Recorded after the call: a back-end that fails at once leaves it set with the lock free, which only the
        // locked background check reads.
        _currentPurchasePackageId = packageId;
    } catch (const std::exception& error) {
        // A throw does not go through OnPurchaseComplete, so the lock, the callback and the
        // preloader are undone here. The player sees no failure popup in this case.
        engine::LogError("Purchase Exception:{}", error.what());
        _purchaseLocked = false;
        _onPurchaseComplete = {};
        Screens().HidePreloader();
    }
}

void StoreController::OnPurchaseComplete(bool success, const std::string& packageId,
                                         std::optional<StoreFailureReason> failReason, bool latePayment, bool recovery,
                                         std::optional<std::int64_t> newCoinsBalance,
                                         std::shared_ptr<IMSGoodsList> goods, CashierPtr newCashier) {
    engine::LogInfo("Store OnPurchaseComplete. success:{} packageId:{} failReason:{} recovery:{} latePayment:{} "
                    "newCoinsBalance:{}",
                    Bool(success), packageId, failReason ? ToString(*failReason) : "", Bool(recovery),
                    Bool(latePayment), newCoinsBalance ? std::to_string(*newCoinsBalance) : std::string("none"));
    Screens().HidePreloader();
    // The overlay, id and lock are released before the outcome is handled, so an exception in the
    // handlers cannot leave the store locked, and a handler may start a new purchase.
    _currentPurchasePackageId.reset();
    _purchaseLocked = false;
    try {
        if (success)
            HandlePurchaseSuccess(packageId, newCoinsBalance, std::move(goods), std::move(newCashier));
        else
            HandlePurchaseFailed(latePayment, failReason.value_or(StoreFailureReason::Unknown));
    } catch (const std::exception&) {
        AppLog::HandleError("Store OnPurchaseComplete", std::current_exception());
    }
    // Cleared after the handlers, since the success path reads it. A caught exception still gets
    // here, so a recovered purchase that completes later does not run this purchase's callback.
    _onPurchaseComplete = {};
}

void StoreController::HandlePurchaseSuccess(const std::string& packageId, std::optional<std::int64_t> newCoinsBalance,
                                            std::shared_ptr<IMSGoodsList> goods, CashierPtr newCashier) {
    if (!goods)
        goods = std::make_shared<IMSGoodsList>();
    // Read before UpdateBalance below, so that it is the balance from before the purchase. With
    // 100 shown and an answer of 600, the data says 100 before and 600 after; with no balance in
    // the answer it says 100 for both.
    const std::int64_t shownBalance = _setup.player ? _setup.player->balance() : 0;
    // An answer without a readable balance keeps the shown one; the next login brings the granted balance.
    if (!newCoinsBalance)
        engine::LogError("The purchase of {} was granted without a balance; the shown balance stands", packageId);
    PurchaseSuccessData data{.BalanceAfterPurchase = newCoinsBalance.value_or(shownBalance),
                             .BalanceBeforePurchase = shownBalance,
                             .GoodsFromPurchase = goods};
    if (_setup.profile && newCoinsBalance)
        _setup.profile->UpdateBalance(*newCoinsBalance);
    if (_setup.goods)
        _setup.goods->UpdateGoods(goods);
    engine::LogInfo("Purchase Data: {}", data.ToString());
    ExecutePostPurchaseSuccessAction(data);
    Screens().ReportEvent("Successful Purchase", {{"Package Id", packageId},
                                                  {"Coins", std::to_string(goods->CoinsValue())},
                                                  {"Gems", std::to_string(goods->GemsValue())},
                                                  {"Packs", std::to_string(goods->Packs.size())}});
    if (newCashier && _setup.setCashier)
        _setup.setCashier(std::move(newCashier));
}

// Exactly one outcome is shown, by priority: an open bonus wheel spins, goods with MGAP open the
// wheel, a caller's callback takes over, and otherwise the success popup appears. A callback is
// therefore skipped whenever the wheel handles the purchase.
void StoreController::ExecutePostPurchaseSuccessAction(const PurchaseSuccessData& data) {
    if (Screens().IsBonusWheelOpen()) {
        Screens().SpinBonusWheel(data);
        return;
    }
    // Dereferenced unchecked: HandlePurchaseSuccess has already replaced missing goods with an
    // empty list.
    if (data.GoodsFromPurchase->MGAP) {
        Screens().ShowBonusWheel(data);
        return;
    }
    if (_onPurchaseComplete) {
        _onPurchaseComplete(data);
        return;
    }
    (void)OpenPaymentSuccessPopup(data, PopupDisplayMode::ShowAndRemove,
                                  PurchaseSuccessfulPopupTitleType::PurchaseSuccessful);
}

// The removal handler looks up Screens() when it runs, not when it is subscribed, so a popup
// closed after Retire refreshes nothing.
engine::Task<engine::Ref<PurchaseSuccessfulPopup>>
StoreController::OpenPaymentSuccessPopup(PurchaseSuccessData purchaseData, PopupDisplayMode displayMode,
                                         PurchaseSuccessfulPopupTitleType titleType) {
    auto popup = co_await Screens().ShowPurchaseSuccess(std::move(purchaseData), displayMode, titleType);
    // The lobby under the popup may show what the purchase changed: banners, tables, counters.
    if (popup)
        popup->OnPopupRemoved().Subscribe(*this, [this] { Screens().RefreshLobby(); });
    co_return popup;
}

// The failure is reported first, whatever its reason. A late payment then outranks the reason:
// even a UserCancelled one shows the late-payment message. Duplicates and cancellations are only
// logged, and every other reason, including the Unknown used when none was given, shows the
// failure popup.
void StoreController::HandlePurchaseFailed(bool latePayment, StoreFailureReason reason) {
    Screens().ReportEvent("Failed Purchase", {{"Reason", std::string(ToString(reason))}});
    if (latePayment) {
        Screens().ShowLatePayment();
        return;
    }
    switch (reason) {
    case StoreFailureReason::DuplicateTransaction:
        AppLog::HandleError("Purchase Failed - Duplicate Transaction");
        return;
    case StoreFailureReason::UserCancelled:
        engine::LogWarning("Purchase canceled by user.");
        return;
    default:
        Screens().ShowPurchaseFailed();
    }
}

void StoreController::OnBackFromBackground(bool sessionTimeout, engine::Seconds) {
    // A lock without an id is a purchase still waiting for its frame in Buy, with nothing to
    // cancel yet.
    if (!_purchaseLocked || !_currentPurchasePackageId)
        return;
    (void)CancelAfterBackground(*_currentPurchasePackageId, sessionTimeout);
}

// Takes its own copy of the id, because the member may be reset or replaced during the wait.
// Without a session timeout, the store's answer gets five seconds to arrive; after a timeout the
// check runs at once.
engine::Task<> StoreController::CancelAfterBackground(std::string packageId, bool sessionTimeout) {
    if (!sessionTimeout)
        co_await engine::Delay(engine::Seconds{5});
    const auto& pending = _setup.commManager ? _setup.commManager->pendingPurchase() : std::nullopt;
    // Checked after the wait, when the purchase may have completed or another may have begun. A
    // purchase that commManager still holds as pending keeps its lock, and its completion will
    // free it.
    if (!_purchaseLocked || _currentPurchasePackageId != packageId || (pending && pending->id == packageId))
        co_return;
    engine::LogError("StoreController cancelled purchase of packageId:{}", packageId);
    _purchaseLocked = false;
    _currentPurchasePackageId.reset();
    Screens().HidePreloader();
    if (_setup.purchases->RefreshProduct(packageId))
        engine::LogInfo("StoreController sent product refresh request for packageId:{}", packageId);
}

void StoreController::OpenCashier(bool fifo, bool removeCurrent) {
    Screens().ShowCashier(fifo, removeCurrent);
}

void StoreController::OnCashierChanged() {
    try {
        _setup.purchases->UpdatePurchaser(_setup.cashier ? _setup.cashier() : nullptr);
    } catch (const std::exception& error) {
        engine::LogError("store UpdatePurchaser for a new cashier failed with error:{}", error.what());
    }
}

// Offers a package that would cover the buy-in together with the current balance, and opens the
// full cashier when there is none or when the chosen one has no External_id.
void StoreController::OpenInsufficientFundsPopup(float buyInAmount, bool fifo, bool removeCurrent, int xOffset) {
    const auto cashier = _setup.cashier ? _setup.cashier() : nullptr;
    const float balance = _setup.player ? static_cast<float>(_setup.player->balance()) : 0.0F;
    CashierItemPtr best;
    int bestIndex = -1;
    if (cashier)
        for (std::size_t index = 0; index < cashier->Cashier_packages.size(); ++index) {
            const auto& item = cashier->Cashier_packages[index];
            const auto coins = item && item->GoodsList ? item->GoodsList->CoinsValue() : 0;
            // The loop does not stop at a match, so the last fitting package in the cashier's
            // order wins. With a balance of 100, a buy-in of 500 and packages of 300, 400 and 1000
            // coins, the first gives 400 and fails, the other two fit, and index 2 is chosen.
            if (item && buyInAmount <= balance + static_cast<float>(coins)) {
                best = item;
                bestIndex = static_cast<int>(index);
            }
        }
    if (!best || best->External_id.empty()) {
        Screens().ShowCashier(fifo, removeCurrent);
        return;
    }
    // Stays 0 when Price does not begin with a number, since from_chars leaves its target
    // untouched on failure: "4.99" gives 4.99, while "$4.99" gives 0.
    float price = 0;
    std::from_chars(best->Price.data(), best->Price.data() + best->Price.size(), price);
    Screens().ShowInsufficientFunds(best, static_cast<int>(buyInAmount), price,
                                    best->GoodsList ? best->GoodsList->CoinsValue() : 0, bestIndex, xOffset);
}

} // namespace zuviva
