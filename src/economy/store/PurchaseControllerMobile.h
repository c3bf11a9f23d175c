#pragma once

#include "economy/store/PurchaseController.h"
#include "economy/store/Purchaser.h"
#include "platform/store/PhoneStore.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zuviva {

/// The phone store's back-end: turns cashier packages into store products, starts purchases, hands charged ones to
/// the purchase service, confirms them only once the service has granted them, and keeps recovery keys so that a
/// purchase cut off by a kill is finished at a later start.
class PurchaseControllerMobile final : public PurchaseController {
public:
    explicit PurchaseControllerMobile(std::shared_ptr<PhoneStore> store);

    /// Without a cashier the purchaser waits for the first one that `UpdatePurchaser` brings.
    void InitPurchaser(CashierPtr cashier, std::shared_ptr<IPurchaseServer> purchaseServer,
                       std::shared_ptr<StateController> state, Services services) override;
    void UpdatePurchaser(CashierPtr newCashier) override;
    void MakePurchase(const std::string& packageId, const std::string& loginToken,
                      const PurchaseTrackingData& purchaseTrackingData) override;
    bool RefreshProduct(const std::string& packageId) override;
    /// The store's own price text, cleaned of control characters and direction marks, once localised prices are on.
    std::string GetLocalizedPrice(const std::string& priceUsd, const std::string& packageId) const override;
    /// Asks the store to hand over again what it holds for this player, where the store can.
    void RestorePurchases();

    /// Shows the store's prices in place of the cashier's dollar prices.
    bool useLocalizedPrices = false;

    const std::string& CurrentItemId() const { return _currItemId; }
    std::shared_ptr<Purchaser> GetPurchaser() const { return _purchaser; }
    /// The store it was made with, which later platforms of the same process do not replace.
    const std::shared_ptr<PhoneStore>& Store() const { return _store; }

private:
    std::vector<StoreProductDefinition> GenerateProductDefinitions();
    void OnPurchaseComplete(bool success, std::optional<StoreProduct> product,
                            std::optional<StoreFailureReason> reason);
    std::string ResolvePackageId(const StoreProduct& product, bool& recovery);
    void OnServiceAnswer(const PurchaseAnswer& answer, const std::string& packageId, const StoreProduct& product,
                         bool recovery);
    void ReportDeposit(const StoreProduct& product);

    std::shared_ptr<PhoneStore> _store;
    std::shared_ptr<Purchaser> _purchaser;
    /// The package of the purchase under way; empty between purchases, so that a delivery then is a recovery.
    std::string _currItemId;
    PurchaseTrackingData _currTrackingData;
    /// Transactions the service has granted in this process: a purchase answered twice, once to the run that sent it
    /// and once to the next run's recovery, is completed once.
    std::set<std::string> _granted;
};

} // namespace zuviva
