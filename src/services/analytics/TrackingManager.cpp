#include "services/analytics/TrackingManager.h"

#include "common/result/Result.h"
#include "core/log/AppLog.h"
#include "core/storage/StateController.h"
#include "platform/analytics/Attribution.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace zuviva {

std::vector<std::string> TrackingManager::AppsFlyerEvent::CreateIncrementalEvents(StateController& state,
                                                                                  bool incremental) const {
    state.StoreUserIntValue(eventName, eventValue, incremental);
    const int counter = state.ExtractUserIntValue(eventName);
    std::vector<std::string> events;
    for (int milestone : eventMilestones)
        if (milestone == counter)
            events.push_back(eventName + std::to_string(milestone));
    return events;
}

std::vector<std::string> TrackingManager::AppsFlyerEvent::CreateOneTimeEvent(StateController& state) const {
    if (state.ExtractUserIntValue(eventName) != 0)
        return {};
    state.StoreUserIntValue(eventName, 1, false);
    return {eventName};
}

TrackingManager::TrackingManager(std::shared_ptr<Attribution> attribution, std::shared_ptr<AnalyticsService> analytics,
                                 std::shared_ptr<TrackingPermission> permission, std::shared_ptr<StateController> state)
    : _attribution(std::move(attribution)),
      _analytics(std::move(analytics)),
      _permission(std::move(permission)),
      _state(std::move(state)) {}

void TrackingManager::Init(std::string devKey, std::string iosAppId) {
    _devKey = std::move(devKey);
    _iosAppId = std::move(iosAppId);
}

void TrackingManager::AppsFlyerStartTracking(int userId) {
    _attribution->Start(_devKey, std::to_string(userId));
}

std::string TrackingManager::DeviceId() const {
    return _attribution->DeviceId();
}

void TrackingManager::SendEvent(const std::string& name, const EventParameters& eventParams) {
    _attribution->SendEvent(name, eventParams);
    LogFirebaseEvent(name, eventParams);
}

void TrackingManager::AppsFlyerTrackEvent(const std::string& name, const EventParameters& eventParams) {
    try {
        SendEvent(name, eventParams);
    } catch (...) {
        AppLog::Report("AppsFlyerTrackEvent " + name + " failed: " + ErrorText(std::current_exception()));
    }
}

void TrackingManager::AppsFlyerTrackPurchase(const std::string& priceUsd) {
    try {
        SendEvent("af_purchase", {{"af_currency", "USD"}, {"af_revenue", priceUsd}, {"af_quantity", "1"}});
        AppLog::Report("AppsFlyerTrackPurchase price:" + priceUsd);
    } catch (...) {
        AppLog::ReportError("AppsFlyerTrackPurchase failed: " + ErrorText(std::current_exception()));
    }
}

void TrackingManager::AppsFlyerTrackIncrementalEvent(const std::string& eventName, int eventValue,
                                                     std::vector<int> eventMilestones, bool incremental) {
    AppLog::Report(fmt::format("AppsFlyerTrackIncrementalEvent {} value:{} milestones:{}", eventName, eventValue,
                               fmt::join(eventMilestones, ",")));
    const AppsFlyerEvent event{eventName, eventValue, std::move(eventMilestones)};
    for (const auto& name : event.CreateIncrementalEvents(*_state, incremental)) {
        AppLog::Report("AppsFlyer milestone event: " + name);
        AppsFlyerTrackEvent(name);
    }
}

void TrackingManager::AppsFlyerTrackOneTimeEvent(const std::string& eventName) {
    AppLog::Report("AppsFlyerTrackOneTimeEvent " + eventName);
    const AppsFlyerEvent event{eventName, 1, {}};
    for (const auto& name : event.CreateOneTimeEvent(*_state))
        AppsFlyerTrackEvent(name);
}

void TrackingManager::LogFirebaseEvent(const std::string& name, const EventParameters& eventParams) {
    try {
        _analytics->LogEvent(name, eventParams);
    } catch (...) {
        AppLog::ReportError("LogFirebaseEvent " + name + " failed: " + ErrorText(std::current_exception()));
    }
}

void TrackingManager::SetFirebaseUserProperties(int level, int uvsLevel, int activityLevel) {
    try {
        _analytics->SetUserProperty("Level", std::to_string(level));
        _analytics->SetUserProperty("UVS", std::to_string(uvsLevel));
        _analytics->SetUserProperty("ActivityLevel", std::to_string(activityLevel));
    } catch (...) {
        AppLog::ReportError("SetFirebaseUserProperties failed: " + ErrorText(std::current_exception()));
    }
}

TrackingStatus TrackingManager::GetATTAuthorizationStatus() const {
    return _permission->Status();
}

void TrackingManager::RequestATTAuthorization(std::function<void(TrackingStatus, std::string)> onAuthResponse) {
    AppLog::Report("Requesting ATT authorization...");
    std::ignore = [](std::shared_ptr<TrackingPermission> permission,
                     std::function<void(TrackingStatus, std::string)> callback) static -> engine::Task<> {
        const TrackingStatus status = co_await permission->Request();
        if (callback)
            callback(status, permission->AdvertisingId());
    }(_permission, std::move(onAuthResponse));
}

} // namespace zuviva
