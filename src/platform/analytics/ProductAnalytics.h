#pragma once

#include "platform/analytics/AnalyticsService.h"

#include <string>
#include <vector>

namespace zuviva {

/// The product analytics service: a user's identity, properties sent with every event, and the events.
class ProductAnalytics {
public:
    virtual ~ProductAnalytics() = default;
    virtual void Identify(std::string userId) = 0;
    virtual void ResetIdentity() = 0;
    virtual void RegisterSuperProperty(std::string name, std::string value) = 0;
    virtual void Track(std::string name, EventParameters properties) = 0;
    /// Sends what is queued, before the app quits.
    virtual void Flush() = 0;
};

/// Product analytics that keeps what it is given and sends nothing.
class RecordingProductAnalytics final : public ProductAnalytics {
public:
    void Identify(std::string userId) override { identities.push_back(std::move(userId)); }
    void ResetIdentity() override { ++resets; }
    void RegisterSuperProperty(std::string name, std::string value) override {
        superProperties.emplace_back(std::move(name), std::move(value));
    }
    void Track(std::string name, EventParameters properties) override {
        events.push_back({std::move(name), std::move(properties)});
    }
    void Flush() override { ++flushes; }

    std::vector<std::string> identities;
    int resets = 0;
    EventParameters superProperties;
    std::vector<RecordedEvent> events;
    int flushes = 0;
};

} // namespace zuviva
