#pragma once
// The reminder notification after a successful save, on the platform's local notifications.

#include <cstdint>
#include <string>

class LocalPushManager {
public:
    // Registers the channel, then schedules; every failure is swallowed.
    static void SendNotification(const std::string& title, const std::string& explain, std::int64_t dueUnixSeconds);
    static void CancelAllNotifications();
    // Both of the above as one change of the stored schedule: the reminder after each save.
    static void ReplaceNotification(const std::string& title, const std::string& explain, std::int64_t dueUnixSeconds);
};
