#pragma once
// The body of "time_check.php": D "/" T "/" W "@" B, where D is the server date (yyyy-MM-dd),
// T its time of day, W a weekday number and B the stamp of the account's last stored save.

#include "core/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

struct TimeCheckReply {
    std::string D;         // server date
    std::string T;         // server time of day
    int W = 0;             // weekday number, as the server counts
    std::string B;         // last save: date, one space, time
    std::string B0;        // the date part of B
    DateTime S;            // D + " " + T
    std::optional<DateTime> lastSave;   // B, when it parses

    // None when a piece is missing or does not parse; the check then has no effect.
    static std::optional<TimeCheckReply> Parse(std::string_view body);

    // Whole seconds from the last save to the server time (fraction dropped); 0 without a stamp.
    long long OfflineSeconds() const;
};
