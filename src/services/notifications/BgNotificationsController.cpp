/*
 * Joins the push service, the phone's reminders, the player model and the game server. `Init` gets
 * a token from the remote notifier and hands it to `OnToken`, which stores it, sends it to the
 * server and, on the first token, starts following the user id. A change of user id then sends the
 * tags again from the player model. Local reminders take a separate path, straight to the local
 * manager under the app's own ids.
 */
#include "services/notifications/BgNotificationsController.h"

#include "common/result/Result.h"
#include "comms/codec/MMessage.h"
#include "comms/codec/MessageWriteExtension.h"
#include "comms/models/player/PlayerModel.h"
#include "comms/models/records/SmallModels.h"
#include "core/log/AppLog.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Waits.h"
#include "services/notifications/NotificationManager.h"
#include "services/notifications/PushNotifier.h"

#include <fmt/format.h>

#include <cmath>

namespace zuviva {

namespace MW = MessageWriteExtension;

BgNotificationsController::BgNotificationsController(Setup setup) : _setup(std::move(setup)) {}

engine::Task<> BgNotificationsController::Init() {
    std::string token;
    try {
        token = co_await _setup.remote->Init();
    } catch (const engine::TaskCanceled&) {
        // Cancellation is passed on to the awaiting task; the catch-all below would otherwise log
        // it as a failed registration and subscribe.
        throw;
    } catch (...) {
        AppLog::ReportError("Failed to init Remote Notifier of type:BgOneSignalNotificator error:" +
                            ErrorText(std::current_exception()));
        // A token that comes later still reaches the server.
        _setup.remote->onTokenChanged.Subscribe(*this, [this](const std::string& later) { OnToken(later); });
        co_return;
    }
    AppLog::Report("BgNotificationsController remote initialized successfully");
    // Subscribed after the wait, so a token raised during it is not heard here but comes back as
    // the result. The comparison drops repeats: with "abc" in the device model another "abc" does
    // nothing, while "abd" goes to `OnToken`.
    _setup.remote->onTokenChanged.Subscribe(*this, [this](const std::string& later) {
        if (!_setup.device->pushToken || *_setup.device->pushToken != later)
            OnToken(later);
    });
    // Skips the comparison above, so a token the device model already holds is still sent to the
    // server.
    OnToken(token);
}

void BgNotificationsController::OnToken(const std::string& token) {
    if (token.empty())
        return;
    // Must come before `SendPushIdToServer`, which reads the token from the device model and takes
    // no argument.
    _setup.device->pushToken = token;
    if (_setup.storeToken)
        _setup.storeToken(token);
    SendPushIdToServer();
    // `std::exchange` returns the old value: the first token sees false and goes on, later ones
    // see true and stop, so there is one handler for user changes however many tokens come.
    if (std::exchange(_registered, true))
        return;
    _setup.player->onUserIdChange.Subscribe(
        *this, [this](const std::pair<int, int>& change) { OnUserChange(change.first, change.second); });
    // A user who is already known raises no change, so the tags are sent by hand, with 0 as the
    // previous id. The controller is a parameter because a coroutine keeps its parameters, while
    // captures would die with the temporary lambda.
    if (_setup.player->user_id() != 0)
        std::ignore = [](engine::Ref<BgNotificationsController> self) static -> engine::Task<> {
            // The controller may be gone a frame later, hence the `Lock` before it is used.
            co_await engine::NextFrame();
            if (auto controller = self.Lock())
                controller->OnUserChange(controller->_setup.player->user_id(), 0);
        }(engine::Ref<BgNotificationsController>::From(*this));
}

void BgNotificationsController::SendPushIdToServer() {
    if (!_setup.player->CheckUserIsLoggedIn("SendPushIdToServer"))
        return;
    if (!_setup.device->pushToken || _setup.device->pushToken->empty())
        return;
    MMessage message("LG");
    // The order matters to the reader of the message: device id first, token second. A missing
    // device id still fills its place.
    MW::Add(message.Params(), _setup.device->deviceId.value_or(""));
    MW::Add(message.Params(), *_setup.device->pushToken);
    if (_setup.send)
        _setup.send(message);
}

// Both ids serve the log only. The tags come from the player model, which must therefore already
// describe the new user.
void BgNotificationsController::OnUserChange(int newId, int previousId) {
    AppLog::Report(
        fmt::format("BgNotificationsController tags update - User Id changed to:{} from prevId:{}", newId, previousId));
    const PlayerModel& player = *_setup.player;
    IPushNotifier& remote = *_setup.remote;
    remote.SetExternalUserId(std::to_string(player.user_id()));
    remote.SetPlatform(DeviceModel::platformId);
    remote.SetStringTag("Name", player.nickname());
    remote.SetIntTag("Uvs_level", player.uvsLevel);
    // Only the whole part is sent: 3.9 becomes 3.
    remote.SetIntTag("Gps_level", static_cast<std::int64_t>(std::trunc(player.gpsLevel)));
    remote.SetIntTag("Activity_level", player.activityLevel);
    remote.SetIntTag("DaysFromReactivated", player.daysFromReactivated);
    remote.SetIntTag("Level", player.level());
    remote.SetIntTag("Purchases_quantity", static_cast<std::int64_t>(std::trunc(player.numDeposit)));
    remote.SetStringTag("Lang", _setup.language ? _setup.language() : "en");
    remote.SetIntTag("User_id", player.user_id());
    // For user id 12345 this is 5.
    remote.SetIntTag("lastDigit", player.user_id() % 10);
    remote.SetIntTag("Balance", player.balance());
    remote.SetStringTag("Bonus", player.bonusCode);
    // The cards count of the albums' remembered album, which no flow remembers: no album is named either.
    remote.SetIntTag("NoCards", 0);
}

void BgNotificationsController::SetStringTag(std::string name, std::string value) {
    _setup.remote->SetStringTag(std::move(name), std::move(value));
}

void BgNotificationsController::SetIntTag(std::string name, std::int64_t value) {
    _setup.remote->SetIntTag(std::move(name), value);
}

void BgNotificationsController::CancelPendingNotifications(int notificationId) {
    _setup.local->CancelPendingNotifications(notificationId);
}

void BgNotificationsController::SendLocalNotification(engine::Seconds delay, const NotificationData& data, int id) {
    AppLog::Report(fmt::format("[Notifications] Sending local notification ID: {}", id));
    _setup.local->ScheduleNotification(id, delay, data.alertAction, data.alertBody, data.soundName);
}

void BgNotificationsController::OnHourlyBonusReady() {
    SendLocalNotification(engine::Seconds{0},
                          {.alertBody = std::string(HOURLY_BONUS_BODY), .alertAction = std::string(HOURLY_BONUS_TITLE)},
                          HOURLY_BONUS_ID);
}

void BgNotificationsController::UnRegisterPushNotification() {
    _setup.remote->UnRegisterPushNotification();
    // With no token in the model, `SendPushIdToServer` returns early until another token arrives.
    _setup.device->pushToken.reset();
    if (_setup.storeToken)
        _setup.storeToken("");
}

} // namespace zuviva
