#pragma once
// Local notifications on this machine: one registered channel and the scheduled notifications,
// kept in the preference store so that they outlive the run, as a phone's schedule would.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct NotificationChannel {
    std::string id;
    std::string name;
    int importance = 3;
    std::string description;
};

struct ScheduledNotification {
    std::string channel;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::int64_t dueUnixSeconds = 0;   // device local clock
};

class Notifications {
public:
    // False when the channel is not usable (an empty id); nothing is stored then.
    static bool RegisterChannel(const NotificationChannel& channel);
    static std::optional<NotificationChannel> Channel();
    // False when the channel is not registered.
    static bool Schedule(const ScheduledNotification& notification);
    static void CancelAll();
    // CancelAll and Schedule in one store write; false (and nothing changed) when the channel
    // is not registered.
    static bool Replace(const ScheduledNotification& notification);
    static std::vector<ScheduledNotification> Scheduled();
};

}  // namespace platform
