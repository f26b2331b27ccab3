#include "core/LocalPushManager.h"

#include "platform/Notifications.h"

#include "engine/Log.h"

void LocalPushManager::SendNotification(const std::string& title, const std::string& explain,
                                        std::int64_t dueUnixSeconds) {
    try {
        if (!platform::Notifications::RegisterChannel(
                {"channel_id", "Default Channel", 3, "Generic notifications"}))
            return;
        platform::Notifications::Schedule({"channel_id", title, explain, "icon_1", "icon_0", dueUnixSeconds});
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("notification not scheduled: ") + e.what());
    }
}

void LocalPushManager::CancelAllNotifications() {
    try {
        platform::Notifications::CancelAll();
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("notifications not cancelled: ") + e.what());
    }
}
