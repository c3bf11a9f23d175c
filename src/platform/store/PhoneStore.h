#pragma once

#include "engine/async/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuviva {

/// Why the phone's store did not complete a purchase. The numbers reach analytics, so they stay as they are.
enum class StoreFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};
std::string_view ToString(StoreFailureReason reason);

/// Why the store could not start.
enum class StoreInitFailure { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };
std::string_view ToString(StoreInitFailure reason);

/// One consumable product as the app describes it to the store.
struct StoreProductDefinition {
    std::string id;
    /// The price as the cashier writes it, in US dollars ("4.99").
    std::string priceText;
    /// The cashier package that the product pays out.
    std::string packageId;
    /// The product's name as the store's sheet shows it; the id stands in while it is empty.
    std::string title;

    bool operator==(const StoreProductDefinition& other) const { return id == other.id; }
};

/// A product as the store knows it; for a purchase it also carries that purchase's transaction and receipt.
struct StoreProduct {
    StoreProductDefinition definition;
    bool availableToPurchase = false;
    std::string localizedPriceText;
    std::string isoCurrencyCode;
    double localizedPrice = 0;
    std::string transactionId;
    std::string receipt;
};

/// What the app answers when the store hands it a purchase: a pending one is delivered again until it is confirmed.
enum class PurchaseProcessing { Complete, Pending };

/// Hears the store. It is called on the main thread, never from inside the call that caused it.
class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnStoreInitialized() = 0;
    virtual void OnStoreInitializeFailed(StoreInitFailure reason, std::string message) = 0;
    virtual PurchaseProcessing ProcessPurchase(const StoreProduct& purchase) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, StoreFailureReason reason) = 0;
};

/// The phone store's in-app purchases of consumable products.
class PhoneStore {
public:
    using FetchFailed = std::function<void(StoreInitFailure, std::string)>;

    virtual ~PhoneStore() = default;

    /// Starts the store with the products; the listener hears the outcome and, once it is ready, every purchase that
    /// an earlier run left unconfirmed. Calling it again only binds the new listener.
    virtual void Initialize(std::vector<StoreProductDefinition> products, std::weak_ptr<StoreListener> listener) = 0;
    virtual bool IsInitialized() const = 0;
    virtual std::optional<StoreProduct> FindProduct(std::string_view id) const = 0;
    virtual void FetchAdditionalProducts(std::vector<StoreProductDefinition> products, std::function<void()> fetched,
                                         FetchFailed failed) = 0;
    /// Asks the player to buy; the answer reaches the listener.
    virtual void InitiatePurchase(std::string productId) = 0;
    /// Ends a purchase that was answered pending, once the app's servers have granted it.
    virtual void ConfirmPendingPurchase(const StoreProduct& purchase) = 0;
    /// Only some stores can restore; the answer says whether the request went out. What is restored reaches the
    /// listener as purchases.
    virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
    virtual bool CanRestoreTransactions() const = 0;
    /// The platform the store runs on, for log lines.
    virtual std::string PlatformName() const = 0;
    /// Hands every purchase not yet confirmed to the listener again, on a later frame, as the store's own start does:
    /// an app that restarts without its process ending still finishes what its last start left open.
    virtual void DeliverPending() = 0;
};

/// The store's purchase sheet, which the player answers.
enum class PurchaseSheetAnswer { Buy, Cancel, Decline };

/// Shows the purchase sheet of a product and waits for the player's answer. The UI supplies the real one.
class PurchaseSheet {
public:
    virtual ~PurchaseSheet() = default;
    virtual engine::Task<PurchaseSheetAnswer> Ask(StoreProduct product) = 0;
};

/// A sheet that buys at once, so that the store works before the UI has one.
class ApprovingPurchaseSheet final : public PurchaseSheet {
public:
    engine::Task<PurchaseSheetAnswer> Ask(StoreProduct product) override;
};

} // namespace zuviva
