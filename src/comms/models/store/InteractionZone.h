#pragma once

#include "engine/json/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace zuviva {

/// What an in-app message action buys: the store's package id and the platform store's product id.
struct IMSActionValue {
    std::string value;
    std::string externalPackageId;
    std::string extraData;
};

/// How long a timed offer may be shown.
struct IMSViewLimit {
    std::int64_t endTime = 0;
    int maxViews = 0;
};

/// A server-defined banner or popup slot, as far as the model parsers read it: one content object and one action
/// value per offer.
struct IMSInteractionZone {
    std::vector<engine::Json> dynamicContent;
    int actionId = 0;
    std::vector<IMSActionValue> actionValues;
};

} // namespace zuviva
