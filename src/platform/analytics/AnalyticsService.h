#pragma once

#include <string>
#include <utility>
#include <vector>

namespace zuviva {

/// The text parameters of an analytics or attribution event, in the order they are given.
using EventParameters = std::vector<std::pair<std::string, std::string>>;

/// One event as a recording stand-in keeps it.
struct RecordedEvent {
    std::string name;
    EventParameters parameters;
};

/// The analytics service: named events and the user's properties.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void LogEvent(std::string name, EventParameters parameters) = 0;
    virtual void SetUserProperty(std::string name, std::string value) = 0;
};

/// Analytics that keeps what it is given and sends nothing.
class RecordingAnalytics final : public AnalyticsService {
public:
    void LogEvent(std::string name, EventParameters parameters) override {
        events.push_back({std::move(name), std::move(parameters)});
    }
    void SetUserProperty(std::string name, std::string value) override {
        userProperties.emplace_back(std::move(name), std::move(value));
    }

    std::vector<RecordedEvent> events;
    EventParameters userProperties;
};

} // namespace zuviva
