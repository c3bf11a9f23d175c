#include "ims/model/IMSInteractionZone.h"

#include "ims/model/BgIMSConsts.h"

namespace zuviva {

std::optional<std::string> IMSInteractionZone::OptionalParam(const std::string& key) const {
    if (!optionalParams)
        return std::nullopt;
    const auto found = optionalParams->find(key);
    if (found == optionalParams->end())
        return std::nullopt;
    return found->second;
}

std::string IMSInteractionZone::ToString() const {
    // The missing separator before "Close Button Type" is what the logs have always shown.
    return std::string("[IMSLog](") + (isBanner ? "Banner" : "Popup") + ") IZone ID: " + id +
           ", Location: " + location + ", Template ID: " + templateId +
           ", Action ID: " + BgIMSConsts::GetActionName(action.id).value_or("") + "Close Button Type: " + closeBtnType;
}

} // namespace zuviva
