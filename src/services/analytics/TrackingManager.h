#pragma once

#include "platform/analytics/AnalyticsService.h"
#include "platform/prompts/TrackingPermission.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Json;
}

namespace zuviva {

class Attribution;
class StateController;

/// Talks to the attribution and analytics services and keeps the per-user counters of the milestone events. Every
/// attribution event is also logged as an analytics event of the same name.
class TrackingManager {
public:
    /// Names of the events that the other phone platform's conversion value follows.
    struct EventName {
        static constexpr std::string_view StartedChallenge = "Started_challenge";
        static constexpr std::string_view ReachedLevel = "Reached_level_";
        static constexpr std::string_view FirstDeposit = "First_deposit";
        static constexpr std::string_view SecondDay = "Second_day_user";
        static constexpr std::string_view ThirdDay = "Third_day_user";
        static constexpr std::string_view FourthDay = "Fourth_day_user";
    };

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

    /// The campaign that brought the player in: none on a phone; from a web page's "fb_source" and "ov_aid" as
    /// {"fbs", "aid"}, none when the address has no query; a fixed pair in the editor.
    std::optional<engine::Json> GetTrackingInfo() const;
    static std::optional<engine::Json> GetTrackingInfoWebGL(std::string_view pageAddress);
    static engine::Json GetTrackingInfoEditor();

    /// The other phone platform's conversion value, 0 to 63, from the payments, retention and level tiers that the
    /// remote settings "ConversionPaying", "ConversionLevels" and "ConversionImportance" describe; 0 when a setting
    /// is missing or short.
    void IOSInitTracking(float totalPurchases, int level);
    /// Retention from the day events, the level from "Reached_level_N".
    void IOSParseEvent(std::string_view eventName);
    int CalculateConversionValue() const;
    int Retention() const { return _retention; }
    int Level() const { return _level; }

    std::string DeviceId() const;
    const std::string& Ios_app_id() const { return _iosAppId; }

private:
    std::shared_ptr<Attribution> _attribution;
    std::shared_ptr<AnalyticsService> _analytics;
    std::shared_ptr<TrackingPermission> _permission;
    std::shared_ptr<StateController> _state;
    std::string _devKey;
    std::string _iosAppId;
    float _totalPurchases = 0;
    int _level = 0;
    int _retention = 0;
};

/// The analytics service's readiness check at start: its dependencies, then debug logging when they are there.
class FirebaseManager {
public:
    static void InitializeFirebase(AnalyticsService& analytics);
};

} // namespace zuviva
