/*
 * Keeps desktop reminders in an in-memory list: Schedule appends an entry with its due time,
 * Cancel erases by id, and Scheduled copies out what is still ahead. Entries whose time has passed
 * stay in the list, so the time filter alone keeps them from callers.
 */
#include "platform/push/LocalNotifications.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace zuviva {

int DesktopLocalNotifications::Schedule(LocalNotification notification) {
    const auto delay = std::chrono::duration_cast<std::chrono::milliseconds>(notification.delay).count();
    // The delay is added in milliseconds, so 90 s is due 90000 after the UTC time now.
    ScheduledNotification scheduled{_nextId++, std::move(notification), engine::Time::UtcMilliseconds() + delay};
    engine::LogInfo("Local notification {} due in {} s: {}", scheduled.phoneId, delay / 1000,
                    scheduled.notification.title);
    _scheduled.push_back(std::move(scheduled));
    return _scheduled.back().phoneId;
}

void DesktopLocalNotifications::Cancel(int phoneId) {
    std::erase_if(_scheduled, [phoneId](const auto& scheduled) { return scheduled.phoneId == phoneId; });
}

std::vector<ScheduledNotification> DesktopLocalNotifications::Scheduled() const {
    const auto now = engine::Time::UtcMilliseconds();
    std::vector<ScheduledNotification> waiting;
    std::ranges::copy_if(_scheduled, std::back_inserter(waiting),
                         [now](const auto& scheduled) { return scheduled.dueUtcMilliseconds >= now; });
    std::ranges::sort(waiting, [](const auto& a, const auto& b) {
        // Ids break ties: notifications due in the same millisecond come out in the order they
        // were scheduled.
        return std::pair(a.dueUtcMilliseconds, a.phoneId) < std::pair(b.dueUtcMilliseconds, b.phoneId);
    });
    return waiting;
}

} // namespace zuviva
