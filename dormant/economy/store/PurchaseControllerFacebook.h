#pragma once

#include "economy/store/PurchaseController.h"
#include "engine/async/Task.h"

#include <functional>
#include <string>

namespace zuviva {

/// What the social network's payment dialog answered.
struct SocialPayment {
    bool success = false;
    bool canceled = false;
    /// The payment was started and completes later; the coins come when it does.
    bool latePayment = false;
    std::string paymentId;
    /// A secret that the purchase service checks; nothing logs it.
    std::string signedRequest;
};

/// The back-end over the social network's payments: the network takes the money, and the purchase service grants the
/// package once it has checked the payment. There is no store to confirm with and nothing to recover.
class PurchaseControllerFacebook final : public PurchaseController {
public:
    /// Opens the social network's payment dialog for a package.
    using PayItem = std::function<engine::Task<SocialPayment>(
        std::string packageId, std::string loginToken, std::string cashierVersion, PurchaseTrackingData tracking)>;

    explicit PurchaseControllerFacebook(PayItem payItem);

    void MakePurchase(const std::string& packageId, const std::string& loginToken,
                      const PurchaseTrackingData& purchaseTrackingData) override;

private:
    engine::Task<> Purchase(std::string packageId, std::string loginToken, PurchaseTrackingData tracking);
    void OnServiceAnswer(const PurchaseAnswer& answer, const std::string& packageId, bool latePayment);

    PayItem _payItem;
};

} // namespace zuviva
