#pragma once

#include "engine/time/Clock.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zuviva {

/// One reminder that the phone shows by itself later, even when the app is closed.
struct LocalNotification {
    engine::Seconds delay{};
    std::string title;
    std::string message;
    std::string icon = "star";
    bool sound = true;
    bool vibration = true;
    bool light = true;
};

/// A notification waiting to be shown, under the id that the phone gave it.
struct ScheduledNotification {
    int phoneId = 0;
    LocalNotification notification;
    /// When it is due, in UTC milliseconds.
    std::int64_t dueUtcMilliseconds = 0;
};

/// The phone's local notifications.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    /// Answers the phone's id of the new notification.
    virtual int Schedule(LocalNotification notification) = 0;
    /// An id that is not scheduled is ignored.
    virtual void Cancel(int phoneId) = 0;
    virtual void CancelAll() = 0;
    /// Those still waiting, soonest first.
    virtual std::vector<ScheduledNotification> Scheduled() const = 0;
    virtual bool IsPermissionEnabled() const = 0;
    virtual void RequestPermission() = 0;
};

/// Local notifications on a desktop: they are listed and logged, and never shown.
class DesktopLocalNotifications final : public LocalNotifications {
public:
    int Schedule(LocalNotification notification) override;
    void Cancel(int phoneId) override;
    void CancelAll() override { _scheduled.clear(); }
    std::vector<ScheduledNotification> Scheduled() const override;
    bool IsPermissionEnabled() const override { return true; }
    void RequestPermission() override {}

private:
    std::vector<ScheduledNotification> _scheduled;
    int _nextId = 1;
};

} // namespace zuviva
