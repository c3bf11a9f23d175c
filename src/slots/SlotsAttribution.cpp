/*
 * Counts slot events in the stored settings and sends milestones and first occurrences through the
 * installed service. Both tracking methods keep their number under the same key, "slots." and the
 * event name, so one name must not be used with both.
 */
#include "slots/SlotsAttribution.h"

#include "engine/log/Log.h"
#include "engine/object/Service.h"
#include "engine/storage/StoredSettings.h"
#include "platform/analytics/Attribution.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace zuviva::slots {
namespace {

std::string CounterKey(const std::string& eventName) {
    return "slots." + eventName;
}

} // namespace

std::shared_ptr<Attribution>& SlotsAttribution::Service() {
    static std::shared_ptr<Attribution> attribution;
    return attribution;
}

void SlotsAttribution::Install(std::shared_ptr<Attribution> attribution) {
    Service() = std::move(attribution);
}

void SlotsAttribution::Send(const std::string& name) {
    if (auto& attribution = Service())
        attribution->SendEvent(name, {});
    else
        engine::LogInfo("No attribution service for the event {}", name);
}

void SlotsAttribution::TrackIncrementalEvent(const std::string& eventName, int value,
                                             const std::vector<int>& milestones) {
    engine::LogInfo("AppsFlyerTrackIncrementalEvent, eventName = : {}, value = {}, milestones = {}", eventName, value,
                    fmt::join(milestones, ","));
    auto& settings = engine::Service<engine::StoredSettings>();
    const int counter = settings.GetInt(CounterKey(eventName)) + value;
    settings.SetInt(CounterKey(eventName), counter);
    // With 4 stored, a value of 1 and milestones 5 and 10, the counter becomes 5 and "NAME5" is
    // sent.
    for (int milestone : milestones)
        if (milestone == counter)
            Send(eventName + std::to_string(milestone));
}

void SlotsAttribution::TrackOneTimeEvent(const std::string& eventName) {
    engine::LogInfo("AppsFlyerTrackOneTimeEvent, eventName = : {}", eventName);
    auto& settings = engine::Service<engine::StoredSettings>();
    if (settings.GetInt(CounterKey(eventName)) != 0)
        return;
    // The mark is stored whether or not a service is installed, so Install has to come first if
    // the event is to be sent and not just logged.
    settings.SetInt(CounterKey(eventName), 1);
    Send(eventName);
}

} // namespace zuviva::slots
