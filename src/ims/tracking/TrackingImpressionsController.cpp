/*
 * Reports impressions and clicks of in-app message zones and cashiers to two addresses kept in one
 * process-wide object. Init has to run first, since a call that finds its address empty posts
 * nothing. Each report writes its entries into the tracking data owned by the zone or cashier,
 * then posts the whole of that data as JSON text.
 */
#include "ims/tracking/TrackingImpressionsController.h"

#include <chrono>

#include <fmt/format.h>

#include "common/time/DateUtils.h"
#include "core/log/AppLog.h"
#include "engine/time/Time.h"
#include "ims/model/IMSEvent.h"
#include "ims/tracking/TrackingPost.h"

namespace zuviva {
namespace {

void Post(const std::string& url, engine::Json& data) {
    auto post = PostTracking(url, data.Dump());
}

} // namespace

TrackingImpressionsController& TrackingImpressionsController::instance() {
    static TrackingImpressionsController controller;
    return controller;
}

void TrackingImpressionsController::Init(std::string impressionUrl, std::string clickUrl) {
    _impressionUrl = std::move(impressionUrl);
    _clickUrl = std::move(clickUrl);
}

void TrackingImpressionsController::FireImpressionTracking(const IMSInteractionZonePtr& zone) {
    if (_impressionUrl.empty()) {
        AppLog::Report("Tracking Impressions URL is null or empty");
        return;
    }
    if (!zone || !zone->trackImpressions) {
        AppLog::Report("iZone does not track impressions");
        return;
    }
    // A zone that no event opened is reported with the event id "0".
    const std::string eventId = zone->openingEvent ? zone->openingEvent->Id() : std::string("0");
    // One clock reading serves both values: for a load begun 2.5 seconds ago, "lt" is 2.5 and "ts"
    // is this same moment in whole seconds.
    const auto now = engine::Time::Utc();
    // A zone whose loading was never timed reports no loading time rather than the whole epoch.
    const double loadingTime =
        zone->LoadingStartTime ? std::chrono::duration<double>(now - *zone->LoadingStartTime).count() : 0.0;
    const std::int64_t timeStamp = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    // A reference, not a copy: the entries stay with the zone, so a click posted after the
    // impression carries them beside its "aId".
    auto& data = zone->trackingData;
    data.Set("mDa", zone->metadata);
    data.Set("eId", eventId);
    data.Set("ts", timeStamp);
    data.Set("lt", loadingTime);
    AppLog::Report(fmt::format("[TrackingImpressionsController.FireImpressionTracking] [Id: {}] [Metadata: {}] "
                               "[TimeStamp: {}] [LoadingTime: {}]",
                               eventId, zone->metadata, timeStamp, loadingTime));
    Post(_impressionUrl, data);
}

void TrackingImpressionsController::FireClickTracking(const IMSInteractionZonePtr& zone, int actionId) {
    if (_clickUrl.empty() || !zone || !zone->trackClicks)
        return;
    zone->trackingData.Set("aId", actionId);
    Post(_clickUrl, zone->trackingData);
}

void TrackingImpressionsController::FireImpressionTracking(Cashier& cashier) {
    if (_impressionUrl.empty() || !cashier.TrackImpressions)
        return;
    // A cashier can arrive without tracking data, and the object must exist before an entry is
    // set.
    if (!cashier.TrackingData)
        cashier.TrackingData = engine::Json::Object();
    cashier.TrackingData->Set("mDa", cashier.ImsMetadata.value_or(""));
    AppLog::Report(fmt::format("[TrackingImpressionsController.FireImpressionTracking] url: {} data: {}",
                               _impressionUrl, cashier.TrackingData->Dump()));
    Post(_impressionUrl, *cashier.TrackingData);
}

void TrackingImpressionsController::FireClickTracking(Cashier& cashier, const CashierItem& item) {
    if (_clickUrl.empty() || !cashier.TrackClicks)
        return;
    if (!cashier.TrackingData)
        cashier.TrackingData = engine::Json::Object();
    // The item's id joins what the cashier already holds, such as the "mDa" of an earlier
    // impression.
    cashier.TrackingData->Set("pId", item.Id);
    Post(_clickUrl, *cashier.TrackingData);
}

} // namespace zuviva
