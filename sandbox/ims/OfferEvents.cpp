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
    for (auto at = packages.rbegin(); at != packages.rend() && offered.size() < 3; ++at)
        if (!at->wheel)
            offered.push_back(&*at);
    for (const Package* package : offered) {
        float price = 0;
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
        {"vLt", Json::Object({{"exs", nowSeconds + 90061}, {"pon", "C"}, {"iVe", 1}})},
        {"uLt", Json::Object({{"cot", 1}, {"max", 3}})},
        {"trg", Json::Object({{"cEe", 1}, {"iEe", 1}})},
        {"tDa", Json::Object({{"zone", "promotion"}})},
        {"mDa", "sandbox-promotion"},
        {"lSs", Json::Array({"en"})},
    });
}

} // namespace sandbox::ims
