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

/// Whether the analytics service has what it needs to run, and its own word on it.
struct AnalyticsDependencies {
    bool available = true;
    std::string status = "Available";
};

/// The analytics service: named events and the user's properties.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void LogEvent(std::string name, EventParameters parameters) = 0;
    virtual void SetUserProperty(std::string name, std::string value) = 0;
    /// Checks, and where it can mends, what the service needs; a desktop has everything.
    virtual AnalyticsDependencies CheckAndFixDependencies() { return {}; }
    virtual void SetDebugLogging(bool on) = 0;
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
    AnalyticsDependencies CheckAndFixDependencies() override { return dependencies; }
    void SetDebugLogging(bool on) override { debugLogging = on; }

    std::vector<RecordedEvent> events;
    EventParameters userProperties;
    AnalyticsDependencies dependencies;
    bool debugLogging = false;
};

} // namespace zuviva
