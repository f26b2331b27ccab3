// Sections: state | listening | what reached the server | set-up and switches
#include "server/Server.h"

#include "server/AuthPages.h"
#include "server/Base64.h"
#include "server/FormCodec.h"
#include "server/Scripts.h"
#include "server/ServerClock.h"
#include "server/Store.h"

#include <httplib.h>

#include <sys/socket.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace gameserver {

// --- State ------------------------------------------------------------------------------------

namespace {

// Room for the other fields of a save beside its record.
constexpr std::size_t kBodySlack = 256 * 1024;

}  // namespace

struct Server::Impl {
    explicit Impl(Options opts)
        : options(std::move(opts)), store(options.dbPath), clock(options.utcOffset),
          scripts(store, clock, options.config, options.maxRecordBytes, options.maxErrorReports) {}

    void Handle(const std::string& script, const httplib::Request& req, httplib::Response& res,
                const httplib::ContentReader* body);
    std::optional<Fields> ReadFields(const httplib::Request& req, httplib::Response& res,
                                     const httplib::ContentReader* body);

    Options options;
    Store store;
    ServerClock clock;
    Scripts scripts;

    std::unique_ptr<httplib::Server> http;
    std::thread listener;
    int port = 0;

    mutable std::mutex mutex;              // faults, counts, stopping
    std::condition_variable wake;          // ends fault delays at Stop
    std::map<std::string, Fault> faults;
    std::map<std::string, int> counts;
    bool stopping = false;
};

// Query fields first, then the form body's; empty when the body is refused (res says why).
std::optional<Fields> Server::Impl::ReadFields(const httplib::Request& req, httplib::Response& res,
                                              const httplib::ContentReader* body) {
    Fields fields(req.params.begin(), req.params.end());
    if (!body) return fields;
    // An unread or half-read body must not be taken for the next request on the connection.
    if (req.is_multipart_form_data()) {
        res.status = 415;
        res.set_header("Connection", "close");
        return std::nullopt;
    }
    std::string text;
    std::size_t limit = options.maxRecordBytes + kBodySlack;
    bool whole = (*body)([&](const char* data, std::size_t length) {
        text.append(data, length);
        return text.size() <= limit;
    });
    if (!whole || text.size() > limit) {
        res.status = 413;
        res.set_header("Connection", "close");
        return std::nullopt;
    }
    if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) == 0) {
        auto form = FormCodec::Parse(text);
        fields.insert(fields.end(), form.begin(), form.end());
    }
    return fields;
}

void Server::Impl::Handle(const std::string& script, const httplib::Request& req, httplib::Response& res,
                          const httplib::ContentReader* body) {
    std::optional<Fields> fields = ReadFields(req, res, body);
    std::optional<Fault> fault;
    {
        std::unique_lock lock(mutex);
        ++counts[script];
        if (auto it = faults.find(script); it != faults.end() && it->second.times != 0) {
            fault = it->second;
            if (it->second.times > 0) --it->second.times;
        }
        if (fault && fault->delay.count() > 0) wake.wait_for(lock, fault->delay, [this] { return stopping; });
    }
    if (fault && fault->status != 0) {
        res.status = fault->status;
        res.set_content(fault->body, "text/plain; charset=utf-8");
        return;
    }
    if (!fields) return;
    try {
        ScriptReply reply = scripts.Handle(script, *fields);
        res.status = reply.status;
        res.set_content(reply.body, reply.contentType.c_str());
    } catch (const std::exception&) {
        // A storage failure: the request is refused whole and the client treats it as a failure.
        res.status = 500;
        res.set_content("", "text/plain; charset=utf-8");
    }
}

// --- Listening --------------------------------------------------------------------------------

Server::Server(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}

Server::~Server() {
    Stop();
}

int Server::Start() {
    if (impl_->http) return impl_->port;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = false;
    }
    auto http = std::make_unique<httplib::Server>();
    // Above the record's own bound, so an oversized record gets the script's refusal text.
    http->set_payload_max_length(impl_->options.maxRecordBytes + kBodySlack);
    if (!impl_->options.keepAlive) http->set_keep_alive_max_count(1);
    // Headers and body go out in two writes; without this the second waits for a delayed ACK.
    http->set_tcp_nodelay(true);
    // Not the library's default SO_REUSEPORT: a second server on a port in use must fail to start.
    http->set_socket_options([](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    for (const auto& name : ScriptNames()) {
        std::string pattern = "/";
        for (char c : name) {
            if (c == '.') pattern += '\\';
            pattern += c;
        }
        Impl* impl = impl_.get();
        http->Get(pattern, [impl, name](const httplib::Request& req, httplib::Response& res) {
            impl->Handle(name, req, res, nullptr);
        });
        http->Post(pattern, [impl, name](const httplib::Request& req, httplib::Response& res,
                                         const httplib::ContentReader& body) { impl->Handle(name, req, res, &body); });
    }

    AuthPages::Register(*http, [this] { return baseUrl(); });

    int port = impl_->options.port;
    if (port == 0) {
        port = http->bind_to_any_port("127.0.0.1");
        if (port < 0) throw std::runtime_error("game server: cannot bind 127.0.0.1");
    } else if (!http->bind_to_port("127.0.0.1", port)) {
        throw std::runtime_error("game server: cannot bind 127.0.0.1:" + std::to_string(port));
    }
    // The socket already listens: requests sent from now on wait for the accept loop.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    impl_->listener = std::thread([server = http.get(), ended] {
        server->listen_after_bind();
        *ended = true;
    });
    // The library's stop() does nothing before its accept loop has begun, so a Stop right after
    // Start would leave the loop running for ever.
    while (!http->is_running() && !*ended) std::this_thread::sleep_for(std::chrono::microseconds(100));
    if (*ended) {
        impl_->listener.join();
        throw std::runtime_error("game server: the listener ended at once");
    }
    impl_->http = std::move(http);
    impl_->port = port;
    return port;
}

void Server::Stop() {
    if (!impl_->http) return;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    impl_->http->stop();
    if (impl_->listener.joinable()) impl_->listener.join();
    impl_->http.reset();
    impl_->port = 0;
}

bool Server::IsRunning() const {
    return impl_->http != nullptr;
}

int Server::port() const {
    return impl_->port;
}

std::string Server::baseUrl() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + "/";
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
    if (!account || account->record.empty()) return std::nullopt;
    return account->record;
}

std::optional<std::string> Server::StoredRecordJson(const std::string& userId) const {
    auto record = StoredRecord(userId);
    if (!record) return std::nullopt;
    return Base64::Decode(*record);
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

int Server::RequestCount(const std::string& script) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->counts.find(script);
    return it == impl_->counts.end() ? 0 : it->second;
}

// --- Set-up and switches ----------------------------------------------------------------------

void Server::PutAccount(const std::string& userId, const std::string& nickname, const std::string& insideId,
                        const std::string& recordBase64) {
    Account account{userId, nickname, insideId, false, recordBase64, ""};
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
    impl_->faults[script] = fault;
}

void Server::ClearFaults() {
    std::lock_guard lock(impl_->mutex);
    impl_->faults.clear();
}

}  // namespace gameserver
