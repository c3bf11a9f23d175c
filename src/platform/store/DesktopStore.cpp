/*
 * Runs a purchase cycle without charging: the sheet answers, the purchase is written to a file as
 * pending, the listener receives it, and confirming it drops it from the file. Whatever is still
 * pending at the next start is loaded and delivered again, so the listener can meet one
 * transaction more than once. Start must finish before products can be found or bought. The cycle
 * turns on _pending, which is saved after each purchase and each confirmation. The listener is
 * held weakly, so each delivery checks that it still exists.
 */
#include "platform/store/DesktopStore.h"

#include "engine/async/ScopeGuard.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <charconv>

namespace zuviva {
namespace {

constexpr const char* TestPayload = "TEST PURCHASE: made on a desktop store, nothing was charged";

// Text that does not start with a number gives 0, and whatever follows the number is ignored:
// "4.99" and "4.99 USD" both give 4.99, while "$4.99" gives 0.
double ParsePrice(std::string_view text) {
    double price = 0;
    std::from_chars(text.data(), text.data() + text.size(), price);
    return price;
}

// Load reads these same keys. Nothing else is kept, so a purchase from an earlier run comes back
// without its localized price and currency.
engine::Json ToJson(const StoreProduct& purchase) {
    return engine::Json::Object({{"productId", purchase.definition.id},
                                 {"price", purchase.definition.priceText},
                                 {"packageId", purchase.definition.packageId},
                                 {"transactionId", purchase.transactionId},
                                 {"receipt", purchase.receipt}});
}

} // namespace

DesktopStore::DesktopStore() : _sheet(std::make_shared<ApprovingPurchaseSheet>()) {
    SetProcessWide(true);
}

void DesktopStore::SetSheet(std::shared_ptr<PurchaseSheet> sheet) {
    _sheet = sheet ? std::move(sheet) : std::make_shared<ApprovingPurchaseSheet>();
}

void DesktopStore::SetProductAvailable(std::string_view id, bool available) {
    // Remembered even for an id that is not in the catalogue yet; AddProducts applies it when the
    // product arrives.
    _availability.insert_or_assign(std::string(id), available);
    if (auto found = _products.find(id); found != _products.end())
        found->second.availableToPurchase = available;
}

void DesktopStore::Initialize(std::vector<StoreProductDefinition> products, std::weak_ptr<StoreListener> listener) {
    // A repeated call swaps the listener, but its products are ignored once the store has started.
    _listener = std::move(listener);
    if (_started)
        return;
    _started = true;
    (void)Start(std::move(products));
}

engine::Task<> DesktopStore::Start(std::vector<StoreProductDefinition> products) {
    engine::LogInfo("Desktop store starting with {} products", products.size());
    co_await engine::NextFrame();
    if (_neverReady) {
        engine::LogWarning("Desktop store: told never to become ready");
        co_return;
    }
    auto listener = _listener.lock();
    if (products.empty()) {
        if (listener)
            listener->OnStoreInitializeFailed(StoreInitFailure::NoProductsAvailable, "no products were given");
        // Lets the app call Initialize again, this time with products.
        _started = false;
        co_return;
    }
    AddProducts(products);
    // Load does nothing once _initialized is set, so it runs before the flag. The flag in turn is
    // set before the listener is called, so that FindProduct already answers inside
    // OnStoreInitialized.
    Load();
    _initialized = true;
    if (listener)
        listener->OnStoreInitialized();
    // Purchases of an earlier run that were never confirmed come back now, as a phone's store does at its start.
    for (const auto& purchase : std::vector(_pending))
        Deliver(purchase);
}

void DesktopStore::AddProducts(const std::vector<StoreProductDefinition>& products) {
    for (const auto& definition : products) {
        StoreProduct product;
        product.definition = definition;
        auto availability = _availability.find(definition.id);
        product.availableToPurchase = availability == _availability.end() || availability->second;
        product.localizedPrice = ParsePrice(definition.priceText);
        product.localizedPriceText = "$" + definition.priceText;
        product.isoCurrencyCode = "USD";
        // An id given again replaces the whole product, including a text set by
        // SetLocalizedPriceText.
        _products.insert_or_assign(definition.id, std::move(product));
    }
}

std::optional<StoreProduct> DesktopStore::FindProduct(std::string_view id) const {
    if (!_initialized)
        return std::nullopt;
    auto found = _products.find(id);
    if (found == _products.end())
        return std::nullopt;
    return found->second;
}

void DesktopStore::FetchAdditionalProducts(std::vector<StoreProductDefinition> products, std::function<void()> fetched,
                                           FetchFailed failed) {
    (void)Fetch(std::move(products), std::move(fetched), std::move(failed));
}

engine::Task<> DesktopStore::Fetch(std::vector<StoreProductDefinition> products, std::function<void()> fetched,
                                   FetchFailed failed) {
    co_await engine::NextFrame();
    if (!_initialized) {
        if (failed)
            failed(StoreInitFailure::PurchasingUnavailable, "the store is not ready");
        co_return;
    }
    AddProducts(products);
    if (fetched)
        fetched();
}

void DesktopStore::InitiatePurchase(std::string productId) {
    _record.initiated.push_back(productId);
    (void)Purchase(std::move(productId));
}

engine::Task<> DesktopStore::Purchase(std::string productId) {
    co_await engine::NextFrame();
    auto fail = [this](const StoreProduct& product, StoreFailureReason reason) {
        engine::LogInfo("Desktop store: purchase of {} failed: {}", product.definition.id, ToString(reason));
        if (auto listener = _listener.lock())
            listener->OnPurchaseFailed(product, reason);
    };
    auto found = _products.find(productId);
    // A copy, since the catalogue may change while the sheet is open. An unknown id gets a product
    // with only that id, so the failure can still name it.
    StoreProduct product = found != _products.end() ? found->second : StoreProduct{.definition = {.id = productId}};
    if (!_initialized) {
        fail(product, StoreFailureReason::PurchasingUnavailable);
        co_return;
    }
    if (found == _products.end() || !product.availableToPurchase) {
        fail(product, StoreFailureReason::ProductUnavailable);
        co_return;
    }
    if (_purchasing) {
        fail(product, StoreFailureReason::ExistingPurchasePending);
        co_return;
    }
    _purchasing = true;
    // Clears the flag on each way out below. It is set up after the check above, so a purchase
    // refused as a second one does not clear the flag of the first.
    auto done = engine::Defer([this] { _purchasing = false; });

    auto answer = PurchaseSheetAnswer::Cancel;
    // A preset answer is used once, and the sheet is not asked.
    if (_nextAnswer) {
        answer = *std::exchange(_nextAnswer, std::nullopt);
    } else {
        try {
            answer = co_await _sheet->Ask(product);
        } catch (const std::exception& error) {
            engine::LogError("Desktop store: the purchase sheet failed: {}", error.what());
            fail(product, StoreFailureReason::Unknown);
            co_return;
        }
    }
    switch (answer) {
    case PurchaseSheetAnswer::Cancel:
        fail(product, StoreFailureReason::UserCancelled);
        co_return;
    case PurchaseSheetAnswer::Decline:
        fail(product, StoreFailureReason::PaymentDeclined);
        co_return;
    case PurchaseSheetAnswer::Buy:
        break;
    }
    auto purchase = Charge(product);
    // A held purchase is already in _pending and on file; _held only lists the ids that
    // DeliverHeld will hand over.
    if (_deliverLater)
        _held.push_back(purchase.transactionId);
    else
        Deliver(purchase);
}

StoreProduct DesktopStore::Charge(const StoreProduct& product) {
    StoreProduct purchase = product;
    // With the clock at 1700000000000 and the counter at 3, the id is "desktop-1700000000000-3"
    // and Save writes the counter as 4. Two purchases in one millisecond still differ by the
    // counter.
    purchase.transactionId = fmt::format("desktop-{}-{}", engine::Time::UtcMilliseconds(), _nextTransaction++);
    purchase.receipt = engine::Json::Object({{"Store", "DesktopTestStore"},
                                             {"TestPurchase", true},
                                             {"TransactionID", purchase.transactionId},
                                             {"ProductID", purchase.definition.id},
                                             {"Payload", TestPayload}})
                           .Dump();
    _pending.push_back(purchase);
    // Written before the app hears of it, so that a purchase survives the app being killed at any point after.
    Save();
    engine::LogInfo("Desktop store: test purchase {} of {}", purchase.transactionId, purchase.definition.id);
    return purchase;
}

void DesktopStore::Deliver(const StoreProduct& purchase) {
    auto listener = _listener.lock();
    if (!listener) {
        engine::LogWarning("Desktop store: nobody hears purchase {}; it stays pending", purchase.transactionId);
        return;
    }
    _record.delivered.push_back(purchase.transactionId);
    // Any answer but Complete leaves the purchase pending until ConfirmPendingPurchase is called
    // for it.
    if (listener->ProcessPurchase(purchase) == PurchaseProcessing::Complete)
        ConfirmPendingPurchase(purchase);
}

void DesktopStore::DeliverHeld() {
    // _held is emptied first, because confirming a purchase erases from it and would disturb the
    // loop. An id confirmed in the meantime is no longer pending and is skipped.
    for (const auto& transaction : std::exchange(_held, {})) {
        auto found = std::ranges::find(_pending, transaction, &StoreProduct::transactionId);
        // Deliver gets a copy, since it may confirm the purchase and so erase the element that was
        // found.
        if (found != _pending.end())
            Deliver(StoreProduct(*found));
    }
}

void DesktopStore::ConfirmPendingPurchase(const StoreProduct& purchase) {
    auto found = std::ranges::find(_pending, purchase.transactionId, &StoreProduct::transactionId);
    // A second confirmation of the same purchase ends here and changes nothing.
    if (found == _pending.end()) {
        engine::LogWarning("Desktop store: no pending purchase {} to confirm", purchase.transactionId);
        return;
    }
    // The argument must not refer into _pending, as its id is read again after this erase.
    _pending.erase(found);
    std::erase(_held, purchase.transactionId);
    _record.confirmed.push_back(purchase.transactionId);
    Save();
}

void DesktopStore::RestoreTransactions(std::function<void(bool)> done) {
    if (!_restorable || !_initialized) {
        engine::LogInfo("Desktop store: restoring transactions is not supported here");
        if (done)
            done(false);
        return;
    }
    engine::LogInfo("Desktop store: restoring {} unconfirmed purchases", _pending.size());
    // Deliveries wait for the next frame, so done(true) says that the restore has begun, not that
    // the listener has the purchases.
    DeliverPending();
    if (done)
        done(true);
}

void DesktopStore::SetLocalizedPriceText(std::string_view id, std::string text) {
    // Changes the shown text alone; the numeric price stays, and an unknown id is ignored.
    if (auto found = _products.find(id); found != _products.end())
        found->second.localizedPriceText = std::move(text);
}

void DesktopStore::DeliverPending() {
    // Before the store is ready nothing needs doing, as Start delivers the pending purchases
    // itself.
    if (_initialized)
        (void)DeliverPendingLater();
}

engine::Task<> DesktopStore::DeliverPendingLater() {
    co_await engine::NextFrame();
    // Loops over a copy, because Deliver can confirm a purchase and so erase it from _pending.
    for (const auto& purchase : std::vector(_pending))
        Deliver(purchase);
}

void DesktopStore::Load() {
    if (_initialized)
        return;
    const auto saved = _file.Read();
    // The counter does not move back: with 1 here and 7 on file it becomes 7, so numbers of
    // earlier runs are not reused.
    _nextTransaction = std::max<std::int64_t>(_nextTransaction, saved["nextTransaction"].AsLong(1));
    for (const auto& item : saved["pending"].Items()) {
        StoreProduct purchase;
        purchase.definition = {item["productId"].AsString(), item["price"].AsString(), item["packageId"].AsString()};
        purchase.transactionId = item["transactionId"].AsString();
        purchase.receipt = item["receipt"].AsString();
        // Confirming looks a purchase up by its transaction id, so one without an id could not be
        // told apart from others like it.
        if (purchase.transactionId.empty() || purchase.definition.id.empty()) {
            engine::LogError("Desktop store: skipped a pending purchase without transaction or product");
            continue;
        }
        if (std::ranges::find(_pending, purchase.transactionId, &StoreProduct::transactionId) == _pending.end())
            _pending.push_back(std::move(purchase));
    }
}

// Writes the list and the counter together, so the file holds both as they stand after the same
// change.
void DesktopStore::Save() const {
    auto pending = engine::Json::Array();
    for (const auto& purchase : _pending)
        pending.Add(ToJson(purchase));
    _file.Write(engine::Json::Object({{"nextTransaction", _nextTransaction}, {"pending", pending}}));
}

} // namespace zuviva
