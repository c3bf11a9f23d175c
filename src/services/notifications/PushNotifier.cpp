/*
 * Adapts the push service to `IPushNotifier`, beside a stand-alone notifier that only logs. `Init`
 * hooks the service's events, starts it and waits for a token, which may come from the service's
 * own `Token` or from its event. The first token opens the gate for tags; the external id and the
 * platform pass without it.
 */
#include "services/notifications/PushNotifier.h"

#include "core/log/AppLog.h"
#include "engine/async/Waits.h"
#include "engine/time/Time.h"
#include "platform/push/PushService.h"

#include <fmt/format.h>

#include <stdexcept>

namespace zuviva {

BgOneSignalNotificator::BgOneSignalNotificator(std::shared_ptr<PushService> service, std::string appId,
                                               std::string senderId)
    : _service(std::move(service)), _appId(std::move(appId)), _fcmSenderId(std::move(senderId)) {}

engine::Task<std::string> BgOneSignalNotificator::Init() {
    AppLog::Report("BgOneSignalNotificator initializing... appId:" + _appId + " senderId:" + _fcmSenderId);
    // A second `Init` must not subscribe again, or each event would be handled twice. The handlers
    // are in place before `Initialize`, so a token announced during that call is caught.
    if (!std::exchange(_subscribed, true)) {
        _service->tokenReceived.Subscribe(*this, [this](const std::string& token) {
            if (token.empty())
                return;
            // The token and the running flag are set before the event is raised, so a listener
            // that answers with tags gets them through.
            _token = token;
            _isRunning = true;
            onTokenChanged.Raise(token);
        });
        _service->notificationOpened.Subscribe(*this, [this](const PushNotification& notification) {
            AppLog::Report("Push notification opened: " + notification.title);
            if (notification.launchUrl.empty())
                return;
            AppLog::Report("Got Launch URL from notification: " + notification.launchUrl);
            if (onLaunchUrl)
                onLaunchUrl(notification.launchUrl);
        });
        _service->notificationReceived.Subscribe(*this, [](const PushNotification& notification) {
            AppLog::Report("Push notification received: " + notification.title);
        });
    }
    _service->Initialize(_appId);
    // The token may come frames later; until then there is none to store or send.
    const double deadline = engine::Time::Realtime().count() + REGISTRATION_TIMEOUT_SECONDS;
    // Ends on a token or at the deadline: begun at a realtime of 100, the wait gives up at the
    // first check at or after 120.
    co_await engine::Until([self = engine::Ref<BgOneSignalNotificator>::From(*this), deadline] {
        return !self || !self->CurrentToken().empty() || engine::Time::Realtime().count() >= deadline;
    });
    // Read again because the wait can also end without a token; the caller then gets an exception,
    // not an empty result.
    const std::string token = CurrentToken();
    if (token.empty())
        throw std::runtime_error("the push service gave no token within 20 seconds");
    // The event handler may not have run, as the token can be read straight from the service.
    _isRunning = true;
    AppLog::Report("Push registration data arrived");
    // Not awaited, so the token is returned without waiting for the player's answer to the prompt.
    std::ignore = AskPermission();
    co_return token;
}

engine::Task<> BgOneSignalNotificator::AskPermission() {
    const PushPermission permission = _service->Permission();
    AppLog::Report(fmt::format("Push permission: {}", ToString(permission)));
    // Only an undecided permission leads to a prompt; any other state is logged and left alone.
    if (permission != PushPermission::NotDetermined)
        co_return;
    const PushPermission answer = co_await _service->PromptForPermission();
    AppLog::Report(fmt::format("PromptForPushNotificationsResponse: {}", ToString(answer)));
}

// The service's own answer wins; the last announced token fills in while the service reports none.
std::string BgOneSignalNotificator::CurrentToken() const {
    const std::string token = _service->Token();
    return token.empty() ? _token : token;
}

void BgOneSignalNotificator::SetStringTag(std::string name, std::string value) {
    if (_isRunning)
        _service->SetTag(std::move(name), std::move(value));
}

void BgOneSignalNotificator::SetIntTag(std::string name, std::int64_t value) {
    // Numbers travel as decimal text, so 42 goes out as "42".
    if (_isRunning)
        _service->SetTag(std::move(name), std::to_string(value));
}

void BgOneSignalNotificator::SetExternalUserId(std::string id) {
    AppLog::Report("Push external user id: " + id);
    // Unlike the tags, this does not depend on `_isRunning`.
    _service->SetExternalUserId(std::move(id));
}

void BgOneSignalNotificator::SetPlatform(PlatformId platform) {
    // Goes out as an outcome, not a tag; other platforms send nothing.
    if (platform == PlatformId::IOS)
        _service->SendOutcome("iOS");
    else if (platform == PlatformId::ANDROID)
        _service->SendOutcome("Android");
}

engine::Task<std::string> DummyPushNotificator::Init() {
    AppLog::Report("DummyPushNotificatorinitializing initializing... appId:" + _appId + " senderId:" + _senderId);
    // The `co_return` below is never reached, but it makes this function a coroutine. The failure
    // sends the controller down its path for a missing token.
    throw std::runtime_error("DummyPushNotificator has no token to give");
    co_return std::string();
}

void DummyPushNotificator::SetStringTag(std::string name, std::string value) {
    AppLog::Report("SetStringTag name:" + name + " value:" + value);
}

void DummyPushNotificator::SetIntTag(std::string name, std::int64_t value) {
    AppLog::Report(fmt::format("SetIntTag name:{} value:{}", name, value));
}

void DummyPushNotificator::UnRegisterPushNotification() {
    AppLog::Report("UnRegisterPushNotification");
}

void DummyPushNotificator::SetExternalUserId(std::string id) {
    AppLog::Report("id:" + id);
}

void DummyPushNotificator::SetPlatform(PlatformId platform) {
    // Platforms without a name here are logged by their number.
    AppLog::Report(platform == PlatformId::IOS       ? "platform:IOS"
                   : platform == PlatformId::ANDROID ? "platform:ANDROID"
                                                     : fmt::format("platform:{}", static_cast<int>(platform)));
}

} // namespace zuviva
