/*
 * Sends tracking events to the attribution manager, Firebase and the social network's controller,
 * and keeps the product analytics identity in step with the player. BgTrackingController passes
 * most calls straight to its manager, and looks up the social controller at the moment of use
 * because it may not exist. AnalyticsController works through subscriptions to the player model,
 * which Initialize sets up.
 */
#include "services/analytics/BgTrackingController.h"

#include "comms/models/player/PlayerModel.h"
#include "core/log/AppLog.h"
#include "core/storage/LocalDataModel.h"
#include "platform/analytics/ProductAnalytics.h"
#include "services/analytics/TrackingManager.h"
#include "services/social/BgFacebookController.h"

#include <fmt/format.h>

namespace zuviva {

// The manager and the player must both be set, as they are used here unchecked. The player model
// carries the device id from construction on, before Init starts the tracking.
BgTrackingController::BgTrackingController(Setup setup) : _setup(std::move(setup)) {
    _setup.player->appsFlayerId = _setup.manager->DeviceId();
}

void BgTrackingController::Init(int userId) {
    _setup.manager->AppsFlyerStartTracking(userId);
}

TrackingStatus BgTrackingController::GetIDFAStatus() const {
    return _setup.manager->GetATTAuthorizationStatus();
}

void BgTrackingController::RequestIDFA(bool forceRequest) {
    // Once the player has answered, an ordinary request does nothing. Passing true sends the
    // request regardless of the known status.
    if (!forceRequest && GetIDFAStatus() != TrackingStatus::NotDetermined)
        return;
    // The callback holds a copy of the lookup function and not this controller, so the answer may
    // arrive after the controller is gone. The social controller is looked up only when
    // authorisation is granted.
    _setup.manager->RequestATTAuthorization([facebook = _setup.facebook](TrackingStatus status, std::string idfa) {
        if (status == TrackingStatus::Authorised) {
            AppLog::Report("ATT IS AUTHORISED. idfa:" + idfa);
            if (auto controller = facebook ? facebook() : nullptr)
                controller->OnIdfaStateChange(true);
            return;
        }
        AppLog::Report(fmt::format("ATT Authorization not authorized. status: {} idfa:{}", ToString(status), idfa));
    });
}

void BgTrackingController::TrackAppsFlyerEvent(const std::string& eventName) {
    _setup.manager->AppsFlyerTrackEvent(eventName);
}

void BgTrackingController::TrackPurchase(double priceUsd) {
    _setup.manager->AppsFlyerTrackPurchase(fmt::format("{}", priceUsd));
}

void BgTrackingController::TrackIncrementalEvent(const std::string& eventName, int value, std::vector<int> milestones) {
    _setup.manager->AppsFlyerTrackIncrementalEvent(eventName, value, std::move(milestones));
}

// The event goes to two services. The once-only rule for new-user events sits in the overload
// called first and does not hold back the Firebase event.
void BgTrackingController::TrackFbEvent(const std::string& eventName, const std::string& paramValue) {
    TrackFbEvent(eventName, "name", paramValue);
    _setup.manager->LogFirebaseEvent(eventName, {{"name", paramValue}});
}

void BgTrackingController::TrackFbEvent(const std::string& eventName, const std::string& paramKey,
                                        const std::string& paramValue) {
    if (eventName == NEW_USER_EVENTS) {
        // The stored flag joins the event name and the value, so each step of the new-user funnel
        // has its own flag and one step does not block the next. Players who are not new are
        // turned away without a flag being saved.
        const std::string flag = eventName + "_" + paramValue;
        if (!_setup.player->isNewUser || _setup.localData->HasProperty(flag))
            return;
        _setup.localData->SaveBool(flag, true);
    }
    if (auto controller = _setup.facebook ? _setup.facebook() : nullptr)
        controller->LogEvent(eventName, {{paramKey, paramValue}});
}

void BgTrackingController::OnLoginSuccess() {
    TrackFbEvent(std::string(NEW_USER_EVENTS), std::string(FUNNEL_LOGIN_SUCCESS));
}

AnalyticsController::AnalyticsController(std::shared_ptr<ProductAnalytics> service, std::shared_ptr<PlayerModel> player)
    : _service(std::move(service)), _player(std::move(player)) {}

void AnalyticsController::Initialize() {
    // Product analytics stays off: its events never leave the app.
    _isEnabled = false;
    AppLog::Report("Product analytics reporting: Disabled");
    _player->onUserIdChange.Subscribe(
        _subscriptions, [this](const std::pair<int, int>& change) { OnUserChange(change.first, change.second); });
    _player->NameChanged.Subscribe(_subscriptions,
                                   [this](const std::string& name) { _service->RegisterSuperProperty("name", name); });
    _player->LevelUpdated.Subscribe(
        _subscriptions, [this](int level) { _service->RegisterSuperProperty("level", std::to_string(level)); });
    _player->onBalanceUpdate.Subscribe(_subscriptions, [this](std::int64_t balance) {
        _service->RegisterSuperProperty("balance", std::to_string(balance));
    });
}

void AnalyticsController::ReportEvent(const std::string& eventName, const EventParameters& properties) {
    if (_isEnabled)
        _service->Track(eventName, properties);
}

void AnalyticsController::OnUserChange(int newId, int previousId) {
    // An earlier id of 0 means there was no user to forget. Otherwise the old identity is cleared
    // before the new one is set, so that the properties registered next belong to the new user.
    if (previousId != 0)
        _service->ResetIdentity();
    _service->Identify(std::to_string(newId));
    // The last decimal digit of the id: 12347 gives "7".
    _service->RegisterSuperProperty("lastDigit", std::to_string(newId % 10));
    // These values are read once, at the change of user, so the model should hold the new player's
    // data before it announces the id.
    _service->RegisterSuperProperty("UVS", std::to_string(_player->uvsLevel));
    _service->RegisterSuperProperty("daysFromRegistration", fmt::format("{}", _player->daysFromRegistration));
    _service->RegisterSuperProperty("gamesPlayedUpToCurrentSession", std::to_string(_player->gamePlayed));
}

void AnalyticsController::Flush() {
    _service->Flush();
}

} // namespace zuviva
