#pragma once

#include "economy/store/StoreController.h"

namespace zuviva {

/// What a purchase shows in the running app: the preloader while it is under way, the store's popups for its
/// outcome, and the cashier.
class AppStoreScreens final : public StoreScreens {
public:
    void ShowPreloader() override;
    void HidePreloader() override;
    void ShowPurchasesBanned() override;
    void ShowLatePayment() override;
    void ShowPurchaseFailed() override;
    engine::Task<engine::Ref<PurchaseSuccessfulPopup>>
    ShowPurchaseSuccess(PurchaseSuccessData data, PopupDisplayMode mode,
                        PurchaseSuccessfulPopupTitleType titleType) override;
    void RefreshLobby() override;
    void ShowInsufficientFunds(const CashierItemPtr& item, int buyIn, float price, std::int64_t coins, int index,
                               int xOffset) override;
    void ShowCashier(bool fifo, bool removeCurrent) override;
    engine::Task<> DisplayCashier(PopupDisplayMode mode) override;
    void ShowBonusWheel(const PurchaseSuccessData& data) override;
    void ReportEvent(const std::string& name, const std::map<std::string, std::string>& properties) override;
    bool IsBonusWheelOpen() const override;
    void SpinBonusWheel(const PurchaseSuccessData& data) override;
};

} // namespace zuviva
