#pragma once

#include "common/frame/LiveInstances.h"
#include "common/result/Result.h"
#include "comms/models/store/Cashier.h"
#include "engine/async/Event.h"
#include "engine/object/Object.h"
#include "ims/model/IMSEvent.h"
#include "ims/model/IMSInteractionZone.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/ordered_map.hpp>

namespace zuviva {

/// The engine of in-app messages: the loaded events and zones, the banners of each screen location in display order,
/// the running of an event's decisions, and the tracking of zones. What a decision or an action does is the app's
/// handler's to say.
///
/// The tables keep insertion order, and a replaced id keeps its place, since "the first zone of a location" is a
/// question of that order.
class IMSController : public engine::Object {
public:
    template <typename T>
    using Table = nlohmann::ordered_map<std::string, T>;

    static constexpr std::string_view EVENT_LOGIN = "1";
    static constexpr std::string_view EVENT_END_GAME = "2";
    static constexpr std::string_view EVENT_INSUFFICIENT_BALANCE = "4";
    static constexpr std::string_view EVENT_SUCCESS_DEPOSIT = "5";
    static constexpr std::string_view EVENT_CLOSE_CASHIER = "6";
    static constexpr std::string_view EVENT_BACK_TO_LOBBY = "11";
    static constexpr std::string_view EVENT_BONUS_AWARD = "12";
    static constexpr std::string_view EVENT_START_GAME = "13";
    static constexpr std::string_view EVENT_MEGA_BONUS = "23";
    static constexpr std::string_view EVENT_HOURLY_BONUS = "24";
    static constexpr std::string_view CLIENT_EVENT_NEED_BOOST = "101";
    static constexpr std::string_view CLIENT_EVENT_INSUFFICIENT_FUNDS = "102";

    static constexpr std::string_view IMS_RAFFLE_PO_TEMPLATE = "RF";
    static constexpr std::string_view IMS_MGAP_TEMPLATE = "MG";
    static constexpr std::string_view IMS_BONUS_TEMPLATE = "BO";
    static constexpr std::string_view IMS_CHALLENGE_TEMPLATE = "CH";
    static constexpr std::string_view IMS_OPEN_TABLE_TEMPLATE = "OT";
    static constexpr std::string_view IMS_PO_TEMPLATE = "PO";
    static constexpr std::string_view IMS_OPEN_CASHIER_TEMPLATE = "OC";
    static constexpr std::string_view IMS_CASHIER_TEMPLATE = "CR";

    static constexpr int ACTION_BUY_ITEM = 39;
    static constexpr std::string_view INSUFFICIENT_COINS_MSG = "Not enough coins to play";

    /// The first controller made and not destroyed; a restart's new handler takes over once the old one is gone.
    /// The first handler made that is still live. One that is going, as at a restart, is passed over, so that the
    /// new start's handler serves whichever of the two goes first.
    static std::shared_ptr<IMSController> Instance();

    /// Loads the events of a reply, adding to and replacing what is loaded. Throws `std::invalid_argument` for an
    /// event id that is not a number; the events before it stay.
    virtual void ParseEvents(const engine::Json& eventsJson, bool fireChangeEvent);
    /// Runs the loaded event's decisions in order; unknown ids are only logged.
    virtual void TriggerEvent(const std::string& eventId, bool deleteAfterTriggering);
    /// The same, but a decision to show popups opens none; banners and the other decisions go ahead.
    void TriggerEventWithoutPopups(const std::string& eventId, bool deleteAfterTriggering);
    /// "L1" keeps every banner, highest order first; any other location only the last one placed.
    virtual void AddBannerByLocation(IMSInteractionZonePtr zone);

    virtual void ExecuteDecision(const IMSDecisionPtr& decision) = 0;
    virtual void ExecuteAction(IMSInteractionZonePtr zone, int actionParamIndex) = 0;
    virtual void ExecuteDirectBuyAction(IMSInteractionZonePtr zone, int actionParamIndex, bool showPurchasePopup) = 0;
    /// Empty when there is nowhere to post; the post is then skipped.
    virtual std::string GetImpressionsTrackingURL() = 0;
    virtual std::string GetClicksTrackingURL() = 0;

    bool HasEvents() const { return !_events.empty(); }
    bool HasEvent(const std::string& eventId) const { return _events.count(eventId) > 0; }
    bool RemoveEvent(const std::string& eventId) { return _events.erase(eventId) > 0; }
    std::vector<std::string> EventIds() const;
    IMSEventPtr GetEvent(const std::string& eventId) const;
    void AddIZone(const std::string& id, IMSInteractionZonePtr zone);
    /// The first zone of that template, in table order.
    bool RemoveZoneByTemplateId(std::string_view templateId);
    /// The first zone at that location, in table order.
    bool RemoveZoneByLocation(std::string_view location);
    /// Empties events, zones and banner lists; the package ids stay.
    void ClearEvents();
    /// Drops the server banners of the multi-banner locations; the older engine's wrapped materials stay.
    void ClearBanners();
    /// Takes the zone's banners out of that location's list.
    void RemoveBanner(const std::string& location, const std::string& zoneId);
    /// A view limit whose expiry is less than a second away or past; expiry 0 counts as past here.
    static bool IsIZoneExpired(const IMSInteractionZone& zone);
    /// An insufficient-balance event shown without a message first: false when none is loaded.
    bool HandleInsufficientFunds(std::int64_t delta);

    /// The zone that an open-popup action opens, its first child; it takes the opener's metadata as its origin.
    Result<IMSInteractionZonePtr> ResolveActionOpenPopupIZone(const IMSInteractionZonePtr& zone) const;

    const Table<IMSInteractionZonePtr>& InteractionZones() const { return _interactionZones; }
    const Table<std::vector<IMSInteractionZonePtr>>& BannersByLocations() const { return _bannersByLocations; }
    std::map<std::string, std::string>& PackageIds() { return _packageIds; }
    static const std::set<std::string, std::less<>>& MultiBannerLocations();

    void FireImpressionTracking(const IMSInteractionZonePtr& zone);
    void FireClickTracking(const IMSInteractionZonePtr& zone, int actionId);
    void FireImpressionTracking(Cashier& cashier);
    void FireClickTracking(Cashier& cashier, const CashierItem& item);

    /// Raised after a parse asked to tell of it.
    engine::Event<> IMSEventDataChanged;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    /// While an event runs without its popups.
    bool PopupsHeld() const { return _popupsHeld; }
    /// The events are parsed without touching the banner lists first.
    void LoadEvents(const engine::Json& eventsJson);

private:
    void StartTracking(const std::string& url, const std::string& data);

    static inline LiveInstances<IMSController> _instances;

    Table<IMSEventPtr> _events;
    Table<IMSInteractionZonePtr> _interactionZones;
    std::map<std::string, std::string> _packageIds;
    Table<std::vector<IMSInteractionZonePtr>> _bannersByLocations;
    bool _popupsHeld = false;
};

} // namespace zuviva
