/*
 * Builds an event with its decisions' weak links back to it, and formats decisions for the log.
 */
#include "ims/model/IMSEvent.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace zuviva {

std::string IMSDecision::ToString() const {
    return fmt::format("[IMSLog]<ID: {}, Weight: {}, Interaction Zone IDs: {}, Values: {}>", id, weight,
                       fmt::join(interactionZoneIds, ", "), fmt::join(values, ", "));
}

std::shared_ptr<IMSEvent> IMSEvent::Create(std::string id, std::vector<IMSDecisionPtr> decisions) {
    // The constructor is private, so `std::make_shared` could not call it.
    std::shared_ptr<IMSEvent> event(new IMSEvent(std::move(id), std::move(decisions)));
    for (const auto& decision : event->_decisions)
        decision->imsEvent = event;
    return event;
}

} // namespace zuviva
