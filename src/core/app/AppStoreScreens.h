#pragma once

#include "economy/store/StoreController.h"

namespace zuviva {

/// What a purchase shows in the running app: the preloader while it is under way and a message for its outcome.
class AppStoreScreens final : public StoreScreens {
public:
    void ShowPreloader() override;
    void HidePreloader() override;
    void ShowPurchasesBanned() override;
    void ShowLatePayment() override;
    void ShowPurchaseFailed() override;
    void ShowPurchaseSuccess(const PurchaseSuccessData& data, PurchaseSuccessfulPopupTitleType titleType) override;
    void ReportEvent(const std::string& name, const std::map<std::string, std::string>& properties) override;
    bool IsBonusWheelOpen() const override;
    void SpinBonusWheel(const PurchaseSuccessData& data) override;
    void ShowBonusWheel(const PurchaseSuccessData& data) override;
};

} // namespace zuviva
