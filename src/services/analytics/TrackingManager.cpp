/*
 * Sends game events to the attribution service and to analytics, and turns stored per-user
 * counters into milestone and one-time events. The tracking methods go through SendEvent, which
 * calls attribution first and LogFirebaseEvent second. Counters are kept in the StateController
 * under the event's name. Separately, CalculateConversionValue packs the purchases, level and
 * retention set by IOSInitTracking and IOSParseEvent into one small number. Init has to run before
 * AppsFlyerStartTracking, which passes on the key stored there.
 */
#include "services/analytics/TrackingManager.h"

#include "common/data/HttpUtils.h"
#include "common/result/Result.h"
#include "core/log/AppLog.h"
#include "core/storage/LocalDataController.h"
#include "core/storage/StateController.h"
#include "engine/json/Json.h"
#include "platform/analytics/Attribution.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace zuviva {

// The value is stored first and read back, so milestones are compared with the updated counter.
// With a counter at 4, a value of 1 and milestones {5, 10}, the result is the event name followed
// by 5. Only an exact match counts: adding 2 instead gives 6, and milestone 5 yields nothing.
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
    // Any non-zero number under this name counts as already sent, including one left by an
    // incremental event of the same name.
    if (state.ExtractUserIntValue(eventName) != 0)
        return {};
    // The mark is written before the caller sends anything, so an event whose sending fails is not
    // tried again.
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

std::optional<engine::Json> TrackingManager::GetTrackingInfo() const {
    return std::nullopt;
}

std::optional<engine::Json> TrackingManager::GetTrackingInfoWebGL(std::string_view pageAddress) {
    if (pageAddress.find('?') == std::string_view::npos)
        return std::nullopt;
    const QueryParams query = HttpUtils::ParseQueryParams(pageAddress);
    auto value = [&](const char* key) {
        // A missing key becomes a default Json value, so both fields are present once the address
        // has a '?'.
        auto found = query.find(key);
        return found == query.end() ? engine::Json() : engine::Json(found->second);
    };
    return engine::Json::Object({{"fbs", value("fb_source")}, {"aid", value("ov_aid")}});
}

engine::Json TrackingManager::GetTrackingInfoEditor() {
    return engine::Json::Object({{"fbs", "editor"}, {"aid", "1234"}});
}

void TrackingManager::IOSInitTracking(float totalPurchases, int level) {
    _totalPurchases = totalPurchases;
    _level = level;
}

void TrackingManager::IOSParseEvent(std::string_view eventName) {
    // The last day event received wins, and the result stays within 0 to 3, which is one base-4
    // digit in CalculateConversionValue.
    if (eventName == EventName::SecondDay)
        _retention = 1;
    else if (eventName == EventName::ThirdDay)
        _retention = 2;
    else if (eventName == EventName::FourthDay)
        _retention = 3;
    else if (eventName.starts_with(EventName::ReachedLevel)) {
        const auto digits = eventName.substr(eventName.rfind('_') + 1);
        int level = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
        // The whole tail has to be a number that fits an int: "Reached_level_12" sets 12, while
        // "Reached_level_12b" keeps the previous level.
        if (error == std::errc() && end == digits.data() + digits.size() && !digits.empty())
            _level = level;
    }
}

int TrackingManager::CalculateConversionValue() const {
    auto settings = LocalDataController::Instance();
    if (!settings)
        return 0;
    try {
        const auto paying = settings->GetSettingFloatList("ConversionPaying", {});
        const auto levels = settings->GetSettingIntList("ConversionLevels", {});
        const auto importance = settings->GetSettingIntDictionary("ConversionImportance", {});
        AppLog::Report(fmt::format("Payments array: {}", fmt::join(paying, ",")));
        const auto weight = [&](const char* key) -> std::optional<int> {
            auto found = importance.find(key);
            return found == importance.end() ? std::nullopt : std::optional<int>(found->second);
        };
        const auto payingWeight = weight("Paying");
        const auto retentionWeight = weight("Retention");
        const auto levelsWeight = weight("Levels");
        // The code below reads three thresholds per list and dereferences all three weights.
        if (paying.size() < 3 || levels.size() < 3 || !payingWeight || !retentionWeight || !levelsWeight)
            return 0;
        // Thresholds are inclusive upper bounds and the first match wins, so they need ascending
        // order. With {0, 5, 20}, a value of 0 gives tier 0, 5 gives 1, 6 gives 2 and 21 gives 3.
        const auto tier = [](double value, auto thresholds) {
            for (int i = 0; i < 3; ++i)
                if (value <= static_cast<double>(thresholds[static_cast<std::size_t>(i)]))
                    return i;
            return 3;
        };
        // Each tier is a base-4 digit and its weight is the digit's position, so digits stay apart
        // only with distinct weights. Paying tier 2 at weight 2, retention 1 at weight 1 and level
        // tier 3 at weight 0 give 32 + 4 + 3 = 39.
        const double value = tier(_totalPurchases, paying) * std::pow(4.0, *payingWeight) +
                             _retention * std::pow(4.0, *retentionWeight) +
                             tier(_level, levels) * std::pow(4.0, *levelsWeight);
        // Converting a double outside the int range is undefined behaviour, so the size is checked
        // before the cast. Values that fail become -1, which the next line turns into 0.
        const int truncated = std::isfinite(value) && std::fabs(value) < 1e9 ? static_cast<int>(value) : -1;
        return truncated >= 0 && truncated <= 63 ? truncated : 0;
    } catch (...) {
        AppLog::ReportError("CalculateConversionValue failed: " + ErrorText(std::current_exception()));
        return 0;
    }
}

std::string TrackingManager::DeviceId() const {
    return _attribution->DeviceId();
}

void TrackingManager::SendEvent(const std::string& name, const EventParameters& eventParams) {
    // An exception here skips the analytics event and reaches the caller; LogFirebaseEvent catches
    // its own, so an analytics failure does not.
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
    // Logged before the milestones are moved into the event, which would leave the list
    // unspecified.
    AppLog::Report(fmt::format("AppsFlyerTrackIncrementalEvent {} value:{} milestones:{}", eventName, eventValue,
                               fmt::join(eventMilestones, ",")));
    const AppsFlyerEvent event{eventName, eventValue, std::move(eventMilestones)};
    // The counter is updated once, before the first send. AppsFlyerTrackEvent catches failures, so
    // one failed milestone does not hold back the next.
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
    // The lambda takes the permission and callback as parameters because a coroutine keeps its
    // parameters across co_await, whereas captures would die with the temporary lambda. It does
    // not use this, so the answer can arrive after the manager is gone.
    std::ignore = [](std::shared_ptr<TrackingPermission> permission,
                     std::function<void(TrackingStatus, std::string)> callback) static -> engine::Task<> {
        const TrackingStatus status = co_await permission->Request();
        if (callback)
            callback(status, permission->AdvertisingId());
    }(_permission, std::move(onAuthResponse));
}

void FirebaseManager::InitializeFirebase(AnalyticsService& analytics) {
    const AnalyticsDependencies dependencies = analytics.CheckAndFixDependencies();
    if (!dependencies.available) {
        AppLog::ReportError("Could not resolve all analytics dependencies: " + dependencies.status);
        return;
    }
    analytics.SetDebugLogging(true);
    AppLog::Report("Analytics dependencies are available");
}

} // namespace zuviva
