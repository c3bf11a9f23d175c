#include "economy/store/PurchaseController.h"

#include "core/storage/StateController.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "platform/PlatformServices.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace zuviva {
namespace {

void LogIap(engine::LogLevel level, const std::string& line) {
    engine::Log(level, "[IAP] " + line);
}

std::optional<double> ParseDouble(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

} // namespace

namespace {

std::shared_ptr<PurchaseController>& TheInstance() {
    static std::shared_ptr<PurchaseController> instance;
    return instance;
}

} // namespace

std::shared_ptr<PurchaseController> PurchaseController::Instance() {
    auto& instance = TheInstance();
    if (!instance)
        instance = engine::Object::Create<PurchaseController>(Platform().store);
    return instance;
}

void PurchaseController::Forget() {
    TheInstance().reset();
}

PurchaseController::PurchaseController(std::shared_ptr<PhoneStore> store) : _store(std::move(store)) {}

std::optional<std::string> PurchaseController::ExtractPriceFromExternalId(const std::string& externalId) {
    const auto first = externalId.find('_');
    if (first == std::string::npos)
        return std::nullopt;
    const auto second = externalId.find('_', first + 1);
    if (second == std::string::npos || externalId.find('_', second + 1) != std::string::npos)
        return std::nullopt;
    return externalId.substr(0, first);
}

void PurchaseController::InitPurchaser(CashierPtr cashier, std::shared_ptr<IPurchaseServer> purchaseServer,
                                       std::shared_ptr<StateController> state, Services services) {
    _purchaseServer = std::move(purchaseServer);
    _state = std::move(state);
    _services = std::move(services);
    if (_purchaser && _purchaser->IsInitialized()) {
        // A restart of the app: the purchase that the last start had under way ended with it, and a delivery that was
        // waiting for the service's answer is heard again, as a recovery, by this start's service.
        LogIap(engine::LogLevel::Info, "Purchaser bound again; the store delivers what is still unconfirmed");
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

void PurchaseController::UpdatePurchaser(CashierPtr newCashier) {
    if (newCashier)
        _cashier = std::move(newCashier);
    if (!_cashier) {
        LogIap(engine::LogLevel::Error, "Cannot update mobile purchaser: there is no cashier yet");
        return;
    }
    try {
        if (!_purchaser) {
            _purchaser = engine::Object::Create<Purchaser>(_store);
            std::weak_ptr<PurchaseController> weak = std::static_pointer_cast<PurchaseController>(SharedFromThis());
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

std::vector<StoreProductDefinition> PurchaseController::GenerateProductDefinitions() {
    std::map<std::string, StoreProductDefinition> definitions;
    auto add = [&](const std::string& productId, const std::string& price, const std::string& packageId) {
        definitions.insert_or_assign(productId, StoreProductDefinition{productId, price, packageId});
    };
    std::string lines;
    for (const auto& item : _cashier ? _cashier->Cashier_packages : std::vector<CashierItemPtr>{}) {
        if (!item)
            continue;
        const auto productId = productExternalIdPrefix + item->External_id;
        add(productId, item->Price, item->Id);
        _externalPackageIds[item->Id] = productId;
        lines += fmt::format("Purchaser: found cashier item {} with external id {} and price {}\n", item->Id, productId,
                             item->Price);
    }
    if (!lines.empty())
        LogIap(engine::LogLevel::Info, lines);
    lines.clear();
    for (const auto& [packageId, externalId] :
         _services.imsPackageIds ? _services.imsPackageIds() : std::map<std::string, std::string>{}) {
        const auto price = ExtractPriceFromExternalId(externalId);
        if (!price) {
            LogIap(engine::LogLevel::Error, "Cannot extract price from IMS external id: " + externalId);
            continue;
        }
        const auto productId = productExternalIdPrefix + externalId;
        add(productId, *price, packageId);
        _externalPackageIds[packageId] = productId;
        lines += fmt::format("Purchaser: found IMS item {} with external id {} and price {}\n", packageId, productId,
                             *price);
    }
    if (!lines.empty())
        LogIap(engine::LogLevel::Info, lines);
    lines.clear();
    for (const auto& [key, externalId] : _externalPackages) {
        const auto price = ExtractPriceFromExternalId(externalId);
        if (!price) {
            LogIap(engine::LogLevel::Error, "Cannot extract price from external id: " + externalId);
            continue;
        }
        add(externalId, *price, key);
        lines += fmt::format("Found external item {} with external id {} and price {}\n", key, externalId, *price);
    }
    if (!lines.empty())
        LogIap(engine::LogLevel::Info, lines);
    std::vector<StoreProductDefinition> result;
    for (auto& [id, definition] : definitions)
        result.push_back(std::move(definition));
    return result;
}

void PurchaseController::MakePurchase(const std::string& packageId, const std::string&,
                                      const PurchaseTrackingData& purchaseTrackingData) {
    const auto found = _externalPackageIds.find(packageId);
    if (found == _externalPackageIds.end() || !_purchaser) {
        LogIap(engine::LogLevel::Error, "Package id " + packageId + " does not exists in external packages map!");
        Complete(false, packageId, StoreFailureReason::ProductUnavailable, false);
        return;
    }
    _currItemId = packageId;
    _currTrackingData = purchaseTrackingData;
    if (_state)
        _state->StorePurchaseDataByExtId(found->second, packageId);
    _purchaser->PurchaseProduct(found->second);
}

std::string PurchaseController::ResolvePackageId(const StoreProduct& product, bool& recovery) {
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
    if (matches == 1) {
        LogIap(engine::LogLevel::Info, "Product internal id restored from the one package of its product: " + only);
        return only;
    }
    return {};
}

void PurchaseController::OnPurchaseComplete(bool success, std::optional<StoreProduct> product,
                                            std::optional<StoreFailureReason> reason) {
    if (!success) {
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
        if (!recovery)
            _currItemId.clear();
        if (_state)
            _state->StorePurchaseDataByTransId(product->transactionId, packageId);
        if (_services.reportAnalytics)
            _services.reportAnalytics("Purchase_receipt");
        if (!_purchaseServer)
            throw std::logic_error("no purchase service is bound");
        PurchaseSubmission submission{.itemId = packageId,
                                      .transId = product->transactionId,
                                      .receipt = product->receipt,
                                      .tracking = recovery ? PurchaseTrackingData{} : _currTrackingData,
                                      .recovery = recovery};
        std::weak_ptr<PurchaseController> weak = std::static_pointer_cast<PurchaseController>(SharedFromThis());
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

void PurchaseController::OnServiceAnswer(const PurchaseAnswer& answer, const std::string& packageId,
                                         const StoreProduct& product, bool recovery) {
    if (!answer.success) {
        // The purchase stays with the store and its keys stay stored, for a resend or a later run.
        _purchaser->EndHandling();
        Complete(false, packageId, answer.answered ? StoreFailureReason::SignatureInvalid : StoreFailureReason::Unknown,
                 recovery);
        return;
    }
    if (!_granted.insert(product.transactionId).second) {
        LogIap(engine::LogLevel::Warning,
               "Purchase " + product.transactionId + " was granted before; the repeated answer is not shown again");
        _purchaser->ConfirmPurchase(product);
        return;
    }
    try {
        _purchaser->ConfirmPurchase(product);
    } catch (const std::exception& error) {
        LogIap(engine::LogLevel::Error, std::string("Cannot complete purchasing.\n") + error.what());
        _purchaser->EndHandling();
        Complete(false, packageId, StoreFailureReason::Unknown, recovery);
        return;
    }
    Complete(true, product.definition.id, std::nullopt, recovery, answer.newCoinsBalance, answer.goods, answer.cashier);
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

void PurchaseController::ReportDeposit(const StoreProduct& product) {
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

void PurchaseController::Complete(bool success, const std::string& packageId, std::optional<StoreFailureReason> reason,
                                  bool recovery, std::optional<std::int64_t> balance,
                                  std::shared_ptr<IMSGoodsList> goods, CashierPtr cashier) {
    if (_listener) {
        _listener(success, packageId, reason, false, recovery, balance, std::move(goods), std::move(cashier));
        return;
    }
    if (!success) {
        LogIap(engine::LogLevel::Warning, "A purchase failed with nobody to hear it: " + packageId);
        return;
    }
    LogIap(engine::LogLevel::Info, "A purchase completed with nobody to hear it; kept for the next run: " + packageId);
    _held.push_back({packageId, balance, std::move(goods), std::move(cashier)});
}

void PurchaseController::Listen(const void* owner, CompletedDelegate listener) {
    _listenerOwner = owner;
    _listener = std::move(listener);
    if (!_held.empty())
        (void)HandOverHeld();
}

void PurchaseController::StopListening(const void* owner) {
    if (owner != _listenerOwner)
        return;
    _listenerOwner = nullptr;
    _listener = {};
}

engine::Task<> PurchaseController::HandOverHeld() {
    // After the frame in which the new run binds, as the store's own deliveries of that start come.
    co_await engine::NextFrame(DestroyToken());
    for (auto& held : std::exchange(_held, {})) {
        if (!_listener) {
            _held.push_back(std::move(held));
            continue;
        }
        _listener(true, held.packageId, std::nullopt, false, true, held.balance, std::move(held.goods),
                  std::move(held.cashier));
    }
}

bool PurchaseController::RefreshProduct(const std::string& packageId) {
    const auto found = _externalPackageIds.find(packageId);
    if (found == _externalPackageIds.end() || !_purchaser) {
        LogIap(engine::LogLevel::Error,
               "Cant refresh product as Package id " + packageId + " does not exists in external packages map!");
        return false;
    }
    return _purchaser->RefreshProduct(found->second);
}

std::string PurchaseController::GetLocalizedPrice(const std::string& priceUsd, const std::string&) const {
    // Localised prices are never switched on here.
    return "$" + priceUsd;
}

std::optional<std::string> PurchaseController::GetPrice(const std::string& packageId) const {
    const auto found = _externalPackageIds.find(packageId);
    if (found == _externalPackageIds.end())
        return std::nullopt;
    return ExtractPriceFromExternalId(found->second);
}

void PurchaseController::AddExternalPackage(const std::string& key, const std::string& external) {
    if (const auto found = _externalPackages.find(key); found != _externalPackages.end())
        LogIap(engine::LogLevel::Warning, fmt::format("external package {} overriden its value {} with {}. it may be "
                                                      "an error",
                                                      key, found->second, external));
    _externalPackages[key] = external;
}

bool PurchaseController::ExternalPackageExists(const std::string& key, const std::string& external) const {
    const auto found = _externalPackages.find(key);
    return found != _externalPackages.end() && found->second == external;
}

} // namespace zuviva
