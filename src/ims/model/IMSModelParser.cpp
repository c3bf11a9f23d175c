/*
 * Turns the server's JSON for one trigger into an event, its decisions and the zones they name.
 * `ParseEvent` drives the work: it builds the decisions first, then hands each zone to the
 * controller while the smaller parsers fill in the parts. The event holds no zones; its decisions
 * carry zone ids, so the returned event is useful only together with the controller's tables.
 */
#include "ims/model/IMSModelParser.h"

#include <charconv>
#include <stdexcept>

#include "core/log/AppLog.h"
#include "ims/IMSController.h"
#include "ims/model/BgIMSConsts.h"

namespace zuviva {
namespace {

using engine::Json;

// The whole string must be a number that fits an int: "12" gives 12, while "", "12a" and " 12"
// throw.
int ParseEventNumber(const std::string& id) {
    int number = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
    if (id.empty() || error != std::errc{} || end != id.data() + id.size())
        throw std::invalid_argument("IMS event id is not a number: " + id);
    return number;
}

} // namespace

IMSEventPtr IMSModelParser::ParseEvent(const std::string& id, const Json& json, IMSController& controller) {
    // A malformed id throws here, before the controller has been changed.
    std::string log = "[IMSLog]Event ID: " + BgIMSConsts::GetTriggerName(ParseEventNumber(id)).value_or("");
    std::vector<IMSDecisionPtr> decisions;
    for (const auto& item : json["des"].Items()) {
        auto decision = ParseDecision(item);
        // The text is taken before the move below, which leaves `decision` null.
        log += "\n" + decision->ToString();
        decisions.push_back(std::move(decision));
    }
    AppLog::Report(log);
    auto event = IMSEvent::Create(id, std::move(decisions));

    log.clear();
    for (const auto& [zoneId, zoneJson] : json["iZMp"].Members()) {
        auto zone = ParseInteractionZone(zoneId, zoneJson);
        controller.AddIZone(zoneId, zone);
        log += "\n" + zone->ToString();
        // A banner is registered twice, by id and by location, and both calls get the same object,
        // so a change to it shows in both.
        if (zone->isBanner)
            controller.AddBannerByLocation(zone);
        // For direct purchases each value is a package id. A later zone that repeats one
        // overwrites its product id.
        if (zone->action.id == BgIMSConsts::ACTION_DIRECT_BUY)
            for (const auto& value : zone->action.values)
                controller.PackageIds()[value.value] = value.externalPackageId;
    }
    AppLog::Report(log);
    return event;
}

IMSDecisionPtr IMSModelParser::ParseDecision(const Json& json) {
    auto decision = std::make_shared<IMSDecision>();
    decision->id = json["id"].AsInt();
    decision->weight = json["wet"].AsInt();
    decision->values = JsonArrayToStringList(json["vas"]);
    decision->interactionZoneIds = JsonArrayToStringList(json["iZs"]);
    return decision;
}

IMSInteractionZonePtr IMSModelParser::ParseInteractionZone(const std::string& id, const Json& json) {
    auto zone = std::make_shared<IMSInteractionZone>();
    const Json& switches = json["trg"];
    // These switches are on only when they read as 1; a 2 leaves them off.
    zone->trackImpressions = switches["iEe"].AsInt() == 1;
    zone->trackClicks = switches["cEe"].AsInt() == 1;
    zone->id = id;
    zone->templateId = json["tId"].AsString();
    zone->location = json["lon"].AsString();
    zone->metadata = json["mDa"].AsString();
    zone->source = json["src"].AsString();
    zone->closeBtnType = json["cBn"].AsString();
    zone->order = json["orr"].AsInt();
    zone->action = ParseAction(json["acn"]);
    zone->childIds = JsonArrayToStringList(json["chn"]);
    zone->dynamicContent = ParseDynamicContent(json["dCt"]);
    zone->languages = JsonArrayToStringList(json["lSs"]);
    zone->viewLimit = ParseViewLimit(json["vLt"]);
    zone->useLimit = ParseUseLimit(json["uLt"]);
    // Anything but an object keeps the default empty object, so that tracking posts still have one
    // to add keys to.
    if (json["tDa"].IsObject())
        zone->trackingData = json["tDa"];
    zone->popupIndex = json["pIx"].AsInt();
    zone->isAssetBundle = json["iBe"].AsInt() == 1;
    // Any other value, or none, makes the zone a popup.
    zone->isBanner = json["mTe"].IsString() && json["mTe"].AsString() == "B";
    // Parsed zones get a dictionary even without "oPs", so here the optional is never unset.
    zone->optionalParams = JsonObjectToStringDictionary(json["oPs"]).value_or(std::map<std::string, std::string>{});
    return zone;
}

IMSAction IMSModelParser::ParseAction(const Json& json) {
    IMSAction action;
    action.id = json["id"].AsInt();
    for (const auto& item : json["vas"].Items())
        action.values.push_back(ParseActionValue(item));
    return action;
}

IMSActionValue IMSModelParser::ParseActionValue(const Json& json) {
    // The order follows the fields of `IMSActionValue`; swapping two would still compile, as all
    // are strings.
    return {json["vae"].AsString(), json["ePId"].AsString(), json["eDa"].AsString()};
}

IMSDynamicContent IMSModelParser::ParseDynamicContent(const Json& json) {
    IMSDynamicContent content;
    content.content = JsonArrayToObjectList(json["cot"]);
    content.style = JsonArrayToObjectList(json["ste"]);
    if (json["pls"].IsObject())
        content.placeholders = json["pls"];
    return content;
}

std::optional<IMSViewLimit> IMSModelParser::ParseViewLimit(const Json& json) {
    // Absent, empty or non-object input means no limit at all, which differs from a limit whose
    // fields are 0.
    if (json.Count() == 0 || !json.IsObject())
        return std::nullopt;
    // A fractional expiry is cut toward zero, as a whole-second stamp.
    return IMSViewLimit{json["exs"].AsLong(), json["pon"].AsString(), json["iVe"].AsInt() == 1};
}

std::optional<IMSUseLimit> IMSModelParser::ParseUseLimit(const Json& json) {
    if (json.Count() == 0 || !json.IsObject())
        return std::nullopt;
    // Here "cot" is the use count, not the content list it names in `ParseDynamicContent`. {"cot":
    // 2, "max": 5} gives count 2 and max 5.
    return IMSUseLimit{json["cot"].AsInt(), json["max"].AsInt()};
}

std::vector<std::string> IMSModelParser::JsonArrayToStringList(const Json& node) {
    std::vector<std::string> list;
    for (const auto& item : node.Items())
        list.push_back(item.AsString());
    return list;
}

std::vector<Json> IMSModelParser::JsonArrayToObjectList(const Json& node) {
    std::vector<Json> list;
    for (const auto& item : node.Items())
        list.push_back(item);
    return list;
}

std::optional<std::map<std::string, std::string>> IMSModelParser::JsonObjectToStringDictionary(const Json& node) {
    // None means the node was no object; an empty object gives an empty dictionary.
    if (!node.IsObject())
        return std::nullopt;
    std::map<std::string, std::string> dictionary;
    for (const auto& [key, value] : node.Members())
        dictionary[key] = value.AsString();
    return dictionary;
}

Json IMSModelParser::SerializeActionValue(const IMSActionValue& value) {
    // Uses the keys that `ParseActionValue` reads but leaves out `externalPackageId`, so a value
    // read back from this lacks it.
    return Json::Object({{"vae", value.value}, {"eDa", value.extraData}});
}

} // namespace zuviva
