#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zuviva {
class Attribution;
}

namespace zuviva::slots {

/// The slot game's attribution events, sent through the attribution service that the host installs. Without one
/// they are only logged. Counters and one-time marks are kept in the stored settings.
class SlotsAttribution {
public:
    static void Install(std::shared_ptr<Attribution> attribution);
    /// Adds `value` to the event's counter and sends "NAMEm" for each milestone m that the counter reaches.
    static void TrackIncrementalEvent(const std::string& eventName, int value, const std::vector<int>& milestones);
    /// Sends the event the first time only.
    static void TrackOneTimeEvent(const std::string& eventName);

private:
    static std::shared_ptr<Attribution>& Service();
    static void Send(const std::string& name);
};

} // namespace zuviva::slots
