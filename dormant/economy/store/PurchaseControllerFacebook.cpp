/*
 * Carries out a purchase in two steps: the bound dialog takes the payment, then the purchase
 * service is asked to grant the package. Purchase reports failures of the first step through
 * Complete itself and leaves the service's verdict to OnServiceAnswer. A cancelled task is the
 * exception, since it ends without a Complete call.
 */
#include "dormant/economy/store/PurchaseControllerFacebook.h"

#include "engine/log/Log.h"

namespace zuviva {

PurchaseControllerFacebook::PurchaseControllerFacebook(PayItem payItem) : _payItem(std::move(payItem)) {}

void PurchaseControllerFacebook::MakePurchase(const std::string& packageId, const std::string& loginToken,
                                              const PurchaseTrackingData& purchaseTrackingData) {
    // The task's result is dropped, so callers learn the outcome through Complete, not from this
    // call.
    std::ignore = Purchase(packageId, loginToken, purchaseTrackingData);
}

// The parameters are taken by value because the coroutine uses them after it resumes, when
// references from MakePurchase's caller could be gone.
engine::Task<> PurchaseControllerFacebook::Purchase(std::string packageId, std::string loginToken,
                                                    PurchaseTrackingData tracking) {
    SocialPayment payment;
    try {
        // Thrown inside the try so that an unbound dialog is logged and completed like any other
        // payment failure.
        if (!_payItem)
            throw std::logic_error("no payment dialog is bound");
        const std::string version = _cashier ? _cashier->CashierVersion.value_or("") : std::string();
        // Only the token is moved away; the package id and tracking data are needed again for the
        // submission below.
        payment = co_await _payItem(packageId, std::move(loginToken), version, tracking);
    } catch (const engine::TaskCanceled&) {
        // Cancellation is passed on and not reported as a failed purchase, so this clause stands
        // before the general one.
        throw;
    } catch (const std::exception& error) {
        engine::LogError("[IAP] The social network's payment of {} failed: {}", packageId, error.what());
        Complete(false, packageId, StoreFailureReason::Unknown, false);
        co_return;
    }
    if (!payment.success) {
        Complete(false, packageId, payment.canceled ? StoreFailureReason::UserCancelled : StoreFailureReason::Unknown,
                 false, std::nullopt, nullptr, nullptr, payment.latePayment);
        co_return;
    }
    if (!_purchaseServer) {
        // Paid, but nobody to grant it: the service books the payment when the network tells it.
        engine::LogError("[IAP] No purchase service is bound for the social network's payment of {}", packageId);
        Complete(false, packageId, StoreFailureReason::Unknown, false, std::nullopt, nullptr, nullptr,
                 payment.latePayment);
        co_return;
    }
    // The answer may come after this controller is gone. The weak pointer lets it be destroyed
    // meanwhile, and the callback then does nothing. SharedFromThis needs the controller to be
    // owned by a shared pointer.
    std::weak_ptr<PurchaseControllerFacebook> weak =
        std::static_pointer_cast<PurchaseControllerFacebook>(SharedFromThis());
    _purchaseServer->SubmitPurchase(PurchaseSubmission{.itemId = packageId,
                                                       .transId = payment.paymentId,
                                                       .receipt = payment.signedRequest,
                                                       .tracking = std::move(tracking),
                                                       .recovery = false},
                                    [weak, packageId, late = payment.latePayment](const PurchaseAnswer& answer) {
                                        if (auto self = weak.lock())
                                            self->OnServiceAnswer(answer, packageId, late);
                                    });
}

void PurchaseControllerFacebook::OnServiceAnswer(const PurchaseAnswer& answer, const std::string& packageId,
                                                 bool latePayment) {
    // A refusal carries the same reason as the phone store's refused purchases, so that it shows the failure popup.
    const std::optional<StoreFailureReason> reason =
        answer.success
            ? std::nullopt
            : std::optional(answer.answered ? StoreFailureReason::SignatureInvalid : StoreFailureReason::Unknown);
    Complete(answer.success, packageId, reason, false, answer.newCoinsBalance, answer.goods, answer.cashier,
             latePayment);
    // Sent only for a granted purchase, after Complete has run, and only if a trigger is bound.
    if (answer.success && _services.triggerImsEvent)
        _services.triggerImsEvent("5");
}

} // namespace zuviva
