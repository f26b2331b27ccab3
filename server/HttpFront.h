#pragma once
// The stand-in's own HTTP/1.1 front: one thread that accepts connections and does all their
// reading and writing without blocking, and a fixed pool of workers that only run handlers on
// requests already read whole. A slow or stalled client therefore holds a connection, never a
// worker, and every request has a deadline from the moment its connection is ready for it.
//
// What it speaks, and nothing more:
//   - GET and POST (other methods get 405); origin-form targets; HTTP/1.1 and HTTP/1.0.
//   - A body only by Content-Length; none when there is no Content-Length (a POST without data is
//     complete at its head). Transfer-Encoding gets 411: the game's clients always send a length.
//   - "Expect: 100-continue" is answered, so a client that waits for it does not stall.
//   - Range and every other header beyond Host, Content-Length, Content-Type, Connection and
//     Expect are ignored: every reply is whole.
//   - Framing faults (a bad request line or header, a bad or conflicting Content-Length, no Host
//     on HTTP/1.1) answer 400 at once and close; an over-long head 431, target 414, body 413.
//   - A request not whole by its deadline gets 408 and the connection closes; an idle kept-alive
//     connection closes at the same deadline; a reply not taken by the client within the write
//     deadline is dropped.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gameserver {

struct HttpRequest {
    std::string method;    // "GET" or "POST"
    std::string path;      // the target up to "?", as sent (not decoded)
    std::string query;     // after "?", as sent
    std::vector<std::pair<std::string, std::string>> params;   // the query's fields, decoded
    std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
    std::string body;

    // The first value of a header (name in lower case), or "".
    const std::string& Header(std::string_view name) const;
};

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    bool drop = false;     // close the connection without answering
};

class HttpFront {
public:
    struct Settings {
        std::size_t workers = 8;                              // handlers that may run at once
        std::chrono::milliseconds requestTimeout{5000};      // a whole request, or an idle wait for one
        std::chrono::milliseconds writeTimeout{10000};       // a whole reply
        std::size_t maxBodyBytes = 1024 * 1024;
        std::size_t maxConnections = 512;                    // more are closed as they arrive
        bool keepAlive = false;                              // false: one request per connection
        // Also a Unix socket at this path, for a client in the same process or account: it skips
        // the loopback TCP stack. Owner only; a peer of another user is closed. Empty: none.
        std::string localSocket;
    };
    static constexpr std::size_t kMaxHeadBytes = 16 * 1024;   // request line and headers
    static constexpr std::size_t kMaxTargetBytes = 8 * 1024;
    static constexpr std::size_t kMaxHeaders = 100;

    // Runs on a worker; may throw (the client then gets 500).
    using Handler = std::function<HttpReply(const HttpRequest&)>;

    HttpFront(Settings settings, Handler handler);
    ~HttpFront();  // stops
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    // Binds and listens on 127.0.0.1 (port 0 = any free one) and starts serving; returns the
    // port. Throws std::runtime_error when the port cannot be bound.
    int Start(int port);
    // The Unix socket served, or "" (none asked for, the path too long for one, a file of another
    // kind in the way, or another server live on it): clients then use the TCP port.
    const std::string& localSocket() const;
    // Closes every connection; waits for handlers in progress.
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace gameserver
