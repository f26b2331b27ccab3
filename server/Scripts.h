#pragma once
// The game server's scripts, apart from HTTP: each takes the request's fields and gives the reply
// the game reads. One script runs at a time, so a check and the write that follows it cannot
// interleave with another request.

#include "server/DrawScript.h"
#include "server/MailBox.h"
#include "server/PurchaseBook.h"
#include "server/RankBoards.h"
#include "server/ServerClock.h"
#include "server/ServerConfig.h"
#include "server/Store.h"
#include "server/WorldBossScores.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gameserver {

struct ScriptReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
};

inline ScriptReply TextReply(std::string body) {
    return ScriptReply{200, std::move(body)};
}

inline ScriptReply JsonReply(const nlohmann::ordered_json& value) {
    return ScriptReply{200, value.dump(), "application/json; charset=utf-8"};
}

// Query and form fields together, in arrival order.
using Fields = std::vector<std::pair<std::string, std::string>>;

class Scripts {
public:
    // Error reports. The game sends only the first failure of a run, so a few an hour per account
    // is plenty; reports without a known account (before sign-in, or an id the server does not
    // know) share one allowance. The table keeps the newest kMaxErrorReports, each text cut to
    // Validation::kMaxErrorLogBytes: at most about 16 MiB. The allowances live in memory and
    // start afresh when the server restarts.
    static constexpr std::size_t kReportsPerAccountPerHour = 5;
    static constexpr std::size_t kReportsWithoutAccountPerHour = 20;
    static constexpr std::size_t kMaxErrorReports = 1000;

    // `maxErrorReports` is kMaxErrorReports but where a test wants a small table.

    Scripts(Store& store, ServerClock& clock, const ServerConfig& config, std::size_t maxRecordBytes,
            std::size_t maxErrorReports = kMaxErrorReports);

    // script = "time_check.php" etc.; an unknown name answers 404.
    ScriptReply Handle(std::string_view script, const Fields& fields);
    static const std::vector<std::string>& Names();

    void SetMaintenance(std::optional<std::string> message);
    void SetDrawSeed(std::uint64_t seed);
    void SetConfigRecord(const nlohmann::ordered_json& record);
    void SetConfigValue(const std::string& key, const nlohmann::ordered_json& value);
    nlohmann::ordered_json ConfigRecord() const;

    // The mail store the mail scripts use and the mail every new account receives; without it
    // the mail scripts refuse.
    void AttachMail(MailBox& mail, std::vector<WelcomeMail> welcome);
    // The purchase book "purchase_check.php" records into and the receipts' key; without it the
    // check refuses every receipt.
    void AttachPurchases(PurchaseBook& purchases, std::string receiptKey);
    // The world boss's ranking the two world-boss scripts use; without it they refuse.
    void AttachWorldBoss(WorldBossScores& scores);

private:
    class Request;  // the fields of one request, defined where the scripts read them
    using Handler = ScriptReply (Scripts::*)(const Request&);
    static const std::vector<std::pair<std::string, Handler>>& Table();

    ScriptReply TimeCheck(const Request& request);
    ScriptReply GetConfig(const Request& request);
    ScriptReply SaveData(const Request& request);
    ScriptReply SaveNewAccount(const Request& request);
    ScriptReply LoadData(const Request& request);
    ScriptReply CheckUser(const Request& request);
    ScriptReply CheckNickname(const Request& request);
    ScriptReply UpdateInsideId(const Request& request);
    ScriptReply WriteErrorLog(const Request& request);
    ScriptReply CouponProc(const Request& request);
    ScriptReply ShopLogScript(const Request& request);
    ScriptReply StageRankUp(const Request& request);
    ScriptReply GetRank(const Request& request);
    ScriptReply GetStageRank(const Request& request);
    ScriptReply GetGuildRanking(const Request& request);
    ScriptReply DragonRankUp(const Request& request);
    ScriptReply GetDragonMyRank(const Request& request);
    ScriptReply GetDragonRank(const Request& request);
    ScriptReply DrawProc(const Request& request);
    ScriptReply AuraDrawProc(const Request& request);
    ScriptReply PetDrawProc(const Request& request);
    static ScriptReply DrawWith(DrawScript& script, const Request& request);
    ScriptReply GuildList(const Request& request);
    ScriptReply GuildProc(const Request& request);
    // The checked create/edit inputs, or the refusal text.
    std::optional<std::string> ReadGuildInput(const Request& request, bool withName, GuildInput& out) const;
    ScriptReply PostList(const Request& request);
    ScriptReply PostProc(const Request& request);
    ScriptReply PurchaseCheck(const Request& request);
    ScriptReply GetInapp(const Request& request);
    ScriptReply UseInapp(const Request& request);
    void SendWelcomeMail(const std::string& userId);

    // Counts a report against its allowance; false when the allowance is spent.
    bool TakeReportAllowance(const std::string& userId);
    // Empty when the record is fine, else the refusal text.
    std::optional<std::string> CheckRecord(const std::string& data) const;

    Store& store_;
    ServerClock& clock_;
    std::vector<std::string> bannedWords_;
    std::size_t maxRecordBytes_;
    std::size_t maxErrorReports_;
    mutable std::mutex mutex_;
    nlohmann::ordered_json configRecord_;
    std::optional<std::string> maintenance_;
    DrawScript draws_;
    DrawScript auraDraws_;
    DrawScript petDraws_;
    std::map<std::string, std::deque<ServerClock::Time>> reportTimes_;  // "" = no known account
    MailBox* mail_ = nullptr;
    std::vector<WelcomeMail> welcomeMails_;
    PurchaseBook* purchases_ = nullptr;
    std::string receiptKey_;
    RankBoards boards_{store_};
    WorldBossScores* worldBoss_ = nullptr;
};

}  // namespace gameserver
