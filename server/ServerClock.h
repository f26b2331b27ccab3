#pragma once
// The server's wall clock. Times are the server's local time held as if it were UTC, so the
// calendar arithmetic of <chrono> applies without a time-zone database.

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace gameserver {

class ServerClock {
public:
    using Time = std::chrono::sys_seconds;

    explicit ServerClock(std::chrono::minutes utcOffset);

    // Real mode never answers earlier than its previous answer, even when the host clock steps
    // back; a test that sets a time or an offset gets exactly what it set.
    Time Now();
    void SetFixed(Time time);
    void SetOffset(std::chrono::seconds offset);
    void Advance(std::chrono::seconds by);
    void UseReal();

    static std::string Format(Time time);                          // "yyyy-MM-dd HH:mm:ss"
    static std::string FormatDate(Time time);                      // "yyyy-MM-dd"
    static std::string FormatTimeOfDay(Time time);                 // "HH:mm:ss"
    static int Weekday(Time time);                                 // 0 = Sunday ... 6 = Saturday
    static std::optional<Time> Parse(std::string_view text);       // the Format form only

private:
    std::mutex mutex_;
    std::chrono::minutes utcOffset_;
    std::chrono::seconds offset_{0};
    std::optional<Time> fixed_;
    std::optional<Time> lastRealAnswer_;
};

}  // namespace gameserver
