#pragma once
// The server's SQLite storage: accounts with their device binding and record, every accepted
// upload, error reports, coupons and their uses, the stage ranking. Every statement is prepared
// once, with bound parameters; no SQL is ever built from a value. Thread-safe: one connection behind a
// mutex (the loopback server's load needs no more).

#include "server/StoreTypes.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace gameserver {

class StatementCache;

class Store {
public:
    explicit Store(const std::string& path);  // ":memory:" or a file; throws std::runtime_error
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // --- Accounts ---
    std::optional<Account> FindAccount(const std::string& userId) const;
    // The same without reading the stored record (`record` stays empty): what every check needs.
    std::optional<Account> FindAccountHead(const std::string& userId) const;
    // The last save's stamp alone, without reading the stored record.
    std::optional<std::string> LastSave(const std::string& userId) const;
    std::optional<std::string> NicknameOwner(const std::string& nickname) const;  // user id
    // The first save of a new account (or its retry): the account with its nickname, no device.
    void CreateAccount(const std::string& userId, const std::string& nickname, const std::string& record,
                       const Upload& upload);
    // A regular save; a non-empty bindInsideId binds an account that has no device yet.
    void StoreRecord(const std::string& userId, const std::string& record, const std::string& bindInsideId,
                     const Upload& upload);
    void BindDevice(const std::string& userId, const std::string& insideId);
    void PutAccount(const Account& account);  // inserts or replaces, for test set-up
    void SetBanned(const std::string& userId, bool banned);

    // --- Uploads and reports ---
    std::vector<Upload> Uploads(const std::string* userId = nullptr) const;
    // Keeps the newest `keep` reports: the oldest beyond them go in the same step.
    void AddErrorReport(const ErrorReport& report, std::size_t keep);
    std::vector<ErrorReport> ErrorReports() const;
    std::size_t ErrorReportCount() const;

    // --- Purchase logs ---
    void AddShopLog(const ShopLog& log);
    std::vector<ShopLog> ShopLogs() const;

    // --- Coupons ---
    void PutCoupon(const std::string& code, const std::string& rewardJson);
    std::optional<std::string> FindCoupon(const std::string& code) const;  // its reward
    bool RedeemCoupon(const CouponUse& use);  // false when this account already used the code
    std::vector<CouponUse> CouponUses() const;

    // --- Stage ranking ---
    void PutStageRank(const std::string& userId, const std::string& nickname, std::int64_t stage,
                      std::int64_t level, const std::string& skin, const std::string& time);
    std::optional<std::int64_t> StageRank(const std::string& nickname) const;  // 1 = first
    // The board's order: stage, then level, then the earlier reach of the stage.
    std::vector<StageRankRow> TopStageRanks(int limit) const;
    // Guilds by their members' summed siege scores, then by experience.
    std::vector<GuildRankRow> TopGuilds(int limit) const;

    // --- Guilds ---
    // Each operation checks what the caller may do and writes in one transaction; `now` stamps
    // the rows it writes. Capacity is kGuildCapacity members, the master included.
    static constexpr std::int64_t kGuildCapacity = 20;
    // Updates the caller's last activity when it is in a guild.
    std::optional<GuildView> ViewGuild(const std::string& userId, const std::string& now);
    GuildResult CreateGuild(const std::string& userId, const GuildInput& input, const std::string& now);
    GuildResult EditGuild(const std::string& userId, const GuildInput& input);
    GuildResult LeaveGuild(const std::string& userId);
    GuildResult JoinGuild(const std::string& userId, std::int64_t guildIdx, const std::string& skin,
                          const std::string& now);
    GuildResult CancelJoin(const std::string& userId);
    GuildResult BanMember(const std::string& userId, std::int64_t guildIdx, std::int64_t targetIdx);
    GuildResult HandOverMaster(const std::string& userId, std::int64_t guildIdx, std::int64_t targetIdx);
    GuildResult AcceptApplicant(const std::string& userId, std::int64_t targetIdx, const std::string& now);
    GuildResult RejectApplicant(const std::string& userId, std::int64_t guildIdx, std::int64_t targetIdx);
    GuildResult ChangeGuildSkin(const std::string& userId, const std::string& skin);
    // Guild missions: kGuildMissionContri each to the member and the guild's experience, at
    // most kGuildMissionsPerDay a member per server day (`day` is its date).
    static constexpr std::int64_t kGuildMissionContri = 100;
    static constexpr std::int64_t kGuildMissionsPerDay = 9;
    GuildResult ReportGuildMissions(const std::string& userId, std::int64_t missions, const std::string& day);
    GuildResult CheckGuildMember(const std::string& userId) const;   // Done for a master or member
    // A siege score (plain digits) to the caller's own member row `memberIdx`: the row keeps the
    // day's best and the sum of all; `best` is the day's best after it.
    GuildResult PostSiegeScore(const std::string& userId, std::int64_t memberIdx, const std::string& score,
                               const std::string& day, std::string& best);
    // The name of the guild the account belongs to (master or member); none for an applicant.
    std::optional<std::string> GuildNameOf(const std::string& userId) const;

private:
    void CreateSchema();
    GuildResult RemoveByMaster(const std::string& userId, std::int64_t guildIdx, std::int64_t targetIdx,
                               const char* status);
    void InsertUpload(const Upload& upload);

    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<StatementCache> cache_;  // behind mutex_ like the connection
};

}  // namespace gameserver
