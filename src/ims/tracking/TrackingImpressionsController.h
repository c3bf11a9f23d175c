#pragma once

#include "comms/models/store/Cashier.h"
#include "ims/model/IMSInteractionZone.h"

#include <string>

namespace zuviva {

/// The client of the offer tracking service: one post per impression or click of a promotion popup's zone or of the
/// in-app message cashier, to the two addresses of the remote configuration. Without an address nothing is sent,
/// and whatever a post meets, the offer and the app go on unaffected.
class TrackingImpressionsController {
public:
    /// Lives for the whole process, across restarts of the app.
    static TrackingImpressionsController& instance();

    /// Either address may be empty.
    void Init(std::string impressionUrl, std::string clickUrl);
    const std::string& ImpressionUrl() const { return _impressionUrl; }
    const std::string& ClickUrl() const { return _clickUrl; }

    /// Adds "mDa", "eId", "ts" and "lt" to the zone's own tracking data and posts it.
    void FireImpressionTracking(const IMSInteractionZonePtr& zone);
    /// Adds "aId".
    void FireClickTracking(const IMSInteractionZonePtr& zone, int actionId);
    /// Adds "mDa".
    void FireImpressionTracking(Cashier& cashier);
    /// Adds "pId".
    void FireClickTracking(Cashier& cashier, const CashierItem& item);

private:
    TrackingImpressionsController() = default;

    std::string _impressionUrl;
    std::string _clickUrl;
};

} // namespace zuviva
