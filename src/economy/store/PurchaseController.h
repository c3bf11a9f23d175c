#pragma once

#include "economy/store/PurchaseServer.h"
#include "economy/store/Purchaser.h"
#include "engine/async/Task.h"
#include "engine/object/Object.h"
#include "platform/store/PhoneStore.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zuviva {

class StateController;

/// The layer between the store controller and the phone's store: turns cashier packages into store products, starts
/// purchases, hands charged ones to the purchase service, confirms them only once the service has granted them, and
/// keeps recovery keys so that a purchase cut off by a kill is finished at a later start. It outlives the app's
/// restarts; the store controller binds itself anew each time.
class PurchaseController final : public engine::Object {
public:
    /// Called once for each purchase that reaches the store, and for each recovered one.
    using CompletedDelegate =
        std::function<void(bool success, const std::string& packageId, std::optional<StoreFailureReason> failReason,
                           bool latePayment, bool recovery, std::optional<std::int64_t> newCoinsBalance,
                           std::shared_ptr<IMSGoodsList> goods, CashierPtr cashier)>;

    /// What the in-app messages and the attribution service give and take.
    struct Services {
        /// Offer package id to the store's external id.
        std::function<std::map<std::string, std::string>()> imsPackageIds;
        std::function<void(const std::string& eventId)> triggerImsEvent;
        std::function<void(const std::string& name)> reportAnalytics;
        std::function<void(double priceUsd)> reportAttributionPurchase;
        std::function<void(const std::string& name, int value, std::vector<int> milestones)> reportIncremental;
    };

    /// The one back-end of the process, made on first use with the platform's store.
    static std::shared_ptr<PurchaseController> Instance();
    /// Lets the next `Instance` make a new back-end, for a process that is handed another phone store: nothing that
    /// one store was told then reaches the next.
    static void Forget();
    explicit PurchaseController(std::shared_ptr<PhoneStore> store);

    /// Without a cashier the purchaser waits for the first one that `UpdatePurchaser` brings.
    void InitPurchaser(CashierPtr cashier, std::shared_ptr<IPurchaseServer> purchaseServer,
                       std::shared_ptr<StateController> state, Services services);
    void UpdatePurchaser(CashierPtr newCashier);
    void MakePurchase(const std::string& packageId, const std::string& loginToken,
                      const PurchaseTrackingData& purchaseTrackingData);
    bool RefreshProduct(const std::string& packageId);
    std::string GetLocalizedPrice(const std::string& priceUsd, const std::string& packageId) const;
    std::optional<std::string> GetPrice(const std::string& packageId) const;
    void AddExternalPackage(const std::string& key, const std::string& external);
    bool ExternalPackageExists(const std::string& key, const std::string& external) const;
    const std::map<std::string, std::string>& ExternalPackages() const { return _externalPackages; }

    /// "4.99_x_y" carries 4.99; any other form carries no price.
    static std::optional<std::string> ExtractPriceFromExternalId(const std::string& externalId);

    /// Makes `listener` the one that hears completions, and hands it, on the next frame, the successes that came
    /// while nobody listened. Successes only: a failure heard meanwhile leaves the purchase with the store, which
    /// delivers it again.
    void Listen(const void* owner, CompletedDelegate listener);
    /// Nobody hears completions until the next `Listen`, as while the app's run is replaced: a run on its way out
    /// shows nothing, and the next one shows what it missed. Only the owner that listens lets go.
    void StopListening(const void* owner);
    /// Goes before every cashier product id on stores that want it.
    std::string productExternalIdPrefix;

    const std::string& CurrentItemId() const { return _currItemId; }
    std::shared_ptr<Purchaser> GetPurchaser() const { return _purchaser; }
    /// The store it was made with, which later platforms of the same process do not replace.
    const std::shared_ptr<PhoneStore>& Store() const { return _store; }

protected:
    void OnCreated() override { SetProcessWide(true); }

private:
    std::vector<StoreProductDefinition> GenerateProductDefinitions();
    void OnPurchaseComplete(bool success, std::optional<StoreProduct> product,
                            std::optional<StoreFailureReason> reason);
    std::string ResolvePackageId(const StoreProduct& product, bool& recovery);
    void OnServiceAnswer(const PurchaseAnswer& answer, const std::string& packageId, const StoreProduct& product,
                         bool recovery);
    void Complete(bool success, const std::string& packageId, std::optional<StoreFailureReason> reason, bool recovery,
                  std::optional<std::int64_t> balance = std::nullopt, std::shared_ptr<IMSGoodsList> goods = nullptr,
                  CashierPtr cashier = nullptr);
    void ReportDeposit(const StoreProduct& product);
    engine::Task<> HandOverHeld();

    /// A completion kept for the next listener.
    struct HeldCompletion {
        std::string packageId;
        std::optional<std::int64_t> balance;
        std::shared_ptr<IMSGoodsList> goods;
        CashierPtr cashier;
    };

    std::shared_ptr<PhoneStore> _store;
    std::shared_ptr<Purchaser> _purchaser;
    std::map<std::string, std::string> _externalPackageIds;
    std::map<std::string, std::string> _externalPackages;
    CashierPtr _cashier;
    std::shared_ptr<IPurchaseServer> _purchaseServer;
    std::shared_ptr<StateController> _state;
    Services _services;
    /// The package of the purchase under way; empty between purchases, so that a delivery then is a recovery.
    std::string _currItemId;
    PurchaseTrackingData _currTrackingData;
    CompletedDelegate _listener;
    const void* _listenerOwner = nullptr;
    std::vector<HeldCompletion> _held;
    /// Transactions the service has granted in this process: a purchase answered twice, once to the run that sent it
    /// and once to the next run's recovery, is completed once.
    std::set<std::string> _granted;
};

} // namespace zuviva
