#pragma once

#include "engine/time/Clock.h"

#include <memory>
#include <string>

namespace zuviva {

class LocalNotifications;
class StateController;

/// The phone's local notifications under the app's own ids. One app id may stand for several phone notifications;
/// their phone ids are kept in the stored settings so that a later start can still cancel them.
class NotificationManager {
public:
    /// Cancels every notification that an earlier run left: each process start clears its reminders.
    NotificationManager(std::shared_ptr<LocalNotifications> phone, std::shared_ptr<StateController> state);

    void CancelPendingNotifications();
    /// Cancels those scheduled under one app id; an id with no stored list cancels nothing.
    void CancelPendingNotifications(int id);
    void ScheduleNotification(int id, engine::Seconds fireDelay, std::string header, std::string body,
                              std::string customSound);
    void RequestNotificationsPermission() {}
    bool IsNotificationsPermissionEnabled() const { return true; }
    void CancelProcessedNotifications();

    void SetState(std::shared_ptr<StateController> state) { _state = std::move(state); }
    bool Uses(const LocalNotifications& phone) const { return _phone.get() == &phone; }

private:
    std::shared_ptr<LocalNotifications> _phone;
    std::shared_ptr<StateController> _state;
};

} // namespace zuviva
