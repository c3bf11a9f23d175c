/*
 * Drives the phone store for its owner: it initializes the store with a product list, starts
 * purchases and passes each outcome to one callback. Products that arrive before the store is
 * ready, or while a delivery is handled, wait in `_uninitProducts` and are fetched afterwards. A
 * delivered purchase stays pending with the store until `ConfirmPurchase` is called, and
 * `_handlingPurchases` turns away other deliveries meanwhile. Failed initializations and purchases
 * of unavailable products are tried again up to a limit, each with its own counter.
 */
#include "economy/store/Purchaser.h"

#include "engine/async/Waits.h"
#include "engine/log/Log.h"

#include <algorithm>

#include <fmt/format.h>

namespace zuviva {
namespace {

void LogIap(engine::LogLevel level, const std::string& line) {
    engine::Log(level, "[IAP] " + line);
}

// An entry equal to an incoming one is overwritten in place, so the list keeps its order, gains no
// duplicate and holds the newest definition.
void AddUnique(std::vector<StoreProductDefinition>& into, const std::vector<StoreProductDefinition>& products) {
    for (const auto& product : products) {
        auto found = std::ranges::find(into, product);
        if (found == into.end())
            into.push_back(product);
        else
            *found = product;
    }
}

} // namespace

Purchaser::Purchaser(std::shared_ptr<PhoneStore> store) : _store(std::move(store)) {}

void Purchaser::InitPurchaser(std::vector<StoreProductDefinition> consumableProducts,
                              PurchaseCompleteDelegate onPurchaseComplete) {
    // A call made during or after initialization is dropped whole, its callback included; later
    // products go through `UpdatePurchaser`.
    if (IsInitialized() || _initializing)
        return;
    LogIap(engine::LogLevel::Info,
           fmt::format("Purchaser initializing with {} products...", consumableProducts.size()));
    _onPurchaseComplete = std::move(onPurchaseComplete);
    _products = std::move(consumableProducts);
    _uninitProducts.clear();
    LogIap(engine::LogLevel::Info, "Purchaser: using the standard purchasing configuration");
    StartInitialization();
}

void Purchaser::StartInitialization() {
    // Raised before the store is called, because a store that answers within `Initialize` lowers
    // it again; set afterwards, it would stay up.
    _initializing = true;
    _store->Initialize(_products, std::static_pointer_cast<Purchaser>(SharedFromThis()));
}

void Purchaser::OnStoreInitialized() {
    _initializing = false;
    _initialized = true;
    LogIap(engine::LogLevel::Info, "Purchaser initialized successfully");
    // Comes after the flags, since `UpdatePurchaser` would otherwise put the waiting products back
    // in the queue.
    HandleUninitializedProducts();
}

// Serves both a failed initialization and a failed fetch of additional products, which draw on the
// same retry count. Either one starts a full initialization with everything in `_products`. The
// retry follows at once, without a delay.
void Purchaser::OnStoreInitializeFailed(StoreInitFailure reason, std::string message) {
    _initializing = false;
    LogIap(engine::LogLevel::Error, fmt::format("Purchaser initialization failed. Error: {} msg:{}", ToString(reason),
                                                message.empty() ? "no message" : message));
    // The count covers retries, not the first call: with a limit of 3 the store would be asked
    // four times in all.
    if (_initRetryNum >= MAX_INIT_ATTEMPTS) {
        LogIap(engine::LogLevel::Error, "Purchaser cannot initialize. Purchasing will be unavailable.");
        return;
    }
    ++_initRetryNum;
    LogIap(engine::LogLevel::Info, fmt::format("Purchaser trying to initialize again. Try num: {}", _initRetryNum));
    StartInitialization();
}

void Purchaser::UpdatePurchaser(std::vector<StoreProductDefinition> consumableProducts) {
    if (!IsInitialized() || _handlingPurchases) {
        LogIap(engine::LogLevel::Info,
               "Cannot update purchaser - not initialized or handling purchases, will try later...");
        // Kept until `HandleUninitializedProducts` runs, after initialization or at the end of a
        // delivery's handling.
        AddUnique(_uninitProducts, consumableProducts);
        return;
    }
    // Worked out before the merge below, after which every product would count as known.
    std::vector<StoreProductDefinition> additional;
    for (const auto& product : consumableProducts)
        if (std::ranges::find(_products, product) == _products.end())
            additional.push_back(product);
    AddUnique(_products, consumableProducts);
    // Products already known only have their definitions replaced, without a request to the store.
    if (additional.empty())
        return;
    LogIap(engine::LogLevel::Info, fmt::format("Purchaser updating with {} additional products...", additional.size()));
    // The store may answer after the purchaser is gone; a weak pointer neither keeps it alive nor
    // lets the callback touch a dead object.
    std::weak_ptr<Purchaser> weak = std::static_pointer_cast<Purchaser>(SharedFromThis());
    _store->FetchAdditionalProducts(
        std::move(additional),
        [] { LogIap(engine::LogLevel::Info, "Purchaser: Additional products fetched successfully"); },
        [weak](StoreInitFailure reason, std::string message) {
            if (auto self = weak.lock())
                self->OnStoreInitializeFailed(reason, std::move(message));
        });
}

void Purchaser::HandleUninitializedProducts() {
    if (_uninitProducts.empty())
        return;
    LogIap(engine::LogLevel::Info,
           fmt::format("Purchaser updating {} uninitialized products...", _uninitProducts.size()));
    // The list is emptied before the call, because `UpdatePurchaser` may add the same products to
    // it again.
    UpdatePurchaser(std::exchange(_uninitProducts, {}));
}

// True means that a fetch was started, not that it succeeded. The product must be both in
// `_products` and known to the store. A failure is only logged here and does not restart
// initialization.
bool Purchaser::RefreshProduct(const std::string& externalId) {
    if (!IsInitialized()) {
        LogIap(engine::LogLevel::Info, "Cannot refresh product - not initialized");
        return false;
    }
    auto found = std::ranges::find(_products, externalId, &StoreProductDefinition::id);
    if (found == _products.end() || !_store->FindProduct(externalId)) {
        std::string known;
        for (const auto& product : _products)
            known += (known.empty() ? "" : ",") + product.id;
        LogIap(engine::LogLevel::Info, fmt::format("Cannot refresh product - no initialized product with externalId:{} "
                                                   "products:{}",
                                                   externalId, known));
        return false;
    }
    _store->FetchAdditionalProducts(
        {*found}, [] { LogIap(engine::LogLevel::Info, "Purchaser: Additional products fetched successfully"); },
        [externalId](StoreInitFailure reason, std::string message) {
            LogIap(engine::LogLevel::Error, fmt::format("Purchaser product refresh failed. externalIdId:{} Error: {} "
                                                        "msg:{}",
                                                        externalId, ToString(reason), message));
        });
    return true;
}

// Each retry comes back through here, so the counter includes the first try. An uninitialized
// store and a missing or unavailable product take the same retry path and differ only in the
// reason reported.
void Purchaser::PurchaseProduct(std::string productId) {
    ++_purchaseRetryNum;
    LogIap(engine::LogLevel::Info,
           fmt::format("Purchaser: Purchase of {} started. Try num {}", productId, _purchaseRetryNum));
    if (!IsInitialized()) {
        (void)RetryIfNotInitialized(std::move(productId), StoreFailureReason::PurchasingUnavailable);
        return;
    }
    const auto product = _store->FindProduct(productId);
    if (!product || !product->availableToPurchase) {
        (void)RetryIfNotInitialized(std::move(productId), StoreFailureReason::ProductUnavailable);
        return;
    }
    // Reset once the store can take the purchase, so that the next one has its full number of
    // tries.
    _purchaseRetryNum = 0;
    // Lowered before the store is asked, because `ProcessPurchase` leaves a delivery unreported
    // while it is up.
    _handlingPurchases = false;
    _store->InitiatePurchase(productId);
    LogIap(engine::LogLevel::Info, fmt::format("Purchaser: Product {} found, initiating purchase...", productId));
}

// With a limit of 3, tries 1 and 2 each wait and go round again, and try 3 reports the failure
// without a product. The id is taken by value because the coroutine outlives the caller's argument
// across the delay.
engine::Task<> Purchaser::RetryIfNotInitialized(std::string productId, StoreFailureReason reason) {
    LogIap(engine::LogLevel::Info, fmt::format("Purchaser: Purchase product {} failed. Product is not available, "
                                               "reason: {}",
                                               productId, ToString(reason)));
    if (_purchaseRetryNum >= MAX_RETRY_IF_NOT_INITIALIZED) {
        _purchaseRetryNum = 0;
        Report(false, std::nullopt, reason);
        co_return;
    }
    co_await engine::Delay(engine::Seconds{RETRY_DELAY_IF_NOT_INITIALIZED});
    PurchaseProduct(std::move(productId));
}

PurchaseProcessing Purchaser::ProcessPurchase(const StoreProduct& purchase) {
    // A second delivery while one is handled stays with the store, which brings it again at a later start.
    if (_handlingPurchases)
        return PurchaseProcessing::Pending;
    // Raised before the report, as the callback may confirm the purchase at once and lower it;
    // raised later, it would block the deliveries that follow.
    _handlingPurchases = true;
    LogIap(engine::LogLevel::Info,
           fmt::format("Purchaser: Purchase successful for product for {}", purchase.definition.id));
    Report(true, purchase, std::nullopt);
    // Every purchase waits for the game's servers before the store may forget it.
    return PurchaseProcessing::Pending;
}

void Purchaser::OnPurchaseFailed(const StoreProduct& product, StoreFailureReason reason) {
    LogIap(engine::LogLevel::Info,
           fmt::format("Purchaser: Purchase failed for {}. Reason: {}", product.definition.id, ToString(reason)));
    Report(false, product, reason);
}

// The owner calls this once the purchase may be forgotten by the store. The store is told first,
// and only then can waiting products start a new fetch.
void Purchaser::ConfirmPurchase(const StoreProduct& product) {
    _store->ConfirmPendingPurchase(product);
    LogIap(engine::LogLevel::Info, "Purchase confirmed for product: " + product.definition.id);
    EndHandling();
}

void Purchaser::EndHandling() {
    // Must come before the queue is handled, since `UpdatePurchaser` only queues products while it
    // is up.
    _handlingPurchases = false;
    HandleUninitializedProducts();
}

void Purchaser::RestorePurchases() {
    if (!IsInitialized())
        return;
    if (!_store->CanRestoreTransactions()) {
        LogIap(engine::LogLevel::Info,
               "RestorePurchases FAIL. Not supported on this platform. Current = " + _store->PlatformName());
        return;
    }
    LogIap(engine::LogLevel::Info, "RestorePurchases started ...");
    // The callback only logs the result; success is reported to the owner from `ProcessPurchase`
    // alone.
    _store->RestoreTransactions([](bool result) {
        LogIap(engine::LogLevel::Info,
               fmt::format("RestorePurchases continuing: {}. If no further messages, no purchases available to "
                           "restore.",
                           result ? "True" : "False"));
    });
}

std::optional<StoreProduct> Purchaser::GetProductMetadataById(const std::string& externalId) const {
    if (!IsInitialized())
        return std::nullopt;
    return _store->FindProduct(externalId);
}

// A success carries a product and no reason, a failure from the store carries both, and a purchase
// that ran out of tries carries only the reason. The receiver must therefore check the product
// before using it.
void Purchaser::Report(bool success, std::optional<StoreProduct> product, std::optional<StoreFailureReason> reason) {
    if (_onPurchaseComplete)
        _onPurchaseComplete(success, std::move(product), reason);
}

} // namespace zuviva
