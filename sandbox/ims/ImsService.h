#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "sandbox/Settings.h"
#include "sandbox/match/MatchHost.h"

namespace sandbox {

struct RestCall;
class ServiceHooks;

/// One impression or click post, unpacked.
struct TrackingPost {
    /// "impression" or "click".
    std::string kind;
    engine::Json data;
};

/// The in-app message service: the "ims" replies with the cashier and a few quiet default events, bonus claims of
/// zones, the account commands, and the impression and click posts.
class ImsService {
public:
    /// The services add their zones to the login's events and answer events of their own through `hooks`.
    ImsService(MatchHost& host, const Settings& settings, const ServiceHooks& hooks);

    /// "ims" by its "eId": the data under the reply's own "ims".
    engine::Json Events(const RestCall& call);
    /// {"claimDynamicBonus": ...} pays the zone value that it names: "coins:N", "gems:N" or "KIND:N" of goods that a
    /// service keeps (see `ServiceHooks::KeepGoods`), joined by ",". A one-off bonus (see
    /// `ims::IsOneOffBonus`) is paid once per account and refused after that.
    engine::Json ClaimDynamicBonus(const RestCall& call);
    engine::Json UpdateExternalTracking(const RestCall& call);
    engine::Json RevokeUser(const RestCall& call);
    /// What a purchase reply carries under "ims": the cashier and the purchase event "5".
    engine::Json PurchaseReply(const Account& account);

    /// Reads a post's {"d": Base64(gzip(JSON))} and records it. Throws `std::runtime_error` when it is not one.
    void Track(const std::string& kind, const std::string& body);
    const std::vector<TrackingPost>& TrackingPosts() const { return _tracking; }
    /// The last tracking identifiers that an account reported.
    engine::Json ExternalTracking(std::int64_t accountId) const;

    /// A new login of the account: its next login messages open the promotion again.
    void OnLoggedIn(std::int64_t accountId) { OffersOf(accountId).promotionShown = false; }

    /// Puts an event into the account's next reply, in place of any default event of the same id.
    void QueueEvent(std::int64_t accountId, const std::string& eventId, engine::Json event);

private:
    /// What the default events have offered an account since the sandbox started.
    struct Offers {
        /// When the account first logged in: the offers' expiries count from here, so their countdowns run on
        /// across logins.
        std::int64_t sinceSeconds = 0;
        /// Whether the promotion has opened since the account last logged in.
        bool promotionShown = false;
    };

    Offers& OffersOf(std::int64_t accountId);
    /// The queued events of the account, moved into `events`.
    void TakeQueued(std::int64_t accountId, engine::Json& events);
    engine::Json Reply(const Account& account, engine::Json events);

    MatchHost& _host;
    const Settings& _settings;
    const ServiceHooks& _hooks;
    std::map<std::int64_t, std::vector<std::pair<std::string, engine::Json>>> _queued;
    std::map<std::int64_t, engine::Json> _externalTracking;
    std::map<std::int64_t, Offers> _offers;
    std::vector<TrackingPost> _tracking;
};

} // namespace sandbox
