#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zuviva {

class IMSEvent;

/// One step of an event: what to do (by id) with which zones of the event.
struct IMSDecision {
    int id = 0;
    int weight = 0;
    std::vector<std::string> interactionZoneIds;
    std::vector<std::string> values;
    /// Weak, so that a decision kept past its event's removal never reaches freed memory.
    std::weak_ptr<IMSEvent> imsEvent;

    std::string ToString() const;
};

using IMSDecisionPtr = std::shared_ptr<IMSDecision>;

/// The server's answer to one trigger: the decisions to run when it fires.
class IMSEvent : public std::enable_shared_from_this<IMSEvent> {
public:
    /// Gives every decision its back reference to the event.
    static std::shared_ptr<IMSEvent> Create(std::string id, std::vector<IMSDecisionPtr> decisions = {});

    const std::string& Id() const { return _id; }
    const std::vector<IMSDecisionPtr>& Decisions() const { return _decisions; }

private:
    IMSEvent(std::string id, std::vector<IMSDecisionPtr> decisions)
        : _id(std::move(id)), _decisions(std::move(decisions)) {}

    std::string _id;
    std::vector<IMSDecisionPtr> _decisions;
};

using IMSEventPtr = std::shared_ptr<IMSEvent>;

} // namespace zuviva
