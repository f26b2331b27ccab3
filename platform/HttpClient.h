#pragma once
// HTTP requests for the game, over libcurl's multi interface and without threads: the world's
// network stage drives the transfers each frame and hands out at most one finished request per
// frame, in the order the requests finished, on the world's thread.
//
//   platform::HttpFields form{{"user_id", id}};
//   auto reply = co_await platform::HttpClient::Current().Post(url, form);
//   if (!reply.ok()) co_return;
//
// (GCC 12 cannot compile a braced list inside a co_await expression, "array used as
// initializer": build the fields before the co_await.)
//
//   http.Get(url, {{"user_id", id}}, [](const platform::HttpReply& r) { ... });
//
// Every request has a time-out (10 s unless given). Plain HTTP goes to loopback addresses only
// (127.0.0.0/8, localhost, [::1]); anything else must be HTTPS, with the certificate checked.
// Redirects are not followed, so a reply cannot lead a request somewhere it may not go.
// Connections are reused while idle at most kMaxIdleReuseSeconds; a request is sent at most once:
// when the connection it went out on closes without a reply, it fails as Connection.

#include "platform/HttpReply.h"

#include "engine/Delegate.h"
#include "engine/Routine.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {
class World;
}

namespace platform {

class HttpClient {
public:
    static constexpr double kDefaultTimeout = 10.0;                    // seconds, real time
    static constexpr std::size_t kDefaultMaxReplyBytes = 32u << 20;
    static constexpr long kMaxIdleReuseSeconds = 2;                    // libcurl counts whole seconds
    using Callback = std::function<void(const HttpReply&)>;

    // The client of a world, made (and hooked into its network stage) on first use.
    static HttpClient& Of(engine::World& world);
    static HttpClient& Current();

    explicit HttpClient(engine::World& world);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // An awaitable request: a routine that awaits it resumes with the reply or the failure.
    class Request;

    // A form POST (application/x-www-form-urlencoded) of `form`, fields in the given order.
    [[nodiscard]] Request Post(std::string url, HttpFields form, double timeout = kDefaultTimeout);
    // A GET of `url` with `query` appended, every key and value percent-encoded here.
    [[nodiscard]] Request Get(std::string url, HttpFields query = {}, double timeout = kDefaultTimeout);

    // The same with a handler called on the world's thread when the request ends (it may be empty).
    void Post(std::string url, HttpFields form, Callback done, double timeout = kDefaultTimeout);
    void Get(std::string url, HttpFields query, Callback done, double timeout = kDefaultTimeout);

    // Requests to addresses that start with `prefix` reach the server through the Unix socket at
    // `socketPath` instead of TCP: the game's own in-process server. An empty path ends it.
    void RouteLocal(std::string prefix, std::string socketPath);

    std::size_t pending() const;            // sent or waiting to be handed out
    std::size_t maxReplyBytes = kDefaultMaxReplyBytes;

    // Drives the transfers and hands out one finished request; the network stage calls it.
    void Poll();
    // Blocks until a transfer has news or `seconds` (real time) pass, and drives the transfers, so
    // a frame loop with nothing else to do goes on as soon as a reply is in. True when a finished
    // request waits to be handed out.
    bool Wait(double seconds);
    // Blocks until no transfer is running (each ends by its own time-out at the latest) or
    // `seconds` pass; true while some still run. A fast headless run settles each frame's
    // requests so that every reply reaches the game on the next frame, however busy the machine.
    bool Settle(double seconds);

    // Encoding helpers, public for the callers that build addresses and for tests.
    static std::string Encode(std::string_view text);           // RFC 3986 unreserved kept
    static std::string FormBody(const HttpFields& fields);      // k=v&k=v, both sides encoded
    static std::string WithQuery(std::string url, const HttpFields& query);
    // Why the address may not be used, or nothing when it may.
    static std::optional<std::string> AddressProblem(std::string_view url);

private:
    struct Outcome {
        bool delivered = false;
        HttpReply reply;
    };
    struct Transfer;

    std::shared_ptr<Outcome> Start(std::string url, std::optional<std::string> body, double timeout,
                                   Callback done);
    void Drive();
    void Finish(Transfer& transfer, int curlCode);
    struct Finished;
    void Queue(Finished finished);
    void Deliver();

    engine::World& world_;
    engine::HandlerId hook_ = 0;
    std::string localPrefix_, localSocket_;
    void* multi_ = nullptr;                                        // CURLM*
    std::unordered_map<void*, std::unique_ptr<Transfer>> running_;  // by CURL* handle
    struct Finished {
        std::uint64_t serial = 0;   // the order the request was made in
        std::uint64_t frame = 0;    // the frame it was made in
        std::shared_ptr<Outcome> outcome;
        HttpReply reply;
        Callback done;
    };
    std::deque<Finished> finished_;                                 // by serial
    std::uint64_t started_ = 0;
};

class HttpClient::Request {
public:
    bool await_ready() const noexcept { return outcome_->delivered; }
    void await_suspend(engine::Routine::Handle h) const;
    HttpReply await_resume() const { return outcome_->reply; }

    bool done() const { return outcome_->delivered; }
    const HttpReply& reply() const { return outcome_->reply; }   // valid once done()

private:
    friend class HttpClient;
    explicit Request(std::shared_ptr<Outcome> o) : outcome_(std::move(o)) {}
    std::shared_ptr<Outcome> outcome_;
};

}  // namespace platform
