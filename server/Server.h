#pragma once
// The loopback stand-in for the game server. It listens on 127.0.0.1 in its own threads, so a game
// or a test on the main thread can poll its HTTP client against it, and keeps its state in SQLite.
//
//   gameserver::Server server({.dbPath = "game.sqlite"});
//   int port = server.Start();                  // port 0 = any free port
//   http.Post(server.baseUrl() + "time_check.php", ...);
//   EXPECT_EQ(server.UploadTags(), ...);        // what reached the server
//
// Besides the scripts, the class offers a test face: what was stored, and switches that make the
// server answer maintenance, a chosen time, an error status or a late reply. All of it may be
// called from any thread while the server runs; Start and Stop from one thread.
//
// On the wire (server/HttpFront.h has the whole of it): every script answers GET and POST alike;
// a POST carries an urlencoded form ("application/x-www-form-urlencoded") or nothing; a field
// given twice (in the query and the body, say) is refused. Every reply is whole (no ranges).

#include "server/MailBox.h"
#include "server/PurchaseBook.h"
#include "server/ServerConfig.h"
#include "server/StoreTypes.h"
#include "server/WorldBossScores.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

namespace gameserver {

struct Options {
    int port = 0;                              // 0 = a free port chosen at Start
    std::string dbPath = ":memory:";           // a file keeps the data across restarts
    ServerConfig config = ServerConfig::Default();
    std::chrono::minutes utcOffset{9 * 60};    // the server's wall clock (Korean time by default)
    std::chrono::seconds clockOffset{0};       // how far the clock runs ahead of the machine's
    std::size_t maxRecordBytes = 4 * 1024 * 1024;  // Base64 text of one stored record
    std::size_t maxErrorReports = 1000;            // newest error reports kept (Scripts::kMaxErrorReports)
    std::optional<std::uint64_t> drawSeed;         // the draw script's generator; none = a random seed
    // Several requests per connection: a client that reuses its connection saves a connect and a
    // close per request. Off: one request per connection.
    bool keepAlive = true;
    // Handlers that may run at once. Slow clients hold no worker (the front reads and writes for
    // them), and the scripts run one at a time, so a few cover every wait of a faulted script.
    std::size_t workers = 8;
    // A request must arrive whole within this of its connection being ready for it; an idle
    // kept-alive connection is closed after it.
    std::chrono::milliseconds requestTimeout{5000};
    // Also serve on a Unix socket at this path (owner only), for the game's own in-process
    // server; empty: the TCP port alone.
    std::string localSocket;
};

// A scripted misbehaviour of one script, applied before the script runs.
struct Fault {
    std::chrono::milliseconds delay{0};        // wait this long (real time) before answering
    int status = 0;                            // 0 = run the script; else answer this status...
    std::string body;                          // ...with this body
    int times = -1;                            // requests it applies to; -1 = until cleared
    bool dropReply = false;                    // run the script (its writes commit), then close unanswered
};

class Server {
public:
    // Opens (or creates) the database; throws std::runtime_error when it cannot.
    explicit Server(Options options = {});
    ~Server();                                 // stops
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds 127.0.0.1 and starts listening; returns the bound port. Throws std::runtime_error when
    // the port cannot be bound. Calling it again while running returns the same port.
    int Start();
    void Stop();                               // waits for requests in progress; data stays
    bool IsRunning() const;
    int port() const;                          // 0 when not running
    std::string baseUrl() const;               // "http://127.0.0.1:PORT/"
    // The Unix socket it also serves on while running, or "" (see HttpFront::localSocket).
    std::string localSocket() const;

    // --- What reached the server ---
    std::vector<std::string> UploadTags() const;                     // log_type of every accepted save, in order
    std::vector<std::string> UploadTags(const std::string& userId) const;
    std::vector<Upload> Uploads() const;
    std::optional<Account> FindAccount(const std::string& userId) const;
    std::optional<std::string> StoredRecord(const std::string& userId) const;      // Base64, as uploaded
    std::optional<std::string> StoredRecordJson(const std::string& userId) const;  // decoded
    std::vector<ErrorReport> ErrorReports() const;
    std::size_t ErrorReportCount() const;
    std::vector<CouponUse> CouponUses() const;
    std::vector<ShopLog> ShopLogs() const;                            // "shop_log.php" reports, in order
    int RequestCount(const std::string& script) const;
    // The chat channels: "0", a guild's name, or the cloud chat's channel id; oldest first.
    std::vector<ChatMessage> ChatMessages(const std::string& channel) const;
    std::string ChatMemberId(const std::string& userId) const;   // the account's cloud chat member id  // every request that arrived, faulted ones too

    // --- State a test sets up ---
    // Creates or replaces an account as if it had signed up (and, with an insideId, saved once).
    // Nicknames are unique: one that another account holds throws std::runtime_error.
    void PutAccount(const std::string& userId, const std::string& nickname,
                    const std::string& insideId = "", const std::string& recordBase64 = "");
    void SetBanned(const std::string& userId, bool banned);
    void AddCoupon(const std::string& code, const nlohmann::json& reward = nlohmann::json::object());

    // --- Mail ---
    // Puts a mail for the account, open for `validFor` from the server's now; answers its idx.
    std::int64_t PutMail(const std::string& userId, const std::string& title, int code, std::int64_t count,
                         std::chrono::seconds validFor = std::chrono::days(30));
    std::vector<Mail> Mails(const std::string& userId) const;      // claimed and expired too, idx order
    std::vector<Mail> OpenMails(const std::string& userId) const;  // what "post_list.php" lists now

    // --- Real-money purchases ---
    std::vector<PurchaseReceipt> Receipts(const std::string& userId) const;      // accepted, in order
    std::vector<PurchaseMail> PurchaseMails(const std::string& userId) const;    // used ones too, in order
    // Records a made-up accepted receipt of the product for the account, as "purchase_check.php"
    // does; answers its purchase mail's unique_id. Throws std::invalid_argument for another product.
    std::string PutPurchaseMail(const std::string& userId, const std::string& productId);

    // --- World boss ranking (of the period the server's clock is in) ---
    std::optional<WorldBossScore> WorldBossBest(const std::string& userId) const;
    std::vector<WorldBossScore> WorldBossBoard(std::size_t limit = 100) const;
    std::string WorldBossPeriod() const;           // its start, "yyyy-MM-dd HH:mm:ss"
    void StartWorldBossPeriod();                   // a new period begins now

    // --- Switches ---
    // Maintenance: saves answer the marker with this message, and the configuration says "Y".
    void SetMaintenance(std::optional<std::string> message);
    void SetConfigRecord(const nlohmann::ordered_json& record);      // element 0 of "data"
    void SetConfigValue(const std::string& key, const nlohmann::ordered_json& value);
    nlohmann::ordered_json ConfigRecord() const;

    // The clock: real (monotone), real shifted by an offset, or a fixed time that moves only when
    // told. Times are the server's wall time, "yyyy-MM-dd HH:mm:ss". A fixed time earlier than the
    // last answer is how a test makes the server's clock run backwards.
    void SetTime(const std::string& serverTime);   // throws std::invalid_argument on a bad text
    void SetTimeOffset(std::chrono::seconds offset);
    void AdvanceTime(std::chrono::seconds by);
    void UseRealTime();
    std::string Now() const;

    // script = "time_check.php" etc.; a new fault replaces the script's previous one.
    void SetFault(const std::string& script, Fault fault);
    void ClearFaults();

    // The scripts this server answers.
    static const std::vector<std::string>& ScriptNames();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace gameserver
