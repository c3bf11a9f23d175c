#pragma once

#include "platform/DataFile.h"
#include "platform/store/PhoneStore.h"

#include "engine/object/Object.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zuviva {

/// The store on a desktop: no money moves and nothing is sent anywhere. Every receipt says plainly that it is a test
/// purchase. Purchases that the app has not confirmed are kept in the data folder and handed over again at the next
/// start, as a phone's store does. Tests steer it through its controls and read what it did.
class DesktopStore final : public engine::Object, public PhoneStore {
public:
    /// What the store did, for tests and logs.
    struct Record {
        std::vector<std::string> initiated;
        /// Transaction ids, in the order the app confirmed them.
        std::vector<std::string> confirmed;
        /// Transaction ids, each time a purchase was handed to the app.
        std::vector<std::string> delivered;
    };

    DesktopStore();

    void Initialize(std::vector<StoreProductDefinition> products, std::weak_ptr<StoreListener> listener) override;
    bool IsInitialized() const override { return _initialized; }
    std::optional<StoreProduct> FindProduct(std::string_view id) const override;
    void FetchAdditionalProducts(std::vector<StoreProductDefinition> products, std::function<void()> fetched,
                                 FetchFailed failed) override;
    void InitiatePurchase(std::string productId) override;
    void ConfirmPendingPurchase(const StoreProduct& purchase) override;
    void RestoreTransactions(std::function<void(bool)> done) override;
    bool CanRestoreTransactions() const override { return _restorable; }
    std::string PlatformName() const override { return "desktop"; }
    void DeliverPending() override;

    /// The UI's purchase sheet; by default one that buys at once.
    void SetSheet(std::shared_ptr<PurchaseSheet> sheet);

    // Controls for tests and for trying failures by hand.
    /// The store never finishes starting, so every purchase waits for it in vain.
    void SetNeverReady(bool neverReady) { _neverReady = neverReady; }
    /// The next purchase is answered so, whatever the sheet would say.
    void AnswerNext(PurchaseSheetAnswer answer) { _nextAnswer = answer; }
    /// Charged purchases are kept back until `DeliverHeld`, as when the app is killed before it hears of them.
    void SetDeliverLater(bool later) { _deliverLater = later; }
    void DeliverHeld();
    void SetProductAvailable(std::string_view id, bool available);
    /// Lets it restore as the stores that can do: everything not yet confirmed is handed over again.
    void SetRestorable(bool restorable) { _restorable = restorable; }
    /// The price text the store shows for a product, in place of its dollar price.
    void SetLocalizedPriceText(std::string_view id, std::string text);

    const Record& GetRecord() const { return _record; }
    /// Charged purchases that the app has not confirmed.
    std::vector<StoreProduct> Pending() const { return _pending; }

private:
    engine::Task<> Start(std::vector<StoreProductDefinition> products);
    engine::Task<> DeliverPendingLater();
    engine::Task<> Purchase(std::string productId);
    engine::Task<> Fetch(std::vector<StoreProductDefinition> products, std::function<void()> fetched,
                         FetchFailed failed);
    void AddProducts(const std::vector<StoreProductDefinition>& products);
    StoreProduct Charge(const StoreProduct& product);
    void Deliver(const StoreProduct& purchase);
    void Load();
    void Save() const;

    DataFile _file{"store.json"};
    std::weak_ptr<StoreListener> _listener;
    std::shared_ptr<PurchaseSheet> _sheet;
    std::map<std::string, StoreProduct, std::less<>> _products;
    std::vector<StoreProduct> _pending;
    std::vector<std::string> _held;
    std::map<std::string, bool, std::less<>> _availability;
    std::int64_t _nextTransaction = 1;
    bool _started = false;
    bool _initialized = false;
    bool _purchasing = false;
    bool _neverReady = false;
    bool _deliverLater = false;
    bool _restorable = false;
    std::optional<PurchaseSheetAnswer> _nextAnswer;
    Record _record;
};

} // namespace zuviva
