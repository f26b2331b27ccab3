#pragma once
// The remote configuration: one record per "get_config.php" answer (element 0 of "data").

#include "core/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

struct ConfigData {
    std::string check;          // "Y" = maintenance
    std::string check_msg;
    std::string update_msg;
    std::string check_notice;   // "Y" = show the notice
    std::string notice_msg;
    std::string version;        // accepted versions, '|'-separated, newest last
    std::string test_version;
    DateTime event_1;
    DateTime event_2;
    DateTime event_3;
    DateTime event_4;
    DateTime event_5;
    std::string lock_msg;       // '|'-separated
    std::string menu_lock;      // '|'-separated
    std::string store_lock;     // '|'-separated
    int chat = 0;

    // The whole reply of "get_config.php". None unless "status" is "SUCCESS" and element 0 of
    // "data" holds every key with a value that converts; the caller then keeps what it had.
    static std::optional<ConfigData> FromReply(std::string_view reply);
};
