// Sections: state | listening | what reached the server | set-up and switches
#include "server/Server.h"

#include "server/AuthPages.h"
#include "server/Base64.h"
#include "server/ChatService.h"
#include "server/FormCodec.h"
#include "server/HttpFront.h"
#include "server/Scripts.h"
#include "server/ServerClock.h"
#include "server/Store.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <iterator>
#include <map>
#include <mutex>
#include <random>
#include <stdexcept>
#include <stdexcept>

namespace gameserver {

// --- State ------------------------------------------------------------------------------------

namespace {

// Room for the other fields of a save beside its record.
constexpr std::size_t kBodySlack = 256 * 1024;

}  // namespace

// Everything behind the public class. Member order matters: `options` comes first because the
// initialisers below it read it, and the stores and `clock` come before `scripts`, which keeps
// references and pointers to them. Members are destroyed in reverse order, so `scripts` and `chat`
// go before what they use.
struct Server::Impl {
    // The initialisers read `options` and not `opts`, whose contents have already been moved out
    // by then.
    explicit Impl(Options opts)
        : options(std::move(opts)), store(options.dbPath), mail(options.dbPath), purchases(options.dbPath),
          worldBoss(options.dbPath, options.config.worldBossPeriodDays),
          clock(options.utcOffset),
          scripts(store, clock, options.config, options.maxRecordBytes, options.maxErrorReports),
          chat(store, options.dbPath, options.config) {
        // A zero offset leaves the clock as it was constructed, and an absent seed leaves the
        // draws as `Scripts` set them up.
        if (options.clockOffset.count() != 0) clock.SetOffset(options.clockOffset);
        if (options.drawSeed) scripts.SetDrawSeed(*options.drawSeed);
        // Without these three calls the mail, purchase and world-boss scripts refuse their
        // requests. They run before `Start`, so no request can find a book missing.
        scripts.AttachMail(mail, options.config.welcomeMails);
        scripts.AttachPurchases(purchases, options.config.receiptKey);
        scripts.AttachWorldBoss(worldBoss);
    }

    HttpReply Route(const HttpRequest& req);
    HttpReply Handle(const std::string& script, const HttpRequest& req);
    std::optional<Fields> ReadFields(const HttpRequest& req, HttpReply& reply);

    Options options;
    Store store;
    MailBox mail;
    PurchaseBook purchases;
    WorldBossScores worldBoss;
    ServerClock clock;
    Scripts scripts;
    ChatService chat;

    // Null means not running; `Start`, `Stop` and `IsRunning` go by this pointer.
    std::unique_ptr<HttpFront> front;
    // Atomic because requests read it in `Route` while `Start` or `Stop` may write it.
    std::atomic<int> port{0};

    mutable std::mutex mutex;              // faults, counts, stopping
    std::condition_variable wake;          // ends fault delays at Stop
    std::map<std::string, Fault> faults;
    // Keyed by script name without the leading slash. The counts carry on across a `Stop` and a
    // new `Start`.
    std::map<std::string, int> counts;
    bool stopping = false;
};

// Query fields first, then the form body's; empty when the body is refused (reply says why).
std::optional<Fields> Server::Impl::ReadFields(const HttpRequest& req, HttpReply& reply) {
    Fields fields(req.params.begin(), req.params.end());
    // The body of a request other than a POST is not looked at.
    if (req.method != "POST") return fields;
    const std::string& type = req.Header("content-type");
    // `rfind` with position 0 is a prefix test, so a type followed by parameters such as ";
    // boundary=..." matches too.
    if (type.rfind("multipart/form-data", 0) == 0) {
        reply.status = 415;
        return std::nullopt;
    }
    if (type.rfind("application/x-www-form-urlencoded", 0) == 0) {
        auto form = FormCodec::Parse(req.body);
        fields.insert(fields.end(), std::make_move_iterator(form.begin()), std::make_move_iterator(form.end()));
    }
    // With another content type the body adds nothing, and the script sees just the query fields.
    return fields;
}

// Counts the request, applies a fault set for the script, then runs it. A refused body is held
// back until after the fault, so a fault's status wins over the 415, and both kinds of request are
// counted.
HttpReply Server::Impl::Handle(const std::string& script, const HttpRequest& req) {
    HttpReply reply;
    std::optional<Fields> fields = ReadFields(req, reply);
    std::optional<Fault> fault;
    {
        std::unique_lock lock(mutex);
        ++counts[script];
        // `times` is how many more requests the fault hits: with 2, two requests take it down to 0
        // and the third passes normally. A negative value is not counted down, so the fault stays
        // until it is replaced or cleared.
        if (auto it = faults.find(script); it != faults.end() && it->second.times != 0) {
            // Copied, because the wait below releases the mutex and the entry may be replaced or
            // erased meanwhile.
            fault = it->second;
            if (it->second.times > 0) --it->second.times;
        }
        // Waiting on the condition variable frees the mutex, so other requests go on during the
        // delay. `Stop` ends the wait early, and the request then continues as if the delay had
        // run out.
        if (fault && fault->delay.count() > 0) wake.wait_for(lock, fault->delay, [this] { return stopping; });
    }
    // A fault with a status answers in place of the script, which does not run. With status 0 the
    // script does run and its writes stand; the fault then amounts to the delay, the dropped
    // reply, or both.
    if (fault && fault->status != 0) return HttpReply{fault->status, fault->body};
    if (!fields) return reply;
    try {
        ScriptReply answer = ChatService::Serves(script) ? chat.Handle(script, *fields) : scripts.Handle(script, *fields);
        return HttpReply{answer.status, answer.body, answer.contentType, fault && fault->dropReply};
    } catch (const std::exception&) {
        // A storage failure: the request is refused whole and the client treats it as a failure.
        return HttpReply{500, ""};
    }
}

// Tries the game scripts, then the chat scripts, then the auth pages, and answers 404 when none
// fits. `Handle` gets the name from the matching list, so unknown paths never add entries to the
// counts.
HttpReply Server::Impl::Route(const HttpRequest& req) {
    if (req.path.size() > 1) {
        const auto& names = ScriptNames();
        // `substr(1)` drops the leading slash: "/time_check.php" is looked up as "time_check.php".
        // The match is exact.
        if (auto it = std::find(names.begin(), names.end(), std::string_view(req.path).substr(1)); it != names.end())
            return Handle(*it, req);
        const auto& chats = ChatService::Names();
        if (auto it = std::find(chats.begin(), chats.end(), std::string_view(req.path).substr(1)); it != chats.end())
            return Handle(*it, req);
    }
    if (auto page = AuthPages::Handle(req, "http://127.0.0.1:" + std::to_string(port) + "/")) return *page;
    return HttpReply{404, ""};
}

// --- Listening --------------------------------------------------------------------------------

Server::Server(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}

// The front calls back into `impl_` through a plain pointer, so it has to be stopped before
// `impl_` is destroyed.
Server::~Server() {
    Stop();
}

// Calling it while running changes nothing and returns the current port.
int Server::Start() {
    if (impl_->front) return impl_->port;
    {
        std::lock_guard lock(impl_->mutex);
        // Clears what an earlier `Stop` left behind; otherwise fault delays would end at once
        // after a restart.
        impl_->stopping = false;
    }
    HttpFront::Settings settings;
    settings.workers = impl_->options.workers;
    settings.requestTimeout = impl_->options.requestTimeout;
    // Above the record's own bound, so an oversized record gets the script's refusal text.
    settings.maxBodyBytes = impl_->options.maxRecordBytes + kBodySlack;
    settings.keepAlive = impl_->options.keepAlive;
    settings.localSocket = impl_->options.localSocket;
    Impl* impl = impl_.get();
    auto front = std::make_unique<HttpFront>(settings, [impl](const HttpRequest& req) { return impl->Route(req); });
    // The port is known before the first request can arrive: Route reads it for the auth pages.
    impl_->port = front->Start(impl_->options.port);
    // Stored after a successful start. If `HttpFront::Start` throws, the server still counts as
    // not running and `Start` can be called again.
    impl_->front = std::move(front);
    return impl_->port;
}

// The order matters: delayed requests are released first, so the front is not stopped while they
// sit out a long fault delay. Calling it when not running does nothing.
void Server::Stop() {
    if (!impl_->front) return;
    {
        std::lock_guard lock(impl_->mutex);
        // Set under the mutex, so a request between testing `stopping` and going to sleep cannot
        // miss the wake-up.
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    impl_->front->Stop();
    impl_->front.reset();
    impl_->port = 0;
}

bool Server::IsRunning() const {
    return impl_->front != nullptr;
}

int Server::port() const {
    return impl_->port;
}

std::string Server::baseUrl() const {
    // While the server is stopped the port in this address is 0.
    return "http://127.0.0.1:" + std::to_string(impl_->port) + "/";
}

std::string Server::localSocket() const {
    return impl_->front ? impl_->front->localSocket() : std::string();
}

const std::vector<std::string>& Server::ScriptNames() {
    return Scripts::Names();
}

// --- What reached the server ------------------------------------------------------------------

std::vector<std::string> Server::UploadTags() const {
    std::vector<std::string> tags;
    for (const auto& upload : impl_->store.Uploads()) tags.push_back(upload.logType);
    return tags;
}

std::vector<std::string> Server::UploadTags(const std::string& userId) const {
    std::vector<std::string> tags;
    for (const auto& upload : impl_->store.Uploads(&userId)) tags.push_back(upload.logType);
    return tags;
}

std::vector<Upload> Server::Uploads() const {
    return impl_->store.Uploads();
}

std::optional<Account> Server::FindAccount(const std::string& userId) const {
    return impl_->store.FindAccount(userId);
}

std::optional<std::string> Server::StoredRecord(const std::string& userId) const {
    auto account = impl_->store.FindAccount(userId);
    // An unknown account and one without a record give the same answer.
    if (!account || account->record.empty()) return std::nullopt;
    return account->record;
}

std::optional<std::string> Server::StoredRecordJson(const std::string& userId) const {
    auto record = StoredRecord(userId);
    if (!record) return std::nullopt;
    return Base64::Decode(*record);
}

std::vector<ChatMessage> Server::ChatMessages(const std::string& channel) const {
    return impl_->chat.Messages(channel);
}

std::string Server::ChatMemberId(const std::string& userId) const {
    return impl_->chat.MemberIdOf(userId);
}

std::vector<ErrorReport> Server::ErrorReports() const {
    return impl_->store.ErrorReports();
}

std::size_t Server::ErrorReportCount() const {
    return impl_->store.ErrorReportCount();
}

std::vector<CouponUse> Server::CouponUses() const {
    return impl_->store.CouponUses();
}

std::vector<ShopLog> Server::ShopLogs() const {
    return impl_->store.ShopLogs();
}

// Includes requests that met a fault or had their body refused; a script not yet requested gives
// 0.
int Server::RequestCount(const std::string& script) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->counts.find(script);
    return it == impl_->counts.end() ? 0 : it->second;
}

// --- Set-up and switches ----------------------------------------------------------------------

void Server::PutAccount(const std::string& userId, const std::string& nickname, const std::string& insideId,
                        const std::string& recordBase64) {
    Account account{userId, nickname, insideId, false, recordBase64, ""};
    // The save time comes from the server's clock, so it follows `SetTime` and the offsets.
    // Without a record it stays empty.
    if (!recordBase64.empty()) account.lastSave = ServerClock::Format(impl_->clock.Now());
    impl_->store.PutAccount(account);
}

void Server::SetBanned(const std::string& userId, bool banned) {
    impl_->store.SetBanned(userId, banned);
}

void Server::AddCoupon(const std::string& code, const nlohmann::json& reward) {
    impl_->store.PutCoupon(code, reward.dump());
}

void Server::SetMaintenance(std::optional<std::string> message) {
    impl_->scripts.SetMaintenance(std::move(message));
}

void Server::SetConfigRecord(const nlohmann::ordered_json& record) {
    impl_->scripts.SetConfigRecord(record);
}

void Server::SetConfigValue(const std::string& key, const nlohmann::ordered_json& value) {
    impl_->scripts.SetConfigValue(key, value);
}

nlohmann::ordered_json Server::ConfigRecord() const {
    return impl_->scripts.ConfigRecord();
}

void Server::SetTime(const std::string& serverTime) {
    auto time = ServerClock::Parse(serverTime);
    // Thrown before the clock is touched, so a bad text leaves the time as it was.
    if (!time) throw std::invalid_argument("not a server time (yyyy-MM-dd HH:mm:ss): " + serverTime);
    impl_->clock.SetFixed(*time);
}

void Server::SetTimeOffset(std::chrono::seconds offset) {
    impl_->clock.SetOffset(offset);
}

void Server::AdvanceTime(std::chrono::seconds by) {
    impl_->clock.Advance(by);
}

void Server::UseRealTime() {
    impl_->clock.UseReal();
}

std::string Server::Now() const {
    return ServerClock::Format(impl_->clock.Now());
}

void Server::SetFault(const std::string& script, Fault fault) {
    std::lock_guard lock(impl_->mutex);
    // Replaces an earlier fault for the script together with its remaining `times`. A request
    // already delayed keeps its own copy.
    impl_->faults[script] = fault;
}

void Server::ClearFaults() {
    std::lock_guard lock(impl_->mutex);
    impl_->faults.clear();
}

// --- Mail -------------------------------------------------------------------------------------

std::int64_t Server::PutMail(const std::string& userId, const std::string& title, int code, std::int64_t count,
                             std::chrono::seconds validFor) {
    // The expiry is a fixed moment on the server's clock: mail put at 12:00:00 with 3600 seconds
    // expires at 13:00:00, and `AdvanceTime` brings that closer.
    return impl_->mail.Put(userId, title, code, count, impl_->clock.Now() + validFor);
}

std::vector<Mail> Server::Mails(const std::string& userId) const {
    return impl_->mail.All(userId);
}

std::vector<Mail> Server::OpenMails(const std::string& userId) const {
    return impl_->mail.Open(userId, impl_->clock.Now());
}

std::vector<PurchaseReceipt> Server::Receipts(const std::string& userId) const {
    return impl_->purchases.Receipts(userId);
}

std::vector<PurchaseMail> Server::PurchaseMails(const std::string& userId) const {
    return impl_->purchases.Mails(userId);
}

std::optional<WorldBossScore> Server::WorldBossBest(const std::string& userId) const {
    // Looks at the period the server's clock is in now, so moving the clock can change the answer.
    return impl_->worldBoss.Best(userId, WorldBossPeriod());
}

std::vector<WorldBossScore> Server::WorldBossBoard(std::size_t limit) const {
    return impl_->worldBoss.Board(WorldBossPeriod(), limit);
}

std::string Server::WorldBossPeriod() const {
    return impl_->worldBoss.Period(impl_->clock.Now());
}

void Server::StartWorldBossPeriod() {
    impl_->worldBoss.StartPeriod(impl_->clock.Now());
}

// Records a purchase as if a receipt had been verified, and returns the id of the mail that
// results. An unknown product throws before anything is recorded.
std::string Server::PutPurchaseMail(const std::string& userId, const std::string& productId) {
    auto price = PurchaseBook::PriceOf(productId);
    if (!price) throw std::invalid_argument("no product " + productId);
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device random;
    VerifiedReceipt receipt;
    // Thirty-two random hex digits, 128 bits, so a repeat of an earlier transaction id is not a
    // practical concern.
    for (int i = 0; i < 32; ++i) receipt.transactionId += kHex[random() % 16];
    receipt.productId = productId;
    receipt.price = *price;
    receipt.time = ServerClock::Format(impl_->clock.Now());
    impl_->purchases.Record(userId, receipt, std::to_string(*price), impl_->clock.Now());
    // The user may have mails from earlier purchases, so the new one is found by its transaction
    // id.
    for (const PurchaseMail& mail : impl_->purchases.Mails(userId))
        if (mail.transactionId == receipt.transactionId) return mail.uniqueId;
    throw std::runtime_error("purchase mail not made");
}

}  // namespace gameserver
