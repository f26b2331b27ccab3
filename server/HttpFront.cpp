// Sections: request head | replies | connections | the event loop | workers | local connections |
// start and stop
#include "server/HttpFront.h"

#include "server/FormCodec.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <condition_variable>
#include <deque>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace gameserver {

using Clock = std::chrono::steady_clock;

// Names are compared exactly, and ParseHead stores them in lower case, so ask in lower case. The
// first of several equal names wins, and an absent header looks the same as an empty one. The
// reference lives as long as the request, or for good when nothing matched.
const std::string& HttpRequest::Header(std::string_view name) const {
    static const std::string none;
    for (const auto& [key, value] : headers)
        if (key == name) return value;
    return none;
}

// --- Request head -----------------------------------------------------------------------------

namespace {

// A head that parsed, or the status that refuses it.
struct Head {
    // 0 means the head was accepted; otherwise this is the status to answer with, and the other
    // members may be half filled.
    int refusal = 0;
    HttpRequest request;
    std::size_t bodyLength = 0;
    bool keepAlive = false;
    bool expectContinue = false;
};

bool IsTokenChar(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Changes ASCII letters only, whatever the locale, so header names compare the same everywhere.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Compares whole comma-separated pieces without regard to the list's case; `token` itself must be
// lower case. "Keep-Alive, Close" holds "close", while "closed" does not.
bool HasToken(std::string_view list, std::string_view token) {
    std::string lowered = Lower(list);
    std::size_t start = 0;
    // The bound includes the size itself, so the piece after a trailing comma is looked at too;
    // the loop ends once start is one past the size.
    while (start <= lowered.size()) {
        std::size_t end = lowered.find(',', start);
        if (end == std::string::npos) end = lowered.size();
        std::string_view piece = std::string_view(lowered).substr(start, end - start);
        while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t')) piece.remove_prefix(1);
        while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t')) piece.remove_suffix(1);
        if (piece == token) return true;
        start = end + 1;
    }
    return false;
}

// `text` is the head without its closing blank line.
Head ParseHead(std::string_view text, std::size_t maxBody, bool keepAliveAllowed) {
    Head head;
    // Returns a copy of the head with the status set, so each check can refuse in one statement.
    auto refuse = [&](int status) {
        head.refusal = status;
        return head;
    };
    if (text.find('\0') != std::string_view::npos) return refuse(400);
    std::size_t lineEnd = text.find("\r\n");
    std::string_view line = text.substr(0, lineEnd);
    std::string_view rest = lineEnd == std::string_view::npos ? std::string_view() : text.substr(lineEnd + 2);

    // Request line: METHOD SP target SP version, nothing else.
    std::size_t s1 = line.find(' ');
    // A missing first space is passed on as npos, so the next line refuses both cases with one
    // test.
    std::size_t s2 = s1 == std::string_view::npos ? s1 : line.find(' ', s1 + 1);
    if (s2 == std::string_view::npos || line.find(' ', s2 + 1) != std::string_view::npos) return refuse(400);
    std::string_view method = line.substr(0, s1);
    std::string_view target = line.substr(s1 + 1, s2 - s1 - 1);
    std::string_view version = line.substr(s2 + 1);
    if (method.empty() || !std::all_of(method.begin(), method.end(), IsTokenChar)) return refuse(400);
    if (version != "HTTP/1.1" && version != "HTTP/1.0") return refuse(400);
    if (target.size() > HttpFront::kMaxTargetBytes) return refuse(414);
    if (target.empty() || target[0] != '/') return refuse(400);
    // The cast matters where char is signed: bytes from 0x80 up would be negative and fall under
    // the 0x20 bound, but here they pass.
    for (char c : target)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return refuse(400);

    HttpRequest& request = head.request;
    request.method = std::string(method);
    // The path is kept as it was sent, without decoding; without a '?' the position is npos and
    // the whole target becomes the path.
    std::size_t question = target.find('?');
    request.path = std::string(target.substr(0, question));
    if (question != std::string_view::npos) request.query = std::string(target.substr(question + 1));

    while (!rest.empty()) {
        std::size_t end = rest.find("\r\n");
        std::string_view field = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
        // Bare line breaks and folded lines are how requests get smuggled past a front.
        if (field.find_first_of("\r\n") != std::string_view::npos) return refuse(400);
        std::size_t colon = field.find(':');
        if (colon == 0 || colon == std::string_view::npos) return refuse(400);
        std::string_view name = field.substr(0, colon);
        // A blank before the colon is no token character, so "Host : x" is refused rather than
        // trimmed.
        if (!std::all_of(name.begin(), name.end(), IsTokenChar)) return refuse(400);
        std::string_view value = field.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
        // Tested before adding, so exactly kMaxHeaders fields are accepted and one more is
        // refused.
        if (request.headers.size() == HttpFront::kMaxHeaders) return refuse(431);
        request.headers.emplace_back(Lower(name), std::string(value));
    }

    bool http11 = version == "HTTP/1.1";
    if (http11 && request.Header("host").empty()) return refuse(400);

    // Repeated Content-Length fields pass only when they agree on the number, since the body's end
    // must have a single meaning for this connection.
    std::optional<std::size_t> length;
    for (const auto& [name, value] : request.headers) {
        // Chunked bodies are not read here. Refusing every Transfer-Encoding leaves Content-Length
        // as the only thing that says where a body ends.
        if (name == "transfer-encoding") return refuse(411);
        if (name != "content-length") continue;
        // Eighteen digits stay below 10^18, which fits 64 bits, so stoull below can neither
        // overflow nor meet a character it rejects.
        if (value.empty() || value.size() > 18 || !std::all_of(value.begin(), value.end(), [](char c) {
                return c >= '0' && c <= '9';
            }))
            return refuse(400);
        std::size_t n = std::stoull(value);
        if (length && *length != n) return refuse(400);
        length = n;
    }
    head.bodyLength = length.value_or(0);
    // Checked before any of the body is waited for. Receive's limit on buffered bytes counts on an
    // accepted body being no longer than maxBody.
    if (head.bodyLength > maxBody) return refuse(413);

    const std::string& expect = request.Header("expect");
    if (!expect.empty()) {
        if (Lower(expect) != "100-continue") return refuse(417);
        head.expectContinue = true;
    }
    const std::string& connection = request.Header("connection");
    // HTTP/1.0 connections close after one reply, even when the client asks to keep them.
    head.keepAlive = keepAliveAllowed && http11 && !HasToken(connection, "close");
    // Comes after the syntax checks, so a malformed head with an unknown method gets 400 and not
    // 405.
    if (request.method != "GET" && request.method != "POST") return refuse(405);
    // Only the query is parsed into params; the body has not necessarily arrived yet.
    request.params = FormCodec::Parse(request.query);
    return head;
}

// --- Replies ----------------------------------------------------------------------------------

const char* Reason(int status) {
    static const std::map<int, const char*> reasons = {
        {100, "Continue"},          {200, "OK"},
        {400, "Bad Request"},       {403, "Forbidden"},
        {404, "Not Found"},         {405, "Method Not Allowed"},
        {408, "Request Timeout"},   {411, "Length Required"},
        {413, "Payload Too Large"}, {414, "URI Too Long"},
        {415, "Unsupported Media Type"}, {417, "Expectation Failed"},
        {431, "Request Header Fields Too Large"}, {500, "Internal Server Error"},
        {502, "Bad Gateway"},       {503, "Service Unavailable"},
        {504, "Gateway Timeout"},
    };
    // A status without an entry still gives a valid status line, with "Status" as its phrase.
    auto it = reasons.find(status);
    return it == reasons.end() ? "Status" : it->second;
}

// Content-Length comes from the body itself, so on a kept connection the client knows where the
// next reply begins.
std::string Serialize(const HttpReply& reply, bool keepAlive) {
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
    out += "Content-Type: " + reply.contentType + "\r\n";
    out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    if (reply.status == 405) out += "Allow: GET, POST\r\n";
    out += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    out += reply.body;
    return out;
}

// --- Connections ------------------------------------------------------------------------------

struct Connection {
    // Reading collects a request, Writing has a reply under way, and Closing has shut its sending
    // side and only drains what the client still sends.
    enum class State { Reading, Writing, Closing };

    int fd = -1;
    State state = State::Reading;
    // Set on entering a state and not moved by bytes that come or go, so a client that trickles
    // data must still finish the whole request, or take the whole reply, in time.
    Clock::time_point deadline;
    std::string in;                // read, not yet taken by a request
    std::optional<Head> head;      // a head whose body is still arriving
    bool continueSent = false;
    std::string out;               // the reply, from `sent` on still to go
    std::size_t sent = 0;
    bool closeAfterWrite = true;

    // The owning pointer decides the socket's life: wherever a Connection is dropped, its socket
    // is closed, and moving the pointer leaves it open.
    ~Connection() {
        if (fd >= 0) ::close(fd);
    }
};

using ConnectionPtr = std::unique_ptr<Connection>;

// Sends what the socket takes now; false when the connection failed.
bool SendSome(Connection& c) {
    // True also when the socket is merely full, so callers compare `sent` with the size of `out`
    // to see whether the reply is finished. An empty `out` counts as finished at once.
    while (c.sent < c.out.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; without it SIGPIPE
        // could end the process.
        ssize_t n = ::send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
        if (n > 0) {
            c.sent += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }
    return true;
}

// While a job exists it owns the connection, so the loop neither polls it nor applies its deadline
// until a worker gives it back.
struct Job {
    ConnectionPtr connection;
    HttpRequest request;
    bool keepAlive = false;
};

}  // namespace

// The loop thread accepts, reads and finishes slow writes; workers run the handler. A TCP
// connection has one owner at a time and moves from `connections` through `jobs` to a worker and
// back through `returned`. Because of that, the mutexes protect only the two queues and not the
// connections.
struct HttpFront::Impl {
    Impl(Settings s, Handler h) : settings(std::move(s)), handler(std::move(h)) {}

    void Loop();
    void Work();
    void Reset(Connection& c);                   // ready for its next request, deadline from now
    void Adopt(ConnectionPtr c);                 // into the loop, ready for its next request
    bool Parse(Connection& c, Job& job);         // true: a whole request taken into `job`
    void Advance(ConnectionPtr& c);              // parse what was read; hand a whole request on
    bool Answer(Connection& c, const HttpRequest& request, bool keepAlive);
    void StartWrite(Connection& c, const HttpReply& reply, bool keepAlive);
    bool Written(Connection& c);
    void AfterWrite(ConnectionPtr& c);
    bool Receive(Connection& c);
    void ReadSome(ConnectionPtr& c);
    void ServeLocal(Connection& c);
    void Wake();
    void AcceptAll(int fd, bool local);

    Settings settings;
    Handler handler;
    int listenFd = -1;
    int localFd = -1;
    std::string localPath;                       // served at localFd, removed at Stop
    int wakeRead = -1, wakeWrite = -1;
    int stopRead = -1, stopWrite = -1;           // written once at Stop, never drained
    std::thread loop;
    std::vector<std::thread> workers;
    // Set under jobsMutex for the workers' wait; the loop and the local threads read it without a
    // lock.
    std::atomic<bool> stopping{false};

    std::map<int, ConnectionPtr> connections;    // owned by the loop thread

    // Local connections served by threads of their own; the loop thread starts and reaps them.
    struct LocalThread {
        std::thread thread;
        std::atomic<bool> done{false};
    };
    // A list, because each running thread keeps a reference to its own slot, and list nodes stay
    // in place when others are added or removed.
    std::list<LocalThread> locals;

    std::mutex jobsMutex;
    std::condition_variable jobsReady;
    std::deque<Job> jobs;

    std::mutex returnedMutex;
    std::vector<ConnectionPtr> returned;         // from workers back to the loop
};

// The pipe does not block. If it is full the write fails, which does no harm: the bytes already in
// it will wake the loop.
void HttpFront::Impl::Wake() {
    char byte = 1;
    [[maybe_unused]] ssize_t ignored = ::write(wakeWrite, &byte, 1);
}

// Leaves `in` alone, since it may already hold the start of the next request.
void HttpFront::Impl::Reset(Connection& c) {
    c.state = Connection::State::Reading;
    c.deadline = Clock::now() + settings.requestTimeout;
    c.head.reset();
    c.continueSent = false;
    c.out.clear();
    c.sent = 0;
}

void HttpFront::Impl::Adopt(ConnectionPtr c) {
    Reset(*c);
    Advance(c);  // a pipelined request may already be here
    // Advance leaves `c` null when it handed the request to a worker; such a connection must stay
    // out of the map until it comes back.
    if (c) {
        int fd = c->fd;
        connections[fd] = std::move(c);
    }
}

// Only prepares the reply; sending is up to the caller or the next round of polling. A dropped
// reply has no bytes at all, so the connection goes straight on to closing.
void HttpFront::Impl::StartWrite(Connection& c, const HttpReply& reply, bool keepAlive) {
    c.state = Connection::State::Writing;
    c.out = reply.drop ? std::string() : Serialize(reply, keepAlive);
    c.sent = 0;
    c.closeAfterWrite = reply.drop || !keepAlive;
    c.deadline = Clock::now() + settings.writeTimeout;
}

// Done writing: close gently (the client may still be sending a body we refused, and closing on
// unread bytes would reset the connection under the reply), or wait for the next request (true).
bool HttpFront::Impl::Written(Connection& c) {
    if (!c.closeAfterWrite) {
        Reset(c);
        return true;
    }
    ::shutdown(c.fd, SHUT_WR);
    c.state = Connection::State::Closing;
    // One second bounds the drain, so a client that keeps sending cannot hold the socket open.
    c.deadline = Clock::now() + std::chrono::seconds(1);
    c.in.clear();
    return false;
}

// A connection that is closing stays with the caller, to be put back into the map. A kept one is
// adopted here and leaves `c` null, because a request already buffered may send it to a worker at
// once.
void HttpFront::Impl::AfterWrite(ConnectionPtr& c) {
    if (!Written(*c)) return;
    ConnectionPtr next = std::move(c);
    connections.erase(next->fd);
    Adopt(std::move(next));
}

// A refused head gets its reply started here (the connection is then Writing).
bool HttpFront::Impl::Parse(Connection& c, Job& job) {
    // Bytes must not start a second request while a reply is pending or the connection is being
    // drained.
    if (c.state != Connection::State::Reading) return false;
    // A parsed head is kept across calls, so while a large body arrives each call only compares
    // lengths.
    if (!c.head) {
        // Blank lines before a request line are allowed.
        std::size_t skip = 0;
        while (c.in.compare(skip, 2, "\r\n") == 0) skip += 2;
        if (skip) c.in.erase(0, skip);
        std::size_t end = c.in.find("\r\n\r\n");
        if (end == std::string::npos) {
            // The size is checked even without an end in sight, so a head that never ends is
            // refused instead of growing.
            if (c.in.size() > kMaxHeadBytes) StartWrite(c, HttpReply{431, ""}, false);
            return false;
        }
        if (end > kMaxHeadBytes) {
            StartWrite(c, HttpReply{431, ""}, false);
            return false;
        }
        Head head = ParseHead(std::string_view(c.in).substr(0, end), settings.maxBodyBytes, settings.keepAlive);
        c.in.erase(0, end + 4);
        if (head.refusal) {
            // Closes after the reply: without an accepted head it is unknown where the next
            // request would begin in `in`.
            StartWrite(c, HttpReply{head.refusal, ""}, false);
            return false;
        }
        c.head = std::move(head);
    }
    Head& head = *c.head;
    if (c.in.size() < head.bodyLength) {
        // Sent only when the body is not already here, and the flag limits it to one per request,
        // since this line is reached again on later reads until the body is complete.
        if (head.expectContinue && !c.continueSent) {
            c.continueSent = true;
            static const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
            [[maybe_unused]] ssize_t ignored = ::send(c.fd, kContinue.data(), kContinue.size(), MSG_NOSIGNAL);
        }
        return false;
    }
    job.request = std::move(head.request);
    job.keepAlive = head.keepAlive;
    if (c.in.size() == head.bodyLength) {
        job.request.body = std::move(c.in);   // the usual case: nothing pipelined behind it
        c.in.clear();
    } else {
        // What follows stays for the next request: with a body length of 10 and 25 bytes buffered,
        // 15 remain in `in`.
        job.request.body = c.in.substr(0, head.bodyLength);
        c.in.erase(0, head.bodyLength);
    }
    c.head.reset();
    return true;
}

// Takes `c` away (to a worker) when a whole request is there.
void HttpFront::Impl::Advance(ConnectionPtr& c) {
    Job job;
    // On false `c` stays with the caller, either still waiting for bytes or with the reply to a
    // refused head started.
    if (!Parse(*c, job)) return;
    job.connection = std::move(c);
    {
        std::lock_guard lock(jobsMutex);
        jobs.push_back(std::move(job));
    }
    jobsReady.notify_one();
}

// Runs the handler and sends what the socket takes of its reply; false when the connection failed.
bool HttpFront::Impl::Answer(Connection& c, const HttpRequest& request, bool keepAlive) {
    HttpReply reply;
    try {
        reply = handler(request);
    } catch (const std::exception&) {
        reply = HttpReply{500, ""};
    }
    StartWrite(c, reply, keepAlive);
    // Most replies fit the socket at once; the rest waits for it to drain.
    if (!SendSome(c)) return false;
    // Afterwards the connection is in one of three states: Reading for the next request, Closing,
    // or still Writing with bytes left over. Callers pick their next step by that state.
    if (c.sent == c.out.size()) Written(c);
    return true;
}

// Reads what arrived; false when the client closed or the connection failed.
bool HttpFront::Impl::Receive(Connection& c) {
    char buffer[64 * 1024];
    // A turn's share, so one fast sender cannot keep the loop from the others.
    for (int turn = 0; turn < 16; ++turn) {
        ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            if (c.state == Connection::State::Closing) continue;  // drained and dropped
            c.in.append(buffer, static_cast<std::size_t>(n));
            // Enough for a head and its largest body: a client cannot make us hold more.
            if (c.in.size() > kMaxHeadBytes + settings.maxBodyBytes + 4) break;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        // Reached when recv returns 0, the client's end of stream, as well as on other errors.
        return false;
    }
    return true;
}

void HttpFront::Impl::ReadSome(ConnectionPtr& c) {
    // Dropping the pointer closes the socket, and the null tells the loop not to put the
    // connection back.
    if (!Receive(*c)) {
        c.reset();
        return;
    }
    Advance(c);
}

// --- The event loop ---------------------------------------------------------------------------

namespace {
// Must match the entries Loop pushes before the connections: connection i is found at polled[i +
// 3], and a mismatch would pair sockets with the wrong events.
constexpr std::size_t kFixedPolls = 3;   // the wake pipe, the TCP listener, the local listener
}

void HttpFront::Impl::AcceptAll(int fd, bool local) {
    // Finished threads are joined before the count below, so their slots are free again. `done` is
    // the last thing a thread sets, so the join hardly waits.
    if (local) locals.remove_if([](LocalThread& t) {
        if (!t.done) return false;
        t.thread.join();
        return true;
    });
    for (;;) {
        // Non-blocking clients are what SendSome and Receive rely on to stop at EAGAIN. The loop
        // takes waiting clients until accept fails, usually because none are left.
        int client = ::accept4(fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (client < 0) break;
        bool refused = connections.size() + locals.size() >= settings.maxConnections;
        if (local && !refused) {
            ucred peer{};
            socklen_t size = sizeof peer;
            // When the peer's user cannot be read, the connection is refused as if the user were
            // another one.
            refused = ::getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::geteuid();
        }
        if (refused) {
            ::close(client);
            continue;
        }
        if (!local) {
            // Lets a small reply go out at once instead of waiting for earlier data to be
            // acknowledged; it is a TCP option, so Unix sockets skip it.
            int yes = 1;
            ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        }
        auto c = std::make_unique<Connection>();
        c->fd = client;
        // At most as many local threads as there are workers; further local connections go through
        // the loop and the workers like TCP ones.
        if (local && locals.size() < settings.workers) {
            LocalThread& slot = locals.emplace_back();
            slot.thread = std::thread([this, &slot, c = std::move(c)]() mutable {
                ServeLocal(*c);
                // The socket is closed before `done` is set, so a slot that is reaped no longer
                // has an open connection.
                c.reset();
                slot.done = true;
            });
            continue;
        }
        Adopt(std::move(c));
    }
}

void HttpFront::Impl::Loop() {
    std::vector<pollfd> polled;
    // The descriptors in the order they were polled. The map may gain entries before the events
    // are handled, so its own order no longer matches `polled`.
    std::vector<int> order;
    while (!stopping) {
        polled.clear();
        order.clear();
        polled.push_back({wakeRead, POLLIN, 0});
        polled.push_back({listenFd, POLLIN, 0});
        polled.push_back({localFd, POLLIN, 0});   // poll passes over -1
        Clock::time_point now = Clock::now();
        // Wakes at least once a second, or sooner for the nearest deadline.
        Clock::time_point next = now + std::chrono::seconds(1);
        for (auto& [fd, c] : connections) {
            short events = c->state == Connection::State::Writing ? POLLOUT : POLLIN;
            polled.push_back({fd, events, 0});
            order.push_back(fd);
            next = std::min(next, c->deadline);
        }
        // The cast rounds down, so one millisecond is added: with 0.4 ms left the wait would be 0,
        // and the loop would spin until the deadline had really passed.
        auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count() + 1;
        int ready = ::poll(polled.data(), polled.size(), static_cast<int>(std::max<long long>(wait, 0)));
        if (ready < 0 && errno != EINTR) break;
        if (stopping) break;

        if (polled[0].revents & POLLIN) {
            char drain[256];
            // Emptied before `returned` is taken. A worker that adds a connection after the swap
            // writes its byte afterwards, so the next poll wakes for it.
            while (::read(wakeRead, drain, sizeof drain) > 0) {
            }
            std::vector<ConnectionPtr> back;
            {
                std::lock_guard lock(returnedMutex);
                // Swapped out so that the lock is held briefly; Adopt below parses and may take
                // jobsMutex.
                back.swap(returned);
            }
            for (auto& c : back) {
                // A reply only partly sent, or a connection being drained, keeps its state and
                // deadline. One that is Reading may have its next request buffered already, and no
                // new bytes would announce it, so Adopt parses at once.
                if (c->state != Connection::State::Reading) {
                    int fd = c->fd;
                    connections[fd] = std::move(c);
                } else {
                    Adopt(std::move(c));
                }
            }
        }

        if (polled[1].revents & POLLIN) AcceptAll(listenFd, false);
        if (polled[2].revents & POLLIN) AcceptAll(localFd, true);

        // Covers only what was polled this round; connections accepted or returned just now have
        // no events yet and wait for the next one.
        for (std::size_t i = 0; i < order.size(); ++i) {
            auto it = connections.find(order[i]);
            if (it == connections.end()) continue;
            short revents = polled[i + kFixedPolls].revents;
            // Taken out of the map while it is handled, because the calls below may close it or
            // pass it on. Whatever is still in `c` at the end goes back in.
            ConnectionPtr c = std::move(it->second);
            connections.erase(it);
            if (revents & (POLLIN | POLLERR | POLLHUP)) {
                if (c->state == Connection::State::Writing) {
                    if (revents & POLLERR) c.reset();
                } else {
                    ReadSome(c);
                }
            }
            // A refusal started by ReadSome just above is not sent yet: this round asked for
            // POLLIN, so POLLOUT shows up in the next.
            if (c && c->state == Connection::State::Writing && (revents & POLLOUT)) {
                if (!SendSome(*c)) c.reset();
                else if (c->sent == c->out.size()) AfterWrite(c);
            }
            if (c) {
                int fd = c->fd;
                connections[fd] = std::move(c);
            }
        }

        now = Clock::now();
        for (auto it = connections.begin(); it != connections.end();) {
            Connection& c = *it->second;
            if (c.deadline > now) {
                ++it;
                continue;
            }
            // A client that has begun a request is told 408, while an idle kept connection is
            // closed without a word, as no request is waiting for a reply.
            bool partial = c.state == Connection::State::Reading && (c.head || !c.in.empty());
            if (partial) {
                // Also sets a fresh write deadline, so the entry survives this sweep and the reply
                // gets its time to go out.
                StartWrite(*it->second, HttpReply{408, ""}, false);
                ++it;
            } else {
                it = connections.erase(it);  // idle, a reply not taken, or done closing
            }
        }
    }
    connections.clear();
}

// --- Workers ----------------------------------------------------------------------------------

void HttpFront::Impl::Work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(jobsMutex);
            jobsReady.wait(lock, [&] { return stopping || !jobs.empty(); });
            // Looked at before the queue, so at shutdown jobs still waiting are not run; Stop
            // clears them.
            if (stopping) return;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        ConnectionPtr& c = job.connection;
        // On `continue` the job goes out of scope and takes the connection with it, which closes
        // the socket.
        if (!Answer(*c, job.request, job.keepAlive)) continue;
        if (stopping) continue;
        {
            std::lock_guard lock(returnedMutex);
            returned.push_back(std::move(c));
        }
        // Only after the push, so the loop finds the connection when it wakes; without the byte it
        // could sleep on until its next timeout.
        Wake();
    }
}

// --- Local connections ------------------------------------------------------------------------

// A local connection is the server's own user (the socket is owner-only and the peer's user id is
// checked): the game in the same process, as a rule. Its thread reads, runs the handler and writes
// itself, which saves the request two thread hand-offs; a stalled local client holds only its own
// thread, never a worker, and meets the same deadlines as in the loop.
void HttpFront::Impl::ServeLocal(Connection& c) {
    Reset(c);
    while (!stopping) {
        Job job;
        // Parsing comes before polling: after a kept reply the next request may already be in
        // `in`, and poll would not report bytes that have been read.
        if (Parse(c, job)) {
            if (!Answer(c, job.request, job.keepAlive)) return;
            continue;   // a pipelined request may already be here
        }
        const short events = c.state == Connection::State::Writing ? POLLOUT : POLLIN;
        // Stop's byte stays unread in this pipe, so the one byte wakes every local thread,
        // whatever its client is doing.
        pollfd polled[2] = {{c.fd, events, 0}, {stopRead, POLLIN, 0}};
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(c.deadline - Clock::now()).count() + 1;
        const int ready = ::poll(polled, 2, static_cast<int>(std::max<long long>(wait, 0)));
        if (ready < 0 && errno != EINTR) return;
        if (stopping) return;
        // After a timeout or an interrupted poll no events are looked at, and only the deadline
        // check below applies.
        const short revents = ready > 0 ? polled[0].revents : 0;
        if (revents & (POLLIN | POLLERR | POLLHUP)) {
            if (c.state == Connection::State::Writing) {
                if (revents & POLLERR) return;
            } else if (!Receive(c)) {
                return;
            }
        }
        if (c.state == Connection::State::Writing && (revents & POLLOUT)) {
            if (!SendSome(c)) return;
            if (c.sent == c.out.size()) Written(c);
        }
        if (c.deadline <= Clock::now()) {
            const bool partial = c.state == Connection::State::Reading && (c.head || !c.in.empty());
            if (!partial) return;  // idle, a reply not taken, or done closing
            // The connection is Writing now with a new deadline, so the next round polls for
            // POLLOUT and sends the reply.
            StartWrite(c, HttpReply{408, ""}, false);
        }
    }
}

// --- Start and stop ---------------------------------------------------------------------------

namespace {

// A listening Unix socket at `path`, owner only, or -1 when there cannot be one. A socket left by
// an earlier run is replaced; one a live server answers on, or a file of another kind, is kept.
int OpenLocal(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path needs room for its closing zero, which the zeroed address supplies. An embedded
    // zero would cut the name short for the calls that take a C string.
    if (path.empty() || path.size() >= sizeof address.sun_path || path.find('\0') != std::string::npos) return -1;
    path.copy(address.sun_path, path.size());
    auto* raw = reinterpret_cast<sockaddr*>(&address);
    struct stat st {};
    // lstat looks at the entry itself, so a symbolic link counts as a file of another kind and is
    // left alone.
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode)) return -1;
        int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // A socket file outlives its server, so only a connection that succeeds shows that someone
        // still listens on it.
        bool live = probe >= 0 && ::connect(probe, raw, sizeof address) == 0;
        if (probe >= 0) ::close(probe);
        if (live || ::unlink(path.c_str()) != 0) return -1;
    }
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::bind(fd, raw, sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    // The mode is set before listen, so no client can connect while the file still has the
    // permissions bind gave it.
    if (::chmod(path.c_str(), 0600) != 0 || ::listen(fd, 256) != 0) {
        ::close(fd);
        ::unlink(path.c_str());
        return -1;
    }
    return fd;
}

}  // namespace

// Opens nothing and starts no thread; that is left to Start.
HttpFront::HttpFront(Settings settings, Handler handler)
    : impl_(std::make_unique<Impl>(std::move(settings), std::move(handler))) {}

HttpFront::~HttpFront() {
    // The threads hold references into Impl and must be joined before it is destroyed.
    Stop();
}

// Returns the port really bound: with port 0 the system picks one, and getsockname reads it back.
// Failures to open the TCP socket or the pipes throw, after closing what was opened so far.
int HttpFront::Start(int port) {
    Impl& s = *impl_;
    if (s.settings.workers == 0) throw std::invalid_argument("http front: needs at least one worker");
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("game server: cannot open a socket");
    // Not SO_REUSEPORT: a second server on a port in use must fail to start.
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    // Loopback only, so other machines cannot connect.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 256) != 0) {
        ::close(fd);
        throw std::runtime_error("game server: cannot bind 127.0.0.1:" + std::to_string(port));
    }
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    int pipeFds[2];
    if (::pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) != 0) {
        ::close(fd);
        throw std::runtime_error("game server: cannot open a pipe");
    }
    int stopFds[2];
    if (::pipe2(stopFds, O_NONBLOCK | O_CLOEXEC) != 0) {
        ::close(fd);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        throw std::runtime_error("game server: cannot open a pipe");
    }
    s.stopRead = stopFds[0];
    s.stopWrite = stopFds[1];
    s.listenFd = fd;
    // The local socket is optional: on -1 the server runs on TCP alone and localSocket() stays
    // empty.
    s.localFd = OpenLocal(s.settings.localSocket);
    if (s.localFd >= 0) s.localPath = s.settings.localSocket;
    s.wakeRead = pipeFds[0];
    s.wakeWrite = pipeFds[1];
    // Cleared for a start after an earlier Stop. This and all descriptors are set before the first
    // thread starts, since the threads read them without a lock.
    s.stopping = false;
    for (std::size_t i = 0; i < s.settings.workers; ++i) s.workers.emplace_back([&s] { s.Work(); });
    s.loop = std::thread([&s] { s.Loop(); });
    return ntohs(address.sin_port);
}

const std::string& HttpFront::localSocket() const {
    return impl_->localPath;
}

void HttpFront::Stop() {
    Impl& s = *impl_;
    // No listener means not started or already stopped, so a second call, such as the
    // destructor's, does nothing.
    if (s.listenFd < 0) return;
    {
        // Without the lock a worker could test its condition, miss the change and then sleep
        // through the notify, and the join below would hang.
        std::lock_guard lock(s.jobsMutex);
        s.stopping = true;
    }
    s.jobsReady.notify_all();
    s.Wake();
    char byte = 1;
    [[maybe_unused]] ssize_t ignored = ::write(s.stopWrite, &byte, 1);
    // The loop goes first because it is the thread that adds to `locals`; once it has ended, the
    // list can be walked and joined.
    if (s.loop.joinable()) s.loop.join();
    for (auto& worker : s.workers) worker.join();
    s.workers.clear();
    for (auto& local : s.locals) local.thread.join();
    s.locals.clear();
    // Destroys the connections still queued in either direction, which closes their sockets.
    s.jobs.clear();
    s.returned.clear();
    ::close(s.listenFd);
    if (s.localFd >= 0) {
        ::close(s.localFd);
        ::unlink(s.localPath.c_str());
    }
    s.localFd = -1;
    s.localPath.clear();
    ::close(s.wakeRead);
    ::close(s.wakeWrite);
    ::close(s.stopRead);
    ::close(s.stopWrite);
    // Closed only after all joins, since workers write to the wake pipe and local threads poll the
    // stop pipe. The -1 marks the front as stopped.
    s.listenFd = s.wakeRead = s.wakeWrite = s.stopRead = s.stopWrite = -1;
}

}  // namespace gameserver
