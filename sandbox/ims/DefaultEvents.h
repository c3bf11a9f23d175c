#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "engine/json/Json.h"
#include "sandbox/Account.h"

namespace sandbox {

/// The in-app message events that the sandbox sends unasked: few and quiet, so that they show every kind of zone
/// without pestering the player.
namespace ims {

/// Event "1": the lobby's four rotating banners and the video button, plus the purchase wheel's zone that a wheel
/// package opens and a promotion that ends a day after `sinceSeconds`, shown as a popup when `showPromotion`. The
/// footer's free bonus is left out once its claim data is among `claimed`. The services add their zones with
/// `addServiceZones`, after these, and the ids of their banners to decision 2.
engine::Json LoginEvents(std::int64_t sinceSeconds, bool showPromotion, const std::set<std::string>& claimed = {},
                         const std::function<void(engine::Json& zones, engine::Json& banners)>& addServiceZones = {});
/// Whether a bonus claim with this extra data is a one-off, paid once per account (a video's or a match boost's
/// claim may come again).
bool IsOneOffBonus(const std::string& extra);
/// Event "2", with the coins boost after a win and, every third match, event "26" with an interstitial.
engine::Json EndGameEvents(const Account& account, std::int64_t bet, bool won, std::int64_t nowSeconds);
/// Event "5", which a purchase reply carries, with the lobby banners again.
engine::Json PurchaseEvents();
/// Event "25", asked for when the player's gems do not cover a fee: the store's promotion as a popup.
engine::Json InsufficientGemsEvents(std::int64_t nowSeconds);
} // namespace ims
} // namespace sandbox
