#pragma once

#include "engine/async/Task.h"
#include "engine/object/Object.h"
#include "platform/store/PhoneStore.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zuviva {

/// Drives the phone's store for consumable products: starts it, adds products, starts purchases with retries while
/// the store is not ready, and hears what the store reports. It lives for the whole process.
class Purchaser final : public engine::Object, public StoreListener {
public:
    static constexpr int RETRY_DELAY_IF_NOT_INITIALIZED = 2;
    static constexpr int MAX_RETRY_IF_NOT_INITIALIZED = 5;
    static constexpr int MAX_INIT_ATTEMPTS = 4;

    /// A charged purchase (success with the product), or a failure with the product when one is known.
    using PurchaseCompleteDelegate = std::function<void(bool success, std::optional<StoreProduct> product,
                                                        std::optional<StoreFailureReason> reason)>;

    explicit Purchaser(std::shared_ptr<PhoneStore> store);

    void InitPurchaser(std::vector<StoreProductDefinition> consumableProducts,
                       PurchaseCompleteDelegate onPurchaseComplete);
    void UpdatePurchaser(std::vector<StoreProductDefinition> consumableProducts);
    bool RefreshProduct(const std::string& externalId);
    bool IsInitialized() const { return _store->IsInitialized() && _initialized; }
    void PurchaseProduct(std::string productId);
    void ConfirmPurchase(const StoreProduct& product);
    /// Ends the handling of a delivered purchase without confirming it, so that products can be added and new
    /// deliveries heard; the store keeps the purchase for a later run.
    void EndHandling();
    void RestorePurchases();
    std::optional<StoreProduct> GetProductMetadataById(const std::string& externalId) const;
    bool IsHandlingPurchases() const { return _handlingPurchases; }

    void OnStoreInitialized() override;
    void OnStoreInitializeFailed(StoreInitFailure reason, std::string message) override;
    PurchaseProcessing ProcessPurchase(const StoreProduct& purchase) override;
    void OnPurchaseFailed(const StoreProduct& product, StoreFailureReason reason) override;

protected:
    void OnCreated() override { SetProcessWide(true); }

private:
    void StartInitialization();
    void HandleUninitializedProducts();
    engine::Task<> RetryIfNotInitialized(std::string productId, StoreFailureReason reason);
    void Report(bool success, std::optional<StoreProduct> product, std::optional<StoreFailureReason> reason);

    std::shared_ptr<PhoneStore> _store;
    PurchaseCompleteDelegate _onPurchaseComplete;
    std::vector<StoreProductDefinition> _products;
    std::vector<StoreProductDefinition> _uninitProducts;
    int _purchaseRetryNum = 0;
    int _initRetryNum = 1;
    bool _initializing = false;
    bool _initialized = false;
    bool _handlingPurchases = false;
};

} // namespace zuviva
