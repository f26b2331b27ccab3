/*
 * Keeps one notification channel and a list of scheduled notifications as JSON text in two
 * preference keys. Nothing is cached: each call parses the stored text afresh, and a change writes
 * the whole value back. A channel must be registered first, since Schedule and Replace check
 * against it.
 */
#include "platform/Notifications.h"

#include "engine/Prefs.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {
constexpr const char* kChannelKey = "notification_channel";
constexpr const char* kScheduleKey = "notification_schedule";

nlohmann::json ReadList() {
    // Unreadable text counts as an empty list, so the next Schedule writes a good one over it.
    auto list = nlohmann::json::parse(engine::PlayerPrefs::GetString(kScheduleKey, "[]"), nullptr, false);
    return list.is_array() ? list : nlohmann::json::array();
}
}  // namespace

bool Notifications::RegisterChannel(const NotificationChannel& channel) {
    if (channel.id.empty()) return false;
    nlohmann::json c{{"id", channel.id},
                     {"name", channel.name},
                     {"importance", channel.importance},
                     {"description", channel.description}};
    engine::PlayerPrefs::SetString(kChannelKey, c.dump());
    return true;
}

std::optional<NotificationChannel> Notifications::Channel() {
    auto c = nlohmann::json::parse(engine::PlayerPrefs::GetString(kChannelKey), nullptr, false);
    if (!c.is_object()) return std::nullopt;
    return NotificationChannel{c.value("id", ""), c.value("name", ""), c.value("importance", 3),
                               c.value("description", "")};
}

namespace {
nlohmann::json Entry(const ScheduledNotification& n) {
    return {{"channel", n.channel}, {"title", n.title},         {"text", n.text},
            {"smallIcon", n.smallIcon}, {"largeIcon", n.largeIcon}, {"due", n.dueUnixSeconds}};
}

// Registering overwrites the single channel: after "a" and then "b", a notification on "a" is
// refused, though entries already stored for it stay listed.
bool OnChannel(const ScheduledNotification& n) {
    auto channel = Notifications::Channel();
    return channel && channel->id == n.channel;
}
}  // namespace

bool Notifications::Schedule(const ScheduledNotification& n) {
    if (!OnChannel(n)) return false;
    auto list = ReadList();
    list.push_back(Entry(n));
    engine::PlayerPrefs::SetString(kScheduleKey, list.dump());
    return true;
}

bool Notifications::Replace(const ScheduledNotification& n) {
    if (!OnChannel(n)) return false;
    // The array wrapper matters even for one entry, because ReadList treats a bare object as no
    // list.
    engine::PlayerPrefs::SetString(kScheduleKey, nlohmann::json::array({Entry(n)}).dump());
    return true;
}

void Notifications::CancelAll() { engine::PlayerPrefs::SetString(kScheduleKey, "[]"); }

std::vector<ScheduledNotification> Notifications::Scheduled() {
    std::vector<ScheduledNotification> out;
    for (const auto& n : ReadList()) {
        if (!n.is_object()) continue;
        // The default also fixes the type read: a plain 0 would fetch an int, too small for times
        // past 2147483647.
        out.push_back({n.value("channel", ""), n.value("title", ""), n.value("text", ""), n.value("smallIcon", ""),
                       n.value("largeIcon", ""), n.value("due", std::int64_t{0})});
    }
    return out;
}

}  // namespace platform
