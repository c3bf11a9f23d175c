/*
 * Runs purchases through the phone store: it turns packages into store products, starts a
 * purchase, has the purchase service grant what the store reports as paid, and confirms it with
 * the store only after that grant. The path is MakePurchase, then OnPurchaseComplete, then
 * OnServiceAnswer, which reports through Complete. Deliveries that do not match the purchase under
 * way take the same path as recoveries, with the package found by ResolvePackageId. _currItemId
 * marks the purchase under way, and the keys kept in StateController let a later run match a
 * payment to its package.
 */
#include "economy/store/PurchaseControllerMobile.h"

#include "common/format/FormatUtils.h"
#include "core/storage/StateController.h"
#include "engine/log/Log.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace zuviva {
namespace {

void LogIap(engine::LogLevel level, const std::string& line) {
    engine::Log(level, "[IAP] " + line);
}

// Accepts only text that is a number from end to end: "4.99" gives 4.99, while "$4.99", "4.99 USD"
// and an empty text give nothing. from_chars ignores the locale, so the decimal mark must be a
// point.
std::optional<double> ParseDouble(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

/// The store's price text without control characters and without the left-to-right and right-to-left marks that
/// some stores wrap round a currency sign.
std::string CleanPriceText(std::string_view text) {
    std::string clean;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cast matters where char is signed: bytes from 0x80 up would turn negative and pass
        // for control characters in the next test.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7f)
            continue;
        // U+0080 to U+009F, the second block of control characters.
        if (byte == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
            ++i;
            continue;
        }
        if (text.substr(i, 3) == "\u200e" || text.substr(i, 3) == "\u200f") {
            // Each mark takes three bytes in UTF-8: two are passed here and the third by the
            // loop's own step. Passing fewer would leave broken UTF-8 in the price.
            i += 2;
            continue;
        }
        clean += text[i];
    }
    return clean;
}

/// The name that the store's sheet shows, as a store console would name the product: its goods when the cashier
/// gives them, else the kind that the middle part of its external id names ("4.99_coins_3", "1.99_wheel_wheel1").
std::string ProductTitle(const std::shared_ptr<IMSGoodsList>& goods, std::string_view externalId) {
    std::string title;
    if (goods) {
        if (goods->CoinsValue() > 0)
            title = FormatUtils::FormatBalance(goods->CoinsValue()) + " Coins";
        if (goods->HasGems())
            title += (title.empty() ? "" : " + ") + FormatUtils::FormatBalance(goods->GemsValue()) + " Gems";
        if (goods->MGAP)
            title += title.empty() ? "Bonus Wheel" : " and a Bonus Wheel";
    }
    if (!title.empty())
        return title;
    const auto first = externalId.find('_');
    const auto second = first == std::string_view::npos ? first : externalId.find('_', first + 1);
    // For "4.99_coins_3" the underscores are at 4 and 10, so the five characters from 5 on give
    // "coins". With fewer than two underscores the kind is empty, and so is the title.
    const auto kind =
        second == std::string_view::npos ? std::string_view{} : externalId.substr(first + 1, second - first - 1);
    if (kind == "wheel")
        return "Bonus Wheel";
    if (kind == "coins")
        return "Coins";
    return {};
}

} // namespace

PurchaseControllerMobile::PurchaseControllerMobile(std::shared_ptr<PhoneStore> store) : _store(std::move(store)) {}

void PurchaseControllerMobile::InitPurchaser(CashierPtr cashier, std::shared_ptr<IPurchaseServer> purchaseServer,
                                             std::shared_ptr<StateController> state, Services services) {
    // Passes the cashier already held, so this call leaves it as it is; a new one goes in through
    // UpdatePurchaser below, and a null one does not wipe out the old. The service and the state
    // must be bound before DeliverPending, since the deliveries it brings use them.
    PurchaseController::InitPurchaser(_cashier, std::move(purchaseServer), std::move(state), std::move(services));
    if (_purchaser && _purchaser->IsInitialized()) {
        // A restart of the app: the purchase that the last start had under way ended with it, and a delivery that was
        // waiting for the service's answer is heard again, as a recovery, by this start's service.
        LogIap(engine::LogLevel::Info, "Purchaser bound again; the store delivers what is still unconfirmed");
        // Cleared before the deliveries are asked for; otherwise ResolvePackageId could take an
        // old payment for a purchase of this run and send it with the old tracking data.
        _currItemId.clear();
        _purchaser->EndHandling();
        _store->DeliverPending();
    }
    if (!cashier) {
        // Nothing could be bought for the whole run otherwise: the purchaser starts with the first cashier.
        LogIap(engine::LogLevel::Warning, "No cashier yet; the purchaser starts when one arrives");
        return;
    }
    UpdatePurchaser(std::move(cashier));
}

// The first call with a cashier creates the purchaser, and later calls give it a new product list.
// A null cashier still rebuilds the list from the one in hand, so offers that have changed since
// are picked up. Standard exceptions are logged and go no further, so callers see no failure.
void PurchaseControllerMobile::UpdatePurchaser(CashierPtr newCashier) {
    if (newCashier)
        _cashier = std::move(newCashier);
    if (!_cashier) {
        LogIap(engine::LogLevel::Error, "Cannot update mobile purchaser: there is no cashier yet");
        return;
    }
    try {
        if (!_purchaser) {
            _purchaser = engine::Object::Create<Purchaser>(_store);
            // Weak, because this object owns the purchaser: a shared pointer in the callback could
            // keep this object alive for as long as the purchaser holds it.
            std::weak_ptr<PurchaseControllerMobile> weak =
                std::static_pointer_cast<PurchaseControllerMobile>(SharedFromThis());
            _purchaser->InitPurchaser(
                GenerateProductDefinitions(),
                [weak](bool success, std::optional<StoreProduct> product, std::optional<StoreFailureReason> reason) {
                    if (auto self = weak.lock())
                        self->OnPurchaseComplete(success, std::move(product), reason);
                });
            return;
        }
        _purchaser->UpdatePurchaser(GenerateProductDefinitions());
    } catch (const std::exception& error) {
        LogIap(engine::LogLevel::Error, std::string("Cannot update mobile purchaser: ") + error.what());
    }
}

std::vector<StoreProductDefinition> PurchaseControllerMobile::GenerateProductDefinitions() {
    // Keyed by product id, so the store gets each product once and the last source to name it
    // wins: cashier, MES offers, IMS offers, then external packages. _externalPackageIds is keyed
    // by package instead, so two packages can share one product.
    std::map<std::string, StoreProductDefinition> definitions;
    auto add = [&](const std::string& productId, const std::string& price, const std::string& packageId,
                   std::string title) {
        definitions.insert_or_assign(productId, StoreProductDefinition{productId, price, packageId, std::move(title)});
    };
    std::string lines;
    for (const auto& item : _cashier ? _cashier->Cashier_packages : std::vector<CashierItemPtr>{}) {
        if (!item)
            continue;
        const auto productId = productExternalIdPrefix + item->External_id;
        add(productId, item->Price, item->Id, ProductTitle(item->GoodsList, item->External_id));
        // Entries are added or overwritten here and not removed, so a package from an earlier
        // cashier can still be matched to a late delivery.
        _externalPackageIds[item->Id] = productId;
        lines += fmt::format("Purchaser: found cashier item {} with external id {} and price {}\n", item->Id, productId,
                             item->Price);
    }
    if (!lines.empty())
        LogIap(engine::LogLevel::Info, lines);
    // The offers' packages: the older message engine's, when a host has one, then the in-app messages'. Each
    // carries its price in its external id.
    const auto addOffers = [&](const std::function<std::map<std::string, std::string>()>& source,
                               std::string_view kind) {
        std::string found;
        for (const auto& [packageId, externalId] : source ? source() : std::map<std::string, std::string>{}) {
            const auto price = ExtractPriceFromExternalId(externalId);
            if (!price) {
                LogIap(engine::LogLevel::Error,
                       fmt::format("Cannot extract price from {} external id: {}", kind, externalId));
                continue;
            }
            const auto productId = productExternalIdPrefix + externalId;
            add(productId, *price, packageId, ProductTitle(nullptr, externalId));
            _externalPackageIds[packageId] = productId;
            found += fmt::format("Purchaser: found {} item {} with external id {} and price {}\n", kind, packageId,
                                 productId, *price);
        }
        if (!found.empty())
            LogIap(engine::LogLevel::Info, found);
    };
    addOffers(_services.mesPackageIds, "MES");
    addOffers(_services.imsPackageIds, "IMS");
    lines.clear();
    for (const auto& [key, externalId] : _externalPackages) {
        const auto price = ExtractPriceFromExternalId(externalId);
        if (!price) {
            LogIap(engine::LogLevel::Error, "Cannot extract price from external id: " + externalId);
            continue;
        }
        add(externalId, *price, key, ProductTitle(nullptr, externalId));
        lines += fmt::format("Found external item {} with external id {} and price {}\n", key, externalId, *price);
    }
    if (!lines.empty())
        LogIap(engine::LogLevel::Info, lines);
    std::vector<StoreProductDefinition> result;
    for (auto& [id, definition] : definitions)
        result.push_back(std::move(definition));
    return result;
}

void PurchaseControllerMobile::MakePurchase(const std::string& packageId, const std::string&,
                                            const PurchaseTrackingData& purchaseTrackingData) {
    const auto found = _externalPackageIds.find(packageId);
    // An unknown package, or a call before the first cashier, is answered at once and leaves the
    // purchase under way untouched.
    if (found == _externalPackageIds.end() || !_purchaser) {
        LogIap(engine::LogLevel::Error, "Package id " + packageId + " does not exists in external packages map!");
        Complete(false, packageId, StoreFailureReason::ProductUnavailable, false);
        return;
    }
    // Set before the store is called, because the result is matched against _currItemId and sent
    // with _currTrackingData. The package is also stored under its product id first, so a payment
    // delivered to a later run can still find it.
    _currItemId = packageId;
    _currTrackingData = purchaseTrackingData;
    if (_state)
        _state->StorePurchaseDataByExtId(found->second, packageId);
    _purchaser->PurchaseProduct(found->second);
}

// Tries the most specific source first: the purchase under way, the package stored for the
// transaction, the package stored for the product, then the sole package that uses the product. An
// empty answer means that none fits, and recovery is then true as well.
std::string PurchaseControllerMobile::ResolvePackageId(const StoreProduct& product, bool& recovery) {
    const auto& productId = product.definition.id;
    if (!_currItemId.empty()) {
        const auto current = _externalPackageIds.find(_currItemId);
        if (current != _externalPackageIds.end() && current->second == productId) {
            recovery = false;
            return _currItemId;
        }
    }
    // Not the purchase under way: one that an earlier run, or an earlier refusal, left with the store.
    recovery = true;
    if (!_state)
        return {};
    if (auto id = _state->GetPurchaseDataByTransId(product.transactionId); !id.empty()) {
        LogIap(engine::LogLevel::Info, "Product internal id restored from transaction id: " + id);
        return id;
    }
    if (auto id = _state->GetPurchaseDataByExtId(productId); !id.empty()) {
        LogIap(engine::LogLevel::Info, "Product internal id restored from external id: " + id);
        return id;
    }
    std::string only;
    int matches = 0;
    for (const auto& [packageId, external] : _externalPackageIds)
        if (external == productId) {
            only = packageId;
            ++matches;
        }
    // Only a single match counts. If two packages share "4.99_coins_3", matches is 2 and the
    // result is empty, as picking one could grant the wrong goods.
    if (matches == 1) {
        LogIap(engine::LogLevel::Info, "Product internal id restored from the one package of its product: " + only);
        return only;
    }
    return {};
}

void PurchaseControllerMobile::OnPurchaseComplete(bool success, std::optional<StoreProduct> product,
                                                  std::optional<StoreFailureReason> reason) {
    if (!success) {
        // The exchange reads and clears the purchase under way in one step, so a later delivery is
        // not taken for the failed one. The package id is empty if nothing was under way.
        Complete(false, std::exchange(_currItemId, {}), reason.value_or(StoreFailureReason::Unknown), false);
        return;
    }
    std::string packageId;
    bool recovery = false;
    try {
        if (!product)
            throw std::invalid_argument("the store reported a purchase without its product");
        packageId = ResolvePackageId(*product, recovery);
        LogIap(engine::LogLevel::Info, "Product internal id: " + packageId);
        if (packageId.empty()) {
            LogIap(engine::LogLevel::Error, "Cannot restore purchase with external id " + product->definition.id);
            // The store keeps it; new offers must still be fetched and bought meanwhile.
            _purchaser->EndHandling();
            return;
        }
        // A recovery leaves the mark alone, because a purchase under way is then another one,
        // whose result is still to come.
        if (!recovery)
            _currItemId.clear();
        // Stored before the request goes out: if no grant comes, a later delivery of this
        // transaction finds its package even when the product's own entry has since been
        // overwritten by another package.
        if (_state)
            _state->StorePurchaseDataByTransId(product->transactionId, packageId);
        if (_services.reportAnalytics)
            _services.reportAnalytics("Purchase_receipt");
        if (!_purchaseServer)
            throw std::logic_error("no purchase service is bound");
        // _currTrackingData belongs to the last purchase started here, so a recovery is sent with
        // empty tracking.
        PurchaseSubmission submission{.itemId = packageId,
                                      .transId = product->transactionId,
                                      .receipt = product->receipt,
                                      .tracking = recovery ? PurchaseTrackingData{} : _currTrackingData,
                                      .recovery = recovery};
        std::weak_ptr<PurchaseControllerMobile> weak =
            std::static_pointer_cast<PurchaseControllerMobile>(SharedFromThis());
        _purchaseServer->SubmitPurchase(std::move(submission),
                                        [weak, packageId, product = *product, recovery](const PurchaseAnswer& answer) {
                                            if (auto self = weak.lock())
                                                self->OnServiceAnswer(answer, packageId, product, recovery);
                                        });
    } catch (const std::exception& error) {
        LogIap(engine::LogLevel::Error, std::string("Cannot complete purchasing.\n") + error.what());
        if (_purchaser)
            _purchaser->EndHandling();
        Complete(false, packageId, StoreFailureReason::Unknown, recovery);
    }
}

void PurchaseControllerMobile::OnServiceAnswer(const PurchaseAnswer& answer, const std::string& packageId,
                                               const StoreProduct& product, bool recovery) {
    if (!answer.success) {
        // The purchase stays with the store and its keys stay stored, for a resend or a later run.
        _purchaser->EndHandling();
        // A failure that the service did answer is reported as SignatureInvalid, and one without
        // an answer as Unknown.
        Complete(false, packageId, answer.answered ? StoreFailureReason::SignatureInvalid : StoreFailureReason::Unknown,
                 recovery);
        return;
    }
    // insert reports false when the transaction is already in the set. The repeat is still
    // confirmed with the store, but Complete is not called, as that would show the same grant
    // twice.
    if (!_granted.insert(product.transactionId).second) {
        LogIap(engine::LogLevel::Warning,
               "Purchase " + product.transactionId + " was granted before; the repeated answer is not shown again");
        _purchaser->ConfirmPurchase(product);
        return;
    }
    try {
        // Confirmed before the success is reported: if this throws, the listener hears a failure
        // and the stored keys stay.
        _purchaser->ConfirmPurchase(product);
    } catch (const std::exception& error) {
        LogIap(engine::LogLevel::Error, std::string("Cannot complete purchasing.\n") + error.what());
        _purchaser->EndHandling();
        Complete(false, packageId, StoreFailureReason::Unknown, recovery);
        return;
    }
    Complete(true, product.definition.id, std::nullopt, recovery, answer.newCoinsBalance, answer.goods, answer.cashier);
    // A try of its own: the success has been reported, so an error from here on is only logged and
    // cannot add a second, failed outcome.
    try {
        if (_services.triggerImsEvent)
            _services.triggerImsEvent("5");
        if (_state) {
            _state->DeletePurchaseDataByTransId(product.transactionId);
            _state->DeletePurchaseDataByExtId(product.definition.id);
        }
        UpdatePurchaser(answer.cashier);
        ReportDeposit(product);
    } catch (const std::exception& error) {
        LogIap(engine::LogLevel::Error, std::string("Cannot complete purchasing.\n") + error.what());
    }
}

// The price comes from the definition's text, or from the product id when that is empty. "4.99" is
// reported as 4.99 and adds 5 to TotalDeposit. Text that is not a plain number is reported as 0
// and skips TotalDeposit, while DepositTimes still goes up by 1.
void PurchaseControllerMobile::ReportDeposit(const StoreProduct& product) {
    std::string priceText = product.definition.priceText;
    if (priceText.empty())
        priceText = ExtractPriceFromExternalId(product.definition.id).value_or("");
    const auto price = ParseDouble(priceText);
    if (_services.reportAttributionPurchase)
        _services.reportAttributionPurchase(price.value_or(0));
    if (!_services.reportIncremental)
        return;
    _services.reportIncremental("DepositTimes", 1, {3, 5, 10});
    if (price)
        _services.reportIncremental("TotalDeposit", static_cast<int>(std::nearbyint(*price)), {20, 50, 100});
}

bool PurchaseControllerMobile::RefreshProduct(const std::string& packageId) {
    const auto found = _externalPackageIds.find(packageId);
    if (found == _externalPackageIds.end() || !_purchaser) {
        LogIap(engine::LogLevel::Error,
               "Can't refresh product as Package id " + packageId + " does not exists in external packages map!");
        return false;
    }
    return _purchaser->RefreshProduct(found->second);
}

std::string PurchaseControllerMobile::GetLocalizedPrice(const std::string& priceUsd,
                                                        const std::string& packageId) const {
    const auto found = _externalPackageIds.find(packageId);
    // Falls back to the dollar price when localized prices are off, the package is unknown or
    // there is no purchaser yet; the same fallback follows below when the store has no price text
    // for the product.
    if (!useLocalizedPrices || found == _externalPackageIds.end() || !_purchaser)
        return PurchaseController::GetLocalizedPrice(priceUsd, packageId);
    const auto product = _purchaser->GetProductMetadataById(found->second);
    if (!product || product->localizedPriceText.empty())
        return PurchaseController::GetLocalizedPrice(priceUsd, packageId);
    return CleanPriceText(product->localizedPriceText);
}

void PurchaseControllerMobile::RestorePurchases() {
    // Does nothing before the first cashier has created the purchaser.
    if (_purchaser)
        _purchaser->RestorePurchases();
}

} // namespace zuviva
