#pragma once

#include "platform/analytics/AnalyticsService.h"

#include <string>
#include <vector>

namespace zuviva {

/// The attribution service: installs and marketing milestones, reported under the app's user id.
class Attribution {
public:
    virtual ~Attribution() = default;
    virtual void Start(std::string developerKey, std::string customerUserId) = 0;
    virtual void SendEvent(std::string name, EventParameters parameters) = 0;
    /// The service's own id of this device.
    virtual std::string DeviceId() const = 0;
};

/// Attribution that keeps what it is given and sends nothing.
class RecordingAttribution final : public Attribution {
public:
    void Start(std::string developerKey, std::string customerUserId) override {
        ++starts;
        this->developerKey = std::move(developerKey);
        this->customerUserId = std::move(customerUserId);
    }
    void SendEvent(std::string name, EventParameters parameters) override {
        events.push_back({std::move(name), std::move(parameters)});
    }
    std::string DeviceId() const override { return "desktop-attribution-device"; }

    int starts = 0;
    std::string developerKey;
    std::string customerUserId;
    std::vector<RecordedEvent> events;
};

} // namespace zuviva
