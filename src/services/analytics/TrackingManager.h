#pragma once

#include "platform/analytics/AnalyticsService.h"
#include "platform/prompts/TrackingPermission.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zuviva {

class Attribution;
class StateController;

/// Talks to the attribution and analytics services and keeps the per-user counters of the milestone events. Every
/// attribution event is also logged as an analytics event of the same name.
class TrackingManager {
public:
    /// One attribution event as sent: a plain one, a milestone of a counter, or a one-time event.
    struct AppsFlyerEvent {
        std::string eventName;
        int eventValue = 0;
        std::vector<int> eventMilestones;

        /// Adds the value to the counter (or sets it) and names the milestones that the counter now equals.
        std::vector<std::string> CreateIncrementalEvents(StateController& state, bool incremental) const;
        /// The event's name the first time for the user, else nothing.
        std::vector<std::string> CreateOneTimeEvent(StateController& state) const;
    };

    TrackingManager(std::shared_ptr<Attribution> attribution, std::shared_ptr<AnalyticsService> analytics,
                    std::shared_ptr<TrackingPermission> permission, std::shared_ptr<StateController> state);

    void Init(std::string devKey, std::string iosAppId);
    void AppsFlyerStartTracking(int userId);
    void SendEvent(const std::string& name, const EventParameters& eventParams);
    void AppsFlyerTrackEvent(const std::string& name, const EventParameters& eventParams = {});
    void AppsFlyerTrackPurchase(const std::string& priceUsd);
    void AppsFlyerTrackIncrementalEvent(const std::string& eventName, int eventValue, std::vector<int> eventMilestones,
                                        bool incremental = true);
    void AppsFlyerTrackOneTimeEvent(const std::string& eventName);
    void LogFirebaseEvent(const std::string& name, const EventParameters& eventParams);
    void SetFirebaseUserProperties(int level, int uvsLevel, int activityLevel);

    TrackingStatus GetATTAuthorizationStatus() const;
    /// The prompt's answer and the advertising identifier.
    void RequestATTAuthorization(std::function<void(TrackingStatus, std::string)> onAuthResponse);

    std::string DeviceId() const;
    const std::string& Ios_app_id() const { return _iosAppId; }

private:
    std::shared_ptr<Attribution> _attribution;
    std::shared_ptr<AnalyticsService> _analytics;
    std::shared_ptr<TrackingPermission> _permission;
    std::shared_ptr<StateController> _state;
    std::string _devKey;
    std::string _iosAppId;
};

} // namespace zuviva
