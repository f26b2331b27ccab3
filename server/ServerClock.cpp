/*
 * Answers the server's wall time in one of two modes: a fixed time, or the machine's clock shifted
 * by the UTC offset and a settable one. Changing the mode or the shift drops the last real answer,
 * so the rule in Now that time does not step back starts afresh. The mutex covers this shared
 * state; the static text helpers need none and treat a Time as local calendar time.
 */
#include "server/ServerClock.h"

#include <cstdio>

namespace gameserver {

using namespace std::chrono;

ServerClock::ServerClock(minutes utcOffset) : utcOffset_(utcOffset) {}

ServerClock::Time ServerClock::Now() {
    std::lock_guard lock(mutex_);
    if (fixed_) return *fixed_;
    Time now = floor<seconds>(system_clock::now()) + utcOffset_ + offset_;
    // If the host clock steps back from 12:00:05 to 12:00:01, the answer stays at 12:00:05 until
    // the host catches up.
    if (lastRealAnswer_ && now < *lastRealAnswer_) now = *lastRealAnswer_;
    lastRealAnswer_ = now;
    return now;
}

void ServerClock::SetFixed(Time time) {
    std::lock_guard lock(mutex_);
    fixed_ = time;
    lastRealAnswer_.reset();
}

void ServerClock::SetOffset(seconds offset) {
    std::lock_guard lock(mutex_);
    fixed_.reset();
    offset_ = offset;
    lastRealAnswer_.reset();
}

void ServerClock::Advance(seconds by) {
    std::lock_guard lock(mutex_);
    if (fixed_) {
        *fixed_ += by;
    } else {
        offset_ += by;
        // Without this a negative step would be held at the previous answer.
        lastRealAnswer_.reset();
    }
}

void ServerClock::UseReal() {
    // Takes no lock here: SetOffset locks, and mutex_ is not recursive.
    SetOffset(seconds{0});
}

std::string ServerClock::FormatDate(Time time) {
    year_month_day ymd{floor<days>(time)};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return text;
}

std::string ServerClock::FormatTimeOfDay(Time time) {
    hh_mm_ss hms{time - floor<days>(time)};
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(hms.hours().count()),
                  static_cast<int>(hms.minutes().count()), static_cast<int>(hms.seconds().count()));
    return text;
}

std::string ServerClock::Format(Time time) {
    return FormatDate(time) + " " + FormatTimeOfDay(time);
}

int ServerClock::Weekday(Time time) {
    return static_cast<int>(weekday{floor<days>(time)}.c_encoding());
}

std::optional<ServerClock::Time> ServerClock::Parse(std::string_view text) {
    static constexpr std::string_view kShape = "dddd-dd-dd dd:dd:dd";
    if (text.size() != kShape.size()) return std::nullopt;
    for (std::size_t i = 0; i < kShape.size(); ++i) {
        bool digit = text[i] >= '0' && text[i] <= '9';
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
    }
    auto number = [&](std::size_t at, std::size_t length) {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    int h = number(11, 2), mi = number(14, 2), s = number(17, 2);
    year_month_day ymd{year{number(0, 4)}, month{static_cast<unsigned>(number(5, 2))},
                       day{static_cast<unsigned>(number(8, 2))}};
    // ok() refuses dates the calendar lacks, such as 2023-02-29; the other tests refuse 24:00:00
    // and a second of 60.
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    return sys_days{ymd} + hours{h} + minutes{mi} + seconds{s};
}

}  // namespace gameserver
