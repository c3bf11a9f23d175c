#pragma once

#include "comms/models/store/Cashier.h"
#include "economy/goods/IMSGoodsList.h"
#include "economy/store/PurchaseTrackingData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zuviva {

/// A store purchase handed to the game's purchase service.
struct PurchaseSubmission {
    /// The cashier package.
    std::string itemId;
    std::string transId;
    /// The store's receipt, as the store wrote it.
    std::string receipt;
    PurchaseTrackingData tracking;
    bool recovery = false;
};

/// The purchase service's answer to one submission.
struct PurchaseAnswer {
    bool success = false;
    /// False when no reply came at all (a time-out, a lost request, a reply the client keeps to itself).
    bool answered = false;
    /// None when the answer named no balance: the shown one then stands until the next login.
    std::optional<std::int64_t> newCoinsBalance;
    std::shared_ptr<IMSGoodsList> goods;
    /// None when the service sent no new cashier.
    CashierPtr cashier;
};

using PurchaseCompleted = std::function<void(const PurchaseAnswer&)>;

/// The game's purchase service, which grants a store purchase once it has checked it.
class IPurchaseServer {
public:
    virtual ~IPurchaseServer() = default;
    /// Answers through `onComplete`, at least once; a failure may be followed by a success when the request is sent
    /// again after a lost connection.
    virtual void SubmitPurchase(PurchaseSubmission submission, PurchaseCompleted onComplete) = 0;
};

} // namespace zuviva
