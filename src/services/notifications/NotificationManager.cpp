/*
 * Links each app id to the phone ids it stands for, with the links kept by the state controller.
 * Scheduling gets a phone id first and then records it; cancelling by app id reads those records
 * back.
 */
#include "services/notifications/NotificationManager.h"

#include "core/log/AppLog.h"
#include "core/storage/StateController.h"
#include "platform/push/LocalNotifications.h"

#include <fmt/format.h>

namespace zuviva {

NotificationManager::NotificationManager(std::shared_ptr<LocalNotifications> phone,
                                         std::shared_ptr<StateController> state)
    : _phone(std::move(phone)), _state(std::move(state)) {
    _phone->CancelAll();
}

void NotificationManager::CancelPendingNotifications() {
    _phone->CancelAll();
}

void NotificationManager::CancelProcessedNotifications() {
    _phone->CancelAll();
}

void NotificationManager::CancelPendingNotifications(int id) {
    // Each phone notification is cancelled before the records go, because they are what leads from
    // the app id to the phone ids.
    for (int phoneId : _state->GetSystemNotificationsIds(id))
        _phone->Cancel(phoneId);
    _state->DeleteSystemNotificationsIds(id);
}

void NotificationManager::ScheduleNotification(int id, engine::Seconds fireDelay, std::string header, std::string body,
                                               std::string) {
    // Copied because `body` is moved into the request before the log line uses the text.
    const std::string logged = body;
    const int phoneId = _phone->Schedule({.delay = fireDelay, .title = std::move(header), .message = std::move(body)});
    _state->AddSystemNotificationsId(id, phoneId);
    AppLog::Report(fmt::format("Local Android notification scheduled in {:.0f} s: {}", fireDelay.count(), logged));
}

} // namespace zuviva
