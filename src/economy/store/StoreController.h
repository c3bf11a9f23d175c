#pragma once

#include "comms/models/store/Cashier.h"
#include "economy/goods/IMSGoodsList.h"
#include "economy/store/PurchaseController.h"
#include "economy/store/PurchaseTrackingData.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/object/Object.h"
#include "engine/time/Time.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace zuviva {

class BgCommManager;
class GoodsController;
enum class PopupDisplayMode;
class PlayerModel;
class PurchaseSuccessfulPopup;
class ZuvivaPlayerProfileController;

/// A granted purchase or prize, for display.
struct PurchaseSuccessData {
    std::int64_t BalanceAfterPurchase = 0;
    std::int64_t BalanceBeforePurchase = 0;
    std::shared_ptr<IMSGoodsList> GoodsFromPurchase;

    std::string ToString() const;
};

/// The title that the purchase-success popup wears.
enum class PurchaseSuccessfulPopupTitleType { Custom = 0, PurchaseSuccessful = 1, TotalPrizes = 2 };

/// What the store shows and whom it tells; the screens put the real ones in. Each does nothing by default.
class StoreScreens {
public:
    virtual ~StoreScreens() = default;
    virtual void ShowPreloader() {}
    virtual void HidePreloader() {}
    /// "PURCHASE PROBLEM" with its "SUPPORT" button.
    virtual void ShowPurchasesBanned() {}
    virtual void ShowLatePayment() {}
    virtual void ShowPurchaseFailed() {}
    /// The success popup entered in that mode and filled; none when it could not be shown.
    virtual engine::Task<engine::Ref<PurchaseSuccessfulPopup>>
    ShowPurchaseSuccess(PurchaseSuccessData, PopupDisplayMode, PurchaseSuccessfulPopupTitleType) {
        engine::TaskCompletionSource<engine::Ref<PurchaseSuccessfulPopup>> none;
        none.SetResult({});
        return none.GetTask();
    }
    /// Brings the lobby's banners and view up to date, when the lobby is displayed.
    virtual void RefreshLobby() {}
    virtual void ShowInsufficientFunds(const CashierItemPtr&, int /*buyIn*/, float /*price*/, std::int64_t /*coins*/,
                                       int /*index*/, int /*xOffset*/) {}
    virtual void ShowCashier(bool /*fifo*/, bool /*removeCurrent*/) {}
    /// The cashier entered in that mode; done once it has closed, or at once when it could not be shown.
    virtual engine::Task<> DisplayCashier(PopupDisplayMode /*mode*/) {
        engine::TaskCompletionSource<> none;
        none.SetResult();
        return none.GetTask();
    }
    /// The bonus wheel after a purchase.
    virtual bool IsBonusWheelOpen() const { return false; }
    virtual void SpinBonusWheel(const PurchaseSuccessData&) {}
    virtual void ShowBonusWheel(const PurchaseSuccessData&) {}
    virtual void ReportEvent(const std::string& /*name*/, const std::map<std::string, std::string>& /*properties*/) {}
};

/// The app's one entry point for buying a store package with real money: holds the purchase lock and the overlay,
/// hands the purchase to the back-end, and on its completion applies the balance and goods and shows the outcome.
class StoreController final : public engine::Object {
public:
    struct Setup {
        std::shared_ptr<PurchaseController> purchases;
        std::shared_ptr<BgCommManager> commManager;
        std::shared_ptr<PlayerModel> player;
        std::shared_ptr<ZuvivaPlayerProfileController> profile;
        std::shared_ptr<GoodsController> goods;
        std::shared_ptr<StateController> state;
        std::shared_ptr<StoreScreens> screens;
        /// The current cashier and where a new one goes.
        std::function<CashierPtr()> cashier;
        std::function<void(CashierPtr)> setCashier;
        PurchaseController::Services services;
    };
    using OnPurchaseCompleteCallback = std::function<void(const PurchaseSuccessData&)>;

    explicit StoreController(Setup setup);

    /// Binds the back-end to this run's cashier, purchase service and completion.
    engine::Task<> Init();
    /// The run is being replaced: from now on this store shows nothing and buys nothing, and a purchase that
    /// completes meanwhile waits for the next run's store.
    void Retire();
    void BuyPackage(std::string packageId, PurchaseTrackingData purchaseTrackingData, bool showPurchasePopup = false,
                    OnPurchaseCompleteCallback onPurchaseComplete = {});
    /// Called on each in-app message event, whose offers may bring new products.
    void OnImsEventTriggered(const std::string& eventId);
    void OnPurchaseComplete(bool success, const std::string& packageId, std::optional<StoreFailureReason> failReason,
                            bool latePayment, bool recovery, std::optional<std::int64_t> newCoinsBalance,
                            std::shared_ptr<IMSGoodsList> goods, CashierPtr newCashier);
    /// Shows what a purchase or a prize granted; the lobby is refreshed once the popup is gone. Ends with the popup
    /// once it is up, or with none when it could not be shown.
    engine::Task<engine::Ref<PurchaseSuccessfulPopup>>
    OpenPaymentSuccessPopup(PurchaseSuccessData purchaseData, PopupDisplayMode displayMode,
                            PurchaseSuccessfulPopupTitleType titleType);
    void OpenInsufficientFundsPopup(float buyInAmount, bool fifo, bool removeCurrent, int xOffset);
    void OnBackFromBackground(bool sessionTimeout, engine::Seconds pauseInterval);
    /// Opens the cashier; by default at once, over whatever popup is up, as the lobby's balance buttons want it.
    void OpenCashier(bool fifo = false, bool removeCurrent = true);
    /// The cashier entered in that mode; done once it has closed.
    engine::Task<> DisplayCashier(PopupDisplayMode mode) { return Screens().DisplayCashier(mode); }
    /// A new cashier brings new products; the first one starts the purchaser.
    void OnCashierChanged();

    bool IsPurchaseLocked() const { return _purchaseLocked; }
    const std::shared_ptr<BgCommManager>& CommManager() const { return _setup.commManager; }

protected:
    void OnDestroyed() override;

private:
    engine::Task<> Buy(std::string packageId, PurchaseTrackingData tracking, OnPurchaseCompleteCallback callback);
    engine::Task<> CancelAfterBackground(std::string packageId, bool sessionTimeout);
    void HandlePurchaseSuccess(const std::string& packageId, std::optional<std::int64_t> newCoinsBalance,
                               std::shared_ptr<IMSGoodsList> goods, CashierPtr newCashier);
    void HandlePurchaseFailed(bool latePayment, StoreFailureReason reason);
    void ExecutePostPurchaseSuccessAction(const PurchaseSuccessData& data);
    StoreScreens& Screens() { return *_setup.screens; }

    Setup _setup;
    bool _purchaseLocked = false;
    bool _retired = false;
    std::optional<std::string> _currentPurchasePackageId;
    OnPurchaseCompleteCallback _onPurchaseComplete;
};

} // namespace zuviva
