#pragma once

#include "engine/async/Task.h"
#include "engine/object/Object.h"
#include "engine/time/Clock.h"

#include <functional>
#include <memory>
#include <string>

namespace zuviva {

class IPushNotifier;
class MMessage;
class NotificationManager;
class PlayerModel;
struct DeviceModel;

/// The app's one entry point to notifications: registers the device for pushes, tells the game server its token
/// ("LG"), describes the user to the push service with tags, and schedules the phone's local reminders.
class BgNotificationsController final : public engine::Object {
public:
    static constexpr int MINIGAME_COOLDOWN_ID = 55;
    static constexpr int HOURLY_BONUS_ID = 56;
    static constexpr std::string_view HOURLY_BONUS_TITLE = "TICK-TOCK :alarm_clock: ";
    static constexpr std::string_view HOURLY_BONUS_BODY = "It’s BONUS :moneybag: collecting time!";

    /// The content of one local notification.
    struct NotificationData {
        std::string alertBody;
        /// The title.
        std::string alertAction;
        std::string soundName;
        int badge = 0;
    };

    struct Setup {
        std::shared_ptr<IPushNotifier> remote;
        std::shared_ptr<NotificationManager> local;
        std::shared_ptr<PlayerModel> player;
        std::shared_ptr<DeviceModel> device;
        std::function<void(const MMessage&)> send;
        /// Keeps the push token in the stored settings.
        std::function<void(const std::string&)> storeToken;
        /// The ISO code of the language in use.
        std::function<std::string()> language;
    };

    explicit BgNotificationsController(Setup setup);

    /// Registers for pushes; a failure is reported and leaves pushes off until the next start.
    engine::Task<> Init();
    void SendPushIdToServer();
    void OnUserChange(int newId, int previousId);
    void SetStringTag(std::string name, std::string value);
    void SetIntTag(std::string name, std::int64_t value);
    void CancelPendingNotifications(int notificationId);
    void SendLocalNotification(engine::Seconds delay, const NotificationData& data, int id);
    /// The hourly bonus is ready: a reminder at once.
    void OnHourlyBonusReady();
    void UnRegisterPushNotification();

private:
    void OnToken(const std::string& token);

    Setup _setup;
    bool _registered = false;
};

} // namespace zuviva
