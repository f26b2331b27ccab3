/*
 * Forwards local notifications to the platform layer and turns its standard exceptions into log
 * warnings, so that a failed reminder does not interrupt the caller.
 */
#include "core/LocalPushManager.h"

#include "platform/Notifications.h"

#include "engine/Log.h"

namespace {
void Notify(const std::string& title, const std::string& explain, std::int64_t dueUnixSeconds, bool replace) {
    try {
        // Registered on each call, ahead of the notification that refers to it; the channel id
        // here and in the notification must stay equal. A refused registration ends the call
        // without a warning.
        if (!platform::Notifications::RegisterChannel(
                {"channel_id", "Default Channel", 3, "Generic notifications"}))
            return;
        const platform::ScheduledNotification n{"channel_id", title, explain, "icon_1", "icon_0", dueUnixSeconds};
        if (replace)
            platform::Notifications::Replace(n);
        else
            platform::Notifications::Schedule(n);
    } catch (const std::exception& e) {
        // The caller gets no result, so this warning is the only sign of the exception.
        engine::Debug::LogWarning(std::string("notification not scheduled: ") + e.what());
    }
}
}  // namespace

void LocalPushManager::SendNotification(const std::string& title, const std::string& explain,
                                        std::int64_t dueUnixSeconds) {
    Notify(title, explain, dueUnixSeconds, false);
}

void LocalPushManager::ReplaceNotification(const std::string& title, const std::string& explain,
                                           std::int64_t dueUnixSeconds) {
    Notify(title, explain, dueUnixSeconds, true);
}

// Does not go through Notify, so it needs its own catch.
void LocalPushManager::CancelAllNotifications() {
    try {
        platform::Notifications::CancelAll();
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("notifications not cancelled: ") + e.what());
    }
}
