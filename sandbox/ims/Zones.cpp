#include "sandbox/ims/Zones.h"

#include <fmt/format.h>

namespace sandbox::ims {

using engine::Json;

Json ActionValue(std::string value, std::string storeId, std::string extra) {
    return Json::Object({{"vae", std::move(value)}, {"ePId", std::move(storeId)}, {"eDa", std::move(extra)}});
}

// Members that would only repeat what an absent one means are left out: no children, no close button, popup
// index 0, a picture rather than a bundle.
Json Zone(const std::string& id, ZonePlan plan) {
    Json action = Json::Object({{"id", plan.action}, {"vas", std::move(plan.actionValues)}});
    Json content = Json::Object({{"pls", std::move(plan.placeholders)}, {"cot", std::move(plan.content)}});
    Json zone = Json::Object({{"mTe", plan.banner ? "B" : "P"}, {"lon", plan.location}, {"tId", plan.templateId}});
    if (plan.banner)
        zone.Set("orr", plan.order);
    if (!plan.source.empty())
        zone.Set("src", plan.source);
    if (plan.bundle)
        zone.Set("iBe", 1);
    if (!plan.children.empty()) {
        Json children = Json::Array();
        for (const auto& child : plan.children)
            children.Add(child);
        zone.Set("chn", std::move(children));
    }
    zone.Set("acn", std::move(action));
    zone.Set("dCt", std::move(content));
    if (!plan.viewLimit.IsNull())
        zone.Set("vLt", std::move(plan.viewLimit));
    // Banners are seen at every lobby visit, so only their clicks are counted.
    zone.Set("trg", Json::Object({{"cEe", 1}, {"iEe", plan.banner ? 0 : 1}}));
    zone.Set("tDa", Json::Object({{"zone", id}}));
    zone.Set("mDa", fmt::format("sandbox-{}", id));
    zone.Set("lSs", Json::Array({"en"}));
    return zone;
}

Json Event(Json decisions, Json zones) {
    return Json::Object({{"des", std::move(decisions)}, {"iZMp", std::move(zones)}});
}

Json DecisionOf(int id, std::initializer_list<const char*> zoneIds) {
    Json ids = Json::Array();
    for (const char* zoneId : zoneIds)
        ids.Add(zoneId);
    return Json::Object({{"id", id}, {"wet", 1}, {"vas", Json::Array()}, {"iZs", std::move(ids)}});
}

} // namespace sandbox::ims
