/*
 * Builds the JSON zones of two store offers from the cashier's data. PromotionZone walks the
 * package list and fills two arrays in step, one with what each offer shows and one with the store
 * ids its action carries, then wraps both in a popup zone. SpinOfferZone does the same for a
 * single package, with twelve prizes under its one content entry. Neither keeps state: each call
 * reads the cashier anew, and the promotion's end moves with the time it is given.
 */
#include "sandbox/ims/OfferEvents.h"

#include <charconv>
#include <vector>

#include "sandbox/economy/Cashier.h"

namespace sandbox::ims {

using engine::Json;

Json PromotionZone(std::int64_t nowSeconds) {
    constexpr int kOpenPopup = 4;
    Json content = Json::Array();
    Json values = Json::Array();
    const auto& packages = cashier::Packages();
    // The three smallest coin packages, cheapest first, each shown with twice its price crossed out.
    std::vector<const Package*> offered;
    // Walking from the back gives the cheapest first only while the cashier lists its packages
    // from dearest to cheapest. Wheel packages are passed over and do not count towards the three.
    for (auto at = packages.rbegin(); at != packages.rend() && offered.size() < 3; ++at)
        if (!at->wheel)
            offered.push_back(&*at);
    for (const Package* package : offered) {
        float price = 0;
        // The price is text in the package. A text of 1.99 gives 1.99 and a doubled 3.98, while
        // one that is no number leaves the 0 set above.
        std::from_chars(package->price.data(), package->price.data() + package->price.size(), price);
        content.Add(Json::Object(
            {{"cot", price}, {"cCot", price * 2}, {"pMe", package->percentMore}, {"gLt", package->Goods()}}));
        values.Add(Json::Object({{"vae", package->id}, {"ePId", package->StoreId()}, {"eDa", ""}}));
    }
    return Json::Object({
        {"mTe", "P"},
        {"lon", "P1"},
        {"tId", "PO"},
        {"cBn", "L"},
        {"acn", Json::Object({{"id", kOpenPopup}, {"vas", std::move(values)}})},
        {"dCt", Json::Object({{"pls", Json::Object()}, {"cot", std::move(content)}})},
        // The offers' template counts down to the expiry itself: no place is named for the frame's countdown too.
        {"vLt", Json::Object({{"exs", nowSeconds + 90061}, {"pon", ""}, {"iVe", 1}})},
        {"uLt", Json::Object({{"cot", 1}, {"max", 3}})},
        {"trg", Json::Object({{"cEe", 1}, {"iEe", 1}})},
        {"tDa", Json::Object({{"zone", "promotion"}})},
        {"mDa", "sandbox-promotion"},
        {"lSs", Json::Array({"en"})},
    });
}

Json SpinOfferZone() {
    constexpr int kDirectBuy = 2;
    Json prizes = Json::Array();
    for (int segment = 0; segment < 12; ++segment)
        prizes.Add(cashier::SpinOfferPrize(segment));
    const Package& spin = cashier::SpinOffer();
    return Json::Object({
        {"mTe", "P"},
        {"lon", "P2"},
        {"tId", "RW"},
        {"src", kSpinOfferSheet},
        {"acn", Json::Object(
                    {{"id", kDirectBuy},
                     {"vas", Json::Array({Json::Object({{"vae", spin.id}, {"ePId", spin.StoreId()}, {"eDa", ""}})})}})},
        {"dCt",
         Json::Object({{"pls", Json::Object()},
                       {"cot", Json::Array({Json::Object({{"cot", 5.0}, {"fQy", 1}, {"gSLt", std::move(prizes)}})})}})},
        {"trg", Json::Object({{"cEe", 1}, {"iEe", 1}})},
        {"tDa", Json::Object({{"zone", "spin-offer"}})},
        {"mDa", "sandbox-spin-offer"},
        {"lSs", Json::Array({"en"})},
    });
}

} // namespace sandbox::ims
