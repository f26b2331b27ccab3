#pragma once
// Rows the server stores, as the store hands them out.

#include <cstddef>
#include <cstdint>
#include <string>

namespace gameserver {

struct Account {
    std::string userId;
    std::string nickname;
    std::string insideId;      // the device the account is bound to; empty = not bound yet
    bool banned = false;
    std::string record;        // Base64 of the last stored record; empty = none
    std::string lastSave;      // server time of the last stored save; empty = none
};

// One accepted "save_data.php" upload.
struct Upload {
    std::int64_t id = 0;
    std::string userId;
    std::string form;          // "regular", "exit" (the exit panel's form) or "new" (a new account)
    std::string logType;       // empty for the new-account form, which has none
    std::string clientVersion;
    std::string name;
    std::string serverTime;
    std::size_t dataSize = 0;  // Base64 characters
};

struct ErrorReport {
    std::string userId;
    std::string nickname;
    std::string logData;
    std::string serverTime;
};

struct CouponUse {
    std::string code;
    std::string userId;
    std::string reward;        // JSON text of the coupon's goods, for the mail that delivers them
    std::string serverTime;
};

}  // namespace gameserver
