#pragma once
// A calendar date and time of day without a time zone, as the server sends them
// ("yyyy-MM-dd HH:mm:ss"), counted in whole seconds from 0001-01-01 00:00:00.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct DateTime {
    std::int64_t seconds = 0;

    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0);
    // "yyyy-MM-dd", optionally followed by one space and "HH:mm" or "HH:mm:ss".
    static std::optional<DateTime> Parse(std::string_view text);

    int year() const;
    int month() const;
    int day() const;
    int hour() const { return static_cast<int>((seconds / 3600) % 24); }
    int minute() const { return static_cast<int>((seconds / 60) % 60); }
    int second() const { return static_cast<int>(seconds % 60); }
    int dayOfWeek() const;                  // 0 Sunday .. 6 Saturday
    DateTime Date() const { return DateTime{seconds - seconds % 86400}; }
    std::string ToString() const;           // "yyyy-MM-dd HH:mm:ss"
    std::string DateText() const;           // "yyyy-MM-dd"

    DateTime AddSeconds(std::int64_t s) const { return DateTime{seconds + s}; }
    auto operator<=>(const DateTime&) const = default;
};
