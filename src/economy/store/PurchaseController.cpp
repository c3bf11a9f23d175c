/*
 * Keeps what the purchase back-ends have in common: the bindings of the current run, the maps from
 * packages to store product ids, and the delivery of outcomes to a single listener. A back-end
 * calls Complete, which passes the outcome straight to the listener, or holds a success until
 * Listen brings a new one and HandOverHeld replays it on the next frame. InitPurchaser replaces
 * the bindings and leaves the listener and the held successes alone, so both carry over from one
 * binding to the next.
 */
#include "economy/store/PurchaseController.h"

#include "economy/store/PurchaseControllerMobile.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "platform/PlatformServices.h"

#include <fmt/format.h>

namespace zuviva {
namespace {

std::shared_ptr<PurchaseControllerMobile>& TheInstance() {
    static std::shared_ptr<PurchaseControllerMobile> instance;
    return instance;
}

} // namespace

std::shared_ptr<PurchaseControllerMobile> PurchaseController::Instance() {
    auto& instance = TheInstance();
    // The platform's store is read only here, so a changed store takes effect after Forget.
    // Holders of the earlier pointer keep the earlier object alive.
    if (!instance)
        instance = engine::Object::Create<PurchaseControllerMobile>(Platform().store);
    return instance;
}

void PurchaseController::Forget() {
    TheInstance().reset();
}

std::optional<std::string> PurchaseController::ExtractPriceFromExternalId(const std::string& externalId) {
    const auto first = externalId.find('_');
    if (first == std::string::npos)
        return std::nullopt;
    const auto second = externalId.find('_', first + 1);
    // Exactly two underscores are accepted: "4.99_coins_3" has them at 4 and 10 and gives "4.99",
    // while "4.99_coins" and "4.99_coins_3_b" give nothing.
    if (second == std::string::npos || externalId.find('_', second + 1) != std::string::npos)
        return std::nullopt;
    return externalId.substr(0, first);
}

void PurchaseController::InitPurchaser(CashierPtr cashier, std::shared_ptr<IPurchaseServer> purchaseServer,
                                       std::shared_ptr<StateController> state, Services services) {
    _cashier = std::move(cashier);
    _purchaseServer = std::move(purchaseServer);
    _state = std::move(state);
    _services = std::move(services);
}

void PurchaseController::UpdatePurchaser(CashierPtr newCashier) {
    if (newCashier)
        _cashier = std::move(newCashier);
}

bool PurchaseController::RefreshProduct(const std::string&) {
    return false;
}

std::string PurchaseController::GetLocalizedPrice(const std::string& priceUsd, const std::string&) const {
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
        engine::LogWarning("[IAP] external package {} overridden its value {} with {}. it may be an error", key,
                           found->second, external);
    _externalPackages[key] = external;
}

bool PurchaseController::ExternalPackageExists(const std::string& key, const std::string& external) const {
    const auto found = _externalPackages.find(key);
    return found != _externalPackages.end() && found->second == external;
}

void PurchaseController::Complete(bool success, const std::string& packageId, std::optional<StoreFailureReason> reason,
                                  bool recovery, std::optional<std::int64_t> balance,
                                  std::shared_ptr<IMSGoodsList> goods, CashierPtr cashier, bool latePayment) {
    if (_listener) {
        // The listener takes latePayment before recovery, the reverse of Complete's own order;
        // both are bool, so a swap would compile unnoticed.
        _listener(success, packageId, reason, latePayment, recovery, balance, std::move(goods), std::move(cashier));
        return;
    }
    if (!success) {
        engine::LogWarning("[IAP] A purchase failed with nobody to hear it: {}", packageId);
        return;
    }
    engine::LogInfo("[IAP] A purchase completed with nobody to hear it; kept for the next run: {}", packageId);
    _held.push_back({packageId, balance, std::move(goods), std::move(cashier)});
}

void PurchaseController::Listen(const void* owner, CompletedDelegate listener) {
    _listenerOwner = owner;
    _listener = std::move(listener);
    if (!_held.empty())
        (void)HandOverHeld();
}

void PurchaseController::StopListening(const void* owner) {
    // An owner that lets go after another has called Listen must not silence the newer listener.
    if (owner != _listenerOwner)
        return;
    _listenerOwner = nullptr;
    _listener = {};
}

engine::Task<> PurchaseController::HandOverHeld() {
    // After the frame in which the new run binds, as the store's own deliveries of that start come.
    co_await engine::NextFrame(DestroyToken());
    // The list is emptied before the loop, so entries put back inside it are not visited again,
    // and a second pending hand-over does not repeat those already delivered. A listener call can
    // itself stop the listening, hence the check for each entry.
    for (auto& held : std::exchange(_held, {})) {
        if (!_listener) {
            _held.push_back(std::move(held));
            continue;
        }
        _listener(true, held.packageId, std::nullopt, false, true, held.balance, std::move(held.goods),
                  std::move(held.cashier));
    }
}

} // namespace zuviva
