/*
 * Builds the event objects for the in-app message replies. A builder fills an object of zones by
 * id, adds decisions that name the zones to show, and returns both under the event's number. Zones
 * and decisions are tied by id strings alone, so an id must be spelled alike in the zone, its key
 * and the decision that lists it. Nothing is stored here: times, claims and the account come in as
 * arguments. The "coins:N" values written into zones come back to ImsService::ClaimDynamicBonus to
 * be paid.
 */
#include "sandbox/ims/DefaultEvents.h"

#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "sandbox/economy/Cashier.h"
#include "sandbox/ims/OfferEvents.h"
#include "sandbox/ims/Zones.h"

namespace sandbox::ims {
namespace {

using engine::Json;

// One string serves as the zone's id, the claim's extra data and the entry in the account's
// claimed bonuses. LoginEvents and IsOneOffBonus rely on that match, and a new name would offer
// the bonus again to accounts that hold the old one.
constexpr const char* FooterBonus = "footer-bonus";

Json Coins(std::int64_t quantity) {
    return Json::Object({{"gTe", "C"}, {"quy", quantity}});
}

// Price and wedges both come from the cashier, so the wheel follows the package that is sold. Each
// wedge pairs a factor with the coins that WedgeCoins gives for it.
Json WheelZone() {
    Json wedges = Json::Array();
    for (int factor : cashier::WheelFactors())
        wedges.Add(Json::Object({{"gTe", "C"}, {"quy", cashier::WedgeCoins(factor)}, {"far", factor}}));
    const Package& spin = cashier::WheelSpin();
    return Zone("wheel", {.templateId = "RM",
                          .action = DirectBuy,
                          .actionValues = Json::Array({ActionValue(spin.id, spin.StoreId())}),
                          .content = Json::Array({Json::Object({{"cot", spin.price}, {"gLt", std::move(wedges)}})})});
}

/// The lobby's four rotating banners, listed by decision 2 so that the lobby shows them, and the paid spin that the
/// last of them opens.
void AddLobbyBanners(Json& zones) {
    // The orders run from 3 for the store down to 0 for the spin; AddBundleBanners uses 4 to stand
    // before them.
    zones.Set(
        "lobby-store",
        Zone("lobby-store",
             {.location = "L1", .banner = true, .order = 3, .source = "ims/banner_store.png", .action = OpenCashier}));
    zones.Set("lobby-rooms", Zone("lobby-rooms", {.location = "L1",
                                                  .banner = true,
                                                  .order = 2,
                                                  .source = "ims/banner_rooms.png",
                                                  .action = GoToRoom,
                                                  .actionValues = Json::Array({ActionValue("1")})}));
    zones.Set("lobby-table", Zone("lobby-table", {.location = "L1",
                                                  .banner = true,
                                                  .order = 1,
                                                  .source = "ims/banner_table.png",
                                                  .action = OpenTable,
                                                  .actionValues = Json::Array({ActionValue("0")}),
                                                  .content = Json::Array({Json::Object({{"gTId", 1}})})}));
    // The paid spin, opened from a banner of its own.
    zones.Set("lobby-spin", Zone("lobby-spin", {.location = "L1",
                                                .banner = true,
                                                .order = 0,
                                                .source = "ims/banner_spin.png",
                                                .action = OpenPopup,
                                                .children = {"spin-offer"}}));
    zones.Set("spin-offer", SpinOfferZone());
}

/// The bundle banners: a coins offer first among the rotating banners, and a free bonus in the footer's left place.
void AddBundleBanners(Json& zones, std::int64_t nowSeconds, bool withBonus) {
    // LoginEvents passes the fixed start of the account's offers as nowSeconds, so a later login
    // does not push the expiry back: a start of 1000 ends at 1000 + 18000 = 19000 each time.
    zones.Set(
        "lobby-offer",
        Zone("lobby-offer", {.location = "L1",
                             .templateId = "S1",
                             .banner = true,
                             .order = 4,
                             .source = "ims/coins_offer",
                             .bundle = true,
                             .action = OpenCashier,
                             .content = Json::Array({Json::Object({{"gds", 12500}, {"cot", 4.99}, {"pMe", 20}})}),
                             .viewLimit = Json::Object({{"exs", nowSeconds + 5 * 3600}, {"pon", ""}, {"iVe", 1}})}));
    if (!withBonus)
        return;
    // The claim value and the content state the 1000 coins separately, so a new amount has to go
    // into both. The claim value is the one that gets paid.
    zones.Set(
        FooterBonus,
        Zone(FooterBonus, {.location = "F1",
                           .templateId = "BBO",
                           .banner = true,
                           .source = "ims/bonus_banner",
                           .bundle = true,
                           .action = ClaimDynamicBonus,
                           .actionValues = Json::Array({ActionValue("coins:1000", "", FooterBonus)}),
                           .content = Json::Array({Json::Object({{"gds", 1000}})}),
                           .viewLimit = Json::Object({{"exs", nowSeconds + 3 * 3600}, {"pon", ""}, {"iVe", 1}})}));
}

} // namespace

bool IsOneOffBonus(const std::string& extra) {
    return extra == FooterBonus;
}

Json LoginEvents(std::int64_t sinceSeconds, bool showPromotion, const std::set<std::string>& claimed,
                 const std::function<void(Json& zones, Json& banners)>& addServiceZones) {
    // A claimed bonus drops both its zone and its banner id; an id left in the list would name a
    // zone that is not there.
    const bool withBonus = !claimed.contains(FooterBonus);
    Json zones = Json::Object();
    AddLobbyBanners(zones);
    AddBundleBanners(zones, sinceSeconds, withBonus);
    zones.Set("video", Zone("video", {.location = "H4",
                                      .banner = true,
                                      .action = ShowRewardedVideo,
                                      .actionValues = Json::Array({ActionValue("coins:500", "", "video")})}));
    zones.Set("wheel", WheelZone());
    zones.Set("promotion", PromotionZone(sinceSeconds));
    Json banners = Json::Array();
    // The string_view makes the test compare characters, where two plain pointers would compare
    // addresses.
    for (const char* id :
         {"lobby-offer", "lobby-spin", "lobby-store", "lobby-rooms", "lobby-table", FooterBonus, "video"})
        if (withBonus || id != std::string_view(FooterBonus))
            banners.Add(id);
    // The services add their ids before the list is moved into the decision; later additions would
    // be lost. An empty function is skipped, since calling it would throw.
    if (addServiceZones)
        addServiceZones(zones, banners);
    Json decisions = Json::Array({Json::Object(
        {{"id", static_cast<int>(ShowBanners)}, {"wet", 1}, {"vas", Json::Array()}, {"iZs", std::move(banners)}})});
    // Without the popup the promotion's zone is still sent, and only the decision that opens it is
    // left out.
    if (showPromotion)
        decisions.Add(DecisionOf(ShowPopups, {"promotion"}));
    Json events = Json::Object();
    events.Set("1", Event(std::move(decisions), std::move(zones)));
    return events;
}

Json EndGameEvents(const Account& account, std::int64_t bet, bool won, std::int64_t nowSeconds) {
    Json zones = Json::Object();
    // After a win five prizes from half the bet to three times it; after a loss a cash back of a tenth of the bet
    // up to all of it in the middle. One content item and one claim value each.
    const std::vector<std::pair<int, int>> shares =
        won ? std::vector<std::pair<int, int>>{{1, 2}, {2, 2}, {3, 2}, {4, 2}, {6, 2}}
            : std::vector<std::pair<int, int>>{{1, 10}, {1, 4}, {1, 1}, {1, 4}, {1, 10}};
    // Both arrays get one entry per share in the same order, so a prize and its claim value share
    // a position.
    Json content = Json::Array();
    Json values = Json::Array();
    for (const auto& [numerator, denominator] : shares) {
        // The product is divided in whole numbers and then raised to a floor: a lost bet of 1000
        // gives 100, 250, 1000, 250, 100, and a lost bet of 100 gives 50, 50, 100, 50, 50. A bet
        // of 0 gives the floor five times.
        const std::int64_t prize = std::max<std::int64_t>(won ? 100 : 50, bet * numerator / denominator);
        content.Add(Json::Object({{"gLt", Json::Array({Coins(prize)})}}));
        values.Add(ActionValue(fmt::format("coins:{}", prize), "", won ? "boost" : "cashback"));
    }
    // The offer lasts a quarter of a minute from the match's end, which is the boost's countdown.
    zones.Set("boost", Zone("boost", {.location = "RV1",
                                      .templateId = "RV1",
                                      .action = ClaimRewardedVideo,
                                      .actionValues = std::move(values),
                                      .content = std::move(content),
                                      .placeholders = Json::Object({{"Timer", 5}}),
                                      .viewLimit = Json::Object({{"exs", nowSeconds + 15}, {"pon", ""}, {"iVe", 1}})}));
    Json events = Json::Object();
    events.Set("2", Event(Json::Array(), std::move(zones)));
    // Zero is divisible by three as well, so the first test keeps the interstitial from an account
    // without games. It comes at counts of 3, 6, 9 and so on.
    if (account.gamesPlayed > 0 && account.gamesPlayed % 3 == 0)
        events.Set("26", Event(Json::Array({DecisionOf(ShowPopups, {"interstitial"})}),
                               Json::Object({{"interstitial", Zone("interstitial", {.templateId = "IA"})}})));
    return events;
}

Json PurchaseEvents() {
    // A purchase's event clears the lobby's banners in the app, so it lists them again.
    Json zones = Json::Object();
    // This also adds the spin-offer zone that lobby-spin opens. The coins offer and the footer
    // bonus are not built here, so the decision must not list them.
    AddLobbyBanners(zones);
    return Json::Object(
        {{"5",
          Event(Json::Array({DecisionOf(ShowBanners, {"lobby-spin", "lobby-store", "lobby-rooms", "lobby-table"})}),
                std::move(zones))}});
}

Json InsufficientGemsEvents(std::int64_t nowSeconds) {
    Json zones = Json::Object();
    // This promotion counts from the moment of the request, unlike the one in LoginEvents, which
    // counts from the start of the account's offers.
    zones.Set("gems-offer", PromotionZone(nowSeconds));
    return Json::Object({{"25", Event(Json::Array({DecisionOf(ShowPopups, {"gems-offer"})}), std::move(zones))}});
}

} // namespace sandbox::ims
