/*
 * Keeps the server's events, their interaction zones and the banners sorted by location, and runs
 * an event's decisions when it is triggered. Parsing fills the event map, with this controller
 * handed to the parser, and then raises a change event if asked. Zones refer to each other by id
 * and are resolved only when a popup is to open. Impressions and clicks are written into the
 * tracking data of the zone or cashier and posted from there.
 */
#include "ims/IMSController.h"

#include <algorithm>
#include <ranges>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "common/time/DateUtils.h"
#include "core/log/AppLog.h"
#include "engine/async/ScopeGuard.h"
#include "engine/log/Log.h"
#include "ims/model/IMSInteractionZoneMESWrapper.h"
#include "ims/model/IMSModelParser.h"
#include "ims/tracking/TrackingPost.h"

namespace zuviva {

std::shared_ptr<IMSController> IMSController::Instance() {
    return _instances.First();
}

void IMSController::OnCreated() {
    // A shared owner must exist before shared_from_this works, so registration happens here and
    // not in a constructor.
    _instances.Add(std::static_pointer_cast<IMSController>(shared_from_this()));
}

void IMSController::OnDestroyed() {
    // A flow may keep the old handler's memory alive past a restart; it must not stay the instance.
    _instances.Remove(this);
}

const std::set<std::string, std::less<>>& IMSController::MultiBannerLocations() {
    static const std::set<std::string, std::less<>> locations{"L1"};
    return locations;
}

void IMSController::ParseEvents(const engine::Json& eventsJson, bool fireChangeEvent) {
    // Null or an empty object means no update: events and banners stay, and no change is raised.
    if (eventsJson.IsNull() || eventsJson.Dump() == "{}")
        return;
    engine::LogInfo("{}", eventsJson.Dump());
    // Clearing comes before loading, because the parser is handed this controller and banners
    // added during the parse would be wiped.
    ClearBanners();
    LoadEvents(eventsJson);
    // Raised last, so that listeners find the new events already in place.
    if (fireChangeEvent)
        IMSEventDataChanged.Raise();
}

void IMSController::LoadEvents(const engine::Json& eventsJson) {
    for (const auto& [id, json] : eventsJson.Members()) {
        IMSModelParser parser;
        // An event with a known id is replaced; ids absent from the update keep their old event.
        _events[id] = parser.ParseEvent(id, json, *this);
    }
}

void IMSController::TriggerEvent(const std::string& eventId, bool deleteAfterTriggering) {
    // A decision may load or remove events, so the run holds its own event and list.
    const IMSEventPtr event = GetEvent(eventId);
    if (!event) {
        AppLog::Report("Unknown IMS event: " + eventId);
        return;
    }
    const auto decisions = event->Decisions();
    for (const auto& decision : decisions)
        ExecuteDecision(decision);
    if (deleteAfterTriggering)
        RemoveEvent(eventId);
}

void IMSController::TriggerEventWithoutPopups(const std::string& eventId, bool deleteAfterTriggering) {
    _popupsHeld = true;
    // The guard must stay a named local: it lifts the hold when the scope ends, also when a
    // decision throws.
    const auto release = engine::Defer([this] { _popupsHeld = false; });
    TriggerEvent(eventId, deleteAfterTriggering);
}

void IMSController::AddBannerByLocation(IMSInteractionZonePtr zone) {
    if (!zone)
        return;
    auto& list = _bannersByLocations[zone->location];
    // A location outside the multi-banner set holds one banner, so the newcomer replaces whatever
    // was there.
    if (!MultiBannerLocations().contains(zone->location))
        list.clear();
    // A zone that arrives again replaces its earlier copy instead of appearing twice.
    std::erase_if(list, [&](const IMSInteractionZonePtr& other) { return other->id == zone->id; });
    list.push_back(std::move(zone));
    // Highest order first, with equal orders in order of arrival: adding 5, 9 and 5 gives 9, then
    // the older 5, then the newer one.
    std::ranges::stable_sort(list, std::greater{}, &IMSInteractionZone::order);
}

std::vector<std::string> IMSController::EventIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, event] : _events)
        ids.push_back(id);
    return ids;
}

IMSEventPtr IMSController::GetEvent(const std::string& eventId) const {
    const auto found = _events.find(eventId);
    return found == _events.end() ? nullptr : found->second;
}

void IMSController::AddIZone(const std::string& id, IMSInteractionZonePtr zone) {
    _interactionZones[id] = std::move(zone);
}

bool IMSController::RemoveZoneByTemplateId(std::string_view templateId) {
    // Only the first match is removed, and null entries are passed over. The banner lists are not
    // touched, so a zone may still be shown from there.
    const auto found = std::ranges::find_if(
        _interactionZones, [&](const auto& entry) { return entry.second && entry.second->templateId == templateId; });
    if (found == _interactionZones.end())
        return false;
    _interactionZones.erase(found);
    return true;
}

bool IMSController::RemoveZoneByLocation(std::string_view location) {
    const auto found = std::ranges::find_if(
        _interactionZones, [&](const auto& entry) { return entry.second && entry.second->location == location; });
    if (found == _interactionZones.end())
        return false;
    _interactionZones.erase(found);
    return true;
}

// Unlike ClearBanners, this also drops the older engine's wrapped zones, and it raises no change
// event.
void IMSController::ClearEvents() {
    _events.clear();
    _interactionZones.clear();
    _bannersByLocations.clear();
}

void IMSController::ClearBanners() {
    // The older engine's materials are not the server's to take back.
    for (auto& [location, list] : _bannersByLocations)
        if (MultiBannerLocations().contains(location))
            std::erase_if(list, [](const IMSInteractionZonePtr& zone) {
                // The runtime type decides: wrapped zones stay, everything else goes, null entries
                // included.
                return !std::dynamic_pointer_cast<const IMSInteractionZoneMESWrapper>(zone);
            });
}

void IMSController::RemoveBanner(const std::string& location, const std::string& zoneId) {
    const auto found = _bannersByLocations.find(location);
    if (found != _bannersByLocations.end())
        std::erase_if(found->second, [&](const IMSInteractionZonePtr& zone) { return zone && zone->id == zoneId; });
}

// Failures come back as exception pointers inside the result, not as throws. Only the first child
// id is followed.
Result<IMSInteractionZonePtr> IMSController::ResolveActionOpenPopupIZone(const IMSInteractionZonePtr& zone) const {
    if (!zone || zone->childIds.empty() || zone->childIds.front().empty())
        return std::make_exception_ptr(std::runtime_error("iZone.ChildIds is empty."));
    const auto& targetId = zone->childIds.front();
    const auto found = _interactionZones.find(targetId);
    if (found == _interactionZones.end() || !found->second) {
        // The known ids are gathered just for the error text, to show what could have been opened.
        std::vector<std::string> ids;
        for (const auto& [id, other] : _interactionZones)
            ids.push_back(id);
        return std::make_exception_ptr(
            std::runtime_error(fmt::format("interactionZones doesn't contain:{} totalCount:{} valid values:\n{}",
                                           targetId, _interactionZones.size(), fmt::join(ids, ","))));
    }
    // The stored zone is shared, so this changes it for all holders, and the next zone that opens
    // it overwrites the value.
    found->second->originMetadata = zone->metadata;
    return found->second;
}

bool IMSController::IsIZoneExpired(const IMSInteractionZone& zone) {
    // A zone without a view limit does not expire.
    if (!zone.viewLimit)
        return false;
    // A result of 0 counts as expired, while 1 does not.
    return DateUtils::TotalSeconds(static_cast<std::int32_t>(zone.viewLimit->expires)) < 1;
}

// The amount plays no part; the result tells whether an event was there to trigger. The event is
// kept, so it can answer the next shortage too.
bool IMSController::HandleInsufficientFunds(std::int64_t) {
    const std::string id(EVENT_INSUFFICIENT_BALANCE);
    if (!HasEvent(id))
        return false;
    TriggerEvent(id, false);
    return true;
}

void IMSController::FireImpressionTracking(const IMSInteractionZonePtr& zone) {
    if (!zone || !zone->trackImpressions)
        return;
    // These values are written into the zone's own data and stay there, so a later click post
    // carries them as well.
    zone->trackingData.Set("mDa", zone->metadata);
    // A zone that no event opened reports "0" as its event id.
    zone->trackingData.Set("eId", zone->openingEvent ? zone->openingEvent->Id() : std::string("0"));
    zone->trackingData.Set("ts", DateUtils::UnixTimestamp());
    StartTracking(GetImpressionsTrackingURL(), zone->trackingData.Dump());
}

void IMSController::FireClickTracking(const IMSInteractionZonePtr& zone, int actionId) {
    if (!zone || !zone->trackClicks)
        return;
    zone->trackingData.Set("aId", actionId);
    StartTracking(GetClicksTrackingURL(), zone->trackingData.Dump());
}

void IMSController::FireImpressionTracking(Cashier& cashier) {
    if (!cashier.TrackImpressions || !cashier.TrackingData)
        return;
    // Missing metadata is sent as an empty string, so the key is present in each impression post.
    cashier.TrackingData->Set("mDa", cashier.ImsMetadata.value_or(""));
    StartTracking(GetImpressionsTrackingURL(), cashier.TrackingData->Dump());
}

void IMSController::FireClickTracking(Cashier& cashier, const CashierItem& item) {
    if (!cashier.TrackClicks || !cashier.TrackingData)
        return;
    cashier.TrackingData->Set("pId", item.Id);
    StartTracking(GetClicksTrackingURL(), cashier.TrackingData->Dump());
}

void IMSController::StartTracking(const std::string& url, const std::string& data) {
    // An empty address means there is nowhere to post, so tracking is skipped silently.
    if (url.empty())
        return;
    auto post = PostTracking(url, data, DestroyToken());
}

} // namespace zuviva
