#pragma once

#include "economy/store/PurchaseServer.h"
#include "engine/async/Task.h"
#include "engine/object/Object.h"
#include "platform/store/PhoneStore.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zuviva {

class PurchaseControllerMobile;
class StateController;

/// The layer between the store controller and whatever takes the money: it knows the cashier's packages, starts
/// purchases, hands paid ones to the purchase service and reports each outcome once. The app runs the phone store's
/// back-end; the social network's payments are the other. It outlives the app's restarts; the store controller binds
/// itself anew each time.
class PurchaseController : public engine::Object {
public:
    /// Called once for each purchase that reaches the back-end, and for each recovered one.
    using CompletedDelegate =
        std::function<void(bool success, const std::string& packageId, std::optional<StoreFailureReason> failReason,
                           bool latePayment, bool recovery, std::optional<std::int64_t> newCoinsBalance,
                           std::shared_ptr<IMSGoodsList> goods, CashierPtr cashier)>;

    /// What the in-app messages and the attribution service give and take.
    struct Services {
        /// Offer package id to the store's external id.
        std::function<std::map<std::string, std::string>()> imsPackageIds;
        /// The older message engine's offer packages, the same way; none while there is no engine.
        std::function<std::map<std::string, std::string>()> mesPackageIds;
        std::function<void(const std::string& eventId)> triggerImsEvent;
        std::function<void(const std::string& name)> reportAnalytics;
        std::function<void(double priceUsd)> reportAttributionPurchase;
        std::function<void(const std::string& name, int value, std::vector<int> milestones)> reportIncremental;
    };

    /// The one back-end of the process, made on first use: the phone store's, over the platform's store.
    static std::shared_ptr<PurchaseControllerMobile> Instance();
    /// Lets the next `Instance` make a new back-end, for a process that is handed another phone store: nothing that
    /// one store was told then reaches the next.
    static void Forget();

    virtual void MakePurchase(const std::string& packageId, const std::string& loginToken,
                              const PurchaseTrackingData& purchaseTrackingData) = 0;
    /// Binds this run's cashier, purchase service and stored settings.
    virtual void InitPurchaser(CashierPtr cashier, std::shared_ptr<IPurchaseServer> purchaseServer,
                               std::shared_ptr<StateController> state, Services services);
    /// Keeps a new cashier; none keeps the current one.
    virtual void UpdatePurchaser(CashierPtr newCashier);
    /// Asks the store to fetch a package's product again; false where there is nothing to refresh.
    virtual bool RefreshProduct(const std::string& packageId);
    /// The price to show for a package: "$" and the US-dollar price, unless the store knows a better one.
    virtual std::string GetLocalizedPrice(const std::string& priceUsd, const std::string& packageId) const;

    /// The US-dollar price that the package's store product id carries, if it carries one.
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

protected:
    void OnCreated() override { SetProcessWide(true); }

    void Complete(bool success, const std::string& packageId, std::optional<StoreFailureReason> reason, bool recovery,
                  std::optional<std::int64_t> balance = std::nullopt, std::shared_ptr<IMSGoodsList> goods = nullptr,
                  CashierPtr cashier = nullptr, bool latePayment = false);

    /// Package id to store product id.
    std::map<std::string, std::string> _externalPackageIds;
    std::map<std::string, std::string> _externalPackages;
    CashierPtr _cashier;
    std::shared_ptr<IPurchaseServer> _purchaseServer;
    std::shared_ptr<StateController> _state;
    Services _services;

private:
    engine::Task<> HandOverHeld();

    /// A completion kept for the next listener.
    struct HeldCompletion {
        std::string packageId;
        std::optional<std::int64_t> balance;
        std::shared_ptr<IMSGoodsList> goods;
        CashierPtr cashier;
    };

    CompletedDelegate _listener;
    const void* _listenerOwner = nullptr;
    std::vector<HeldCompletion> _held;
};

} // namespace zuviva
