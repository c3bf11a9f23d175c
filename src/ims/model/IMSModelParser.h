#pragma once

#include "ims/model/IMSEvent.h"
#include "ims/model/IMSInteractionZone.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zuviva {

class IMSController;

/// Turns the event JSON of the in-app message service into events and zones. Absent keys read as zero, empty or
/// none, so a sparse zone never fails; only an event id that is not a number does.
class IMSModelParser {
public:
    /// Registers the event's zones, banners and direct-buy package ids with `controller` as it goes. Throws
    /// `std::invalid_argument` for an id that is not a decimal integer, before anything is registered.
    IMSEventPtr ParseEvent(const std::string& id, const engine::Json& json, IMSController& controller);
    IMSDecisionPtr ParseDecision(const engine::Json& json);
    IMSInteractionZonePtr ParseInteractionZone(const std::string& id, const engine::Json& json);
    IMSAction ParseAction(const engine::Json& json);
    IMSActionValue ParseActionValue(const engine::Json& json);
    IMSDynamicContent ParseDynamicContent(const engine::Json& json);
    std::optional<IMSViewLimit> ParseViewLimit(const engine::Json& json);
    std::optional<IMSUseLimit> ParseUseLimit(const engine::Json& json);

    static std::vector<std::string> JsonArrayToStringList(const engine::Json& node);
    static std::vector<engine::Json> JsonArrayToObjectList(const engine::Json& node);
    /// None when the node is not an object.
    static std::optional<std::map<std::string, std::string>> JsonObjectToStringDictionary(const engine::Json& node);
    /// {"vae", "eDa"}: the store's product id is not sent back.
    static engine::Json SerializeActionValue(const IMSActionValue& value);
};

} // namespace zuviva
