/*
 * Names the store's failure values as text and supplies the purchase sheet that buys without
 * asking. Neither switch has a default label, and a value outside the enum still gets the last
 * text, "Unknown" or "AppNotKnown".
 */
#include "platform/store/PhoneStore.h"

#include "engine/async/TaskCompletionSource.h"

namespace zuviva {

std::string_view ToString(StoreFailureReason reason) {
    switch (reason) {
    case StoreFailureReason::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case StoreFailureReason::ExistingPurchasePending:
        return "ExistingPurchasePending";
    case StoreFailureReason::ProductUnavailable:
        return "ProductUnavailable";
    case StoreFailureReason::SignatureInvalid:
        return "SignatureInvalid";
    case StoreFailureReason::UserCancelled:
        return "UserCancelled";
    case StoreFailureReason::PaymentDeclined:
        return "PaymentDeclined";
    case StoreFailureReason::DuplicateTransaction:
        return "DuplicateTransaction";
    case StoreFailureReason::Unknown:
        break;
    }
    return "Unknown";
}

std::string_view ToString(StoreInitFailure reason) {
    switch (reason) {
    case StoreInitFailure::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case StoreInitFailure::NoProductsAvailable:
        return "NoProductsAvailable";
    case StoreInitFailure::AppNotKnown:
        break;
    }
    return "AppNotKnown";
}

engine::Task<PurchaseSheetAnswer> ApprovingPurchaseSheet::Ask(StoreProduct) {
    // The answer is set before the task is handed out, so nothing has to complete it later. The
    // product is not looked at: whatever is asked about, the answer is Buy.
    engine::TaskCompletionSource<PurchaseSheetAnswer> answer;
    answer.SetResult(PurchaseSheetAnswer::Buy);
    return answer.GetTask();
}

} // namespace zuviva
