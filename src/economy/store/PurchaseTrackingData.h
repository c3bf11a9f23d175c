#pragma once

#include "comms/models/store/InteractionZone.h"

#include <optional>
#include <string>

namespace zuviva {

/// Where a purchase was offered, passed unchanged from the caller of a purchase to the purchase service.
struct PurchaseTrackingData {
    /// The offering zone's metadata, or the cashier's own.
    std::string imsMetaData;
    std::string imsOriginMetaData;
    std::optional<IMSActionValue> imsActionValue;
    int popupIndex = 0;
    /// "102" from the insufficient-funds popup.
    std::string clientMetaData;
};

} // namespace zuviva
