#pragma once
// Rows the server stores, as the store hands them out.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// One "shop_log.php" report of a completed purchase, as sent (the counts may be empty).
struct ShopLog {
    std::string userId;
    std::int64_t itemIdx = 0;
    std::string useGoods;
    std::string goodsTypes;
    std::string goodsCounts;
    std::string nowCount;
    std::string limitCount;
    std::string serverTime;
};

struct CouponUse {
    std::string code;
    std::string userId;
    std::string reward;        // JSON text of the coupon's goods, for the mail that delivers them
    std::string serverTime;
};

}  // namespace gameserver

namespace gameserver {

// A guild as the guild scripts list it; the member count and the master's nickname are read from
// the member rows each time, so they cannot drift from them.
// One row of the stage board, best first.
struct StageRankRow {
    std::int64_t rank = 0;
    std::string nickname;
    std::int64_t stage = 0;
    std::string skin;
    std::int64_t level = 0;
};

// One guild of the guild board: its score is the sum of its members' siege scores.
struct GuildRankRow {
    std::int64_t rank = 0;
    std::string name;
    std::int64_t exp = 0;
    double score = 0;
};

struct GuildRow {
    std::int64_t idx = 0;
    std::string joinType;      // "A" approval, "D" free
    std::string name;
    std::string master;        // the master's nickname
    std::int64_t exp = 0;
    std::int64_t limitStage = 0;
    std::int64_t memberCount = 0;
    std::string notice;
    std::string info;
    std::string regdate;
    double totalScore = 0;
};

struct GuildMemberRow {
    std::string nickname;
    std::string skin;
    std::int64_t guildIdx = 0;
    std::int64_t idx = 0;      // gu_idx
    std::int64_t maxStage = 0;
    std::string status;        // "M", "G", "A"
    std::string regdate;
    std::string lastdate;
    std::int64_t contri = 0;
    std::int64_t missionCount = 0;
    std::string scoreAll = "0";
    std::string score = "0";
};

// What "guild/guild_list.php" tells one account.
struct GuildView {
    std::string status;                      // "M", "G", "A" or "" (no guild)
    std::optional<GuildRow> guild;           // the own guild (master or member)
    std::vector<GuildMemberRow> members;     // master first
    std::vector<GuildMemberRow> waiting;     // applicants, for the master only
    std::optional<GuildMemberRow> self;
    std::vector<GuildRow> offered;           // without a guild: the guilds to choose from
};

// The typed inputs of a create or an edit, checked before they reach the store.
struct GuildInput {
    std::string name;
    std::string joinType;
    std::int64_t limitStage = 0;
    std::string notice;
    std::string info;
    std::string skin;
};

enum class GuildResult {
    Done,
    NoAccount,
    HasGuild,          // create or join while a member or an applicant
    NameTaken,
    NotMaster,
    NotMember,         // leave without being a plain member
    MasterCannotLeave,
    NotApplicant,      // cancel without an application
    NoGuild,           // the guild named does not exist
    NotTarget,         // the target is not a member / applicant of that guild
    Full,
    Condition,         // the caller's highest stage is below the guild's join condition
    ApplicantsWaiting, // free join while applicants wait
    DailyLimit,        // more guild missions than a member may report in a day
};

// One chat message as the stand-in keeps it.
struct ChatMessage {
    std::int64_t id = 0;
    std::string channel;    // "0", a guild name, or the cloud channel id
    std::string rank;       // decimal or "-"
    std::string nickname;
    std::string content;
    std::string skin;
    std::string guildName;
    std::string memberId;   // cloud chat only
};

}  // namespace gameserver
