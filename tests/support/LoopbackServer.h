#pragma once
// A tiny HTTP/1.1 server on a free loopback port for client tests (one that answers badly on
// purpose, where the stand-in cannot). It records every request as
// the bytes arrived (so tests see the encoding the client chose) and answers each one on its own
// thread with whatever the test's handler says: a status and body, after a delay, or a hang-up.
// With `keepAlive` a connection serves request after request until it has been idle `idleSeconds`
// (then the server closes it), and each request names the connection it came on.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cctype>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

class LoopbackServer {
public:
    struct Request {
        std::string method;
        std::string target;     // path and query, as sent
        std::string head;       // the whole header block
        std::string body;
        int connection = 0;     // 1 for the first connection accepted, 2 for the next, ...
    };
    struct Response {
        int status = 200;
        std::string body;
        double delay = 0;       // seconds before answering
        bool hangUp = false;    // close the connection without a reply
    };
    using Handler = std::function<Response(const Request&)>;

    explicit LoopbackServer(Handler handler, bool keepAlive = false, double idleSeconds = 2)
        : handler_(std::move(handler)), keepAlive_(keepAlive), idleMs_(static_cast<int>(idleSeconds * 1000)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (listen_ < 0) throw std::runtime_error("socket");
        int one = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listen_, 64) != 0)
            throw std::runtime_error("bind/listen");
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }

    ~LoopbackServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        acceptor_.join();
        for (auto& t : workers_) t.join();
        ::close(listen_);
    }

    int port() const { return port_; }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::vector<Request> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    // A port on which nothing listens (bound, then closed).
    static int ClosedPort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        ::close(fd);
        return ntohs(addr.sin_port);
    }

private:
    void AcceptLoop() {
        while (true) {
            {
                std::lock_guard lock(mutex_);
                if (stopping_) return;
            }
            pollfd p{listen_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            std::lock_guard lock(mutex_);
            int connection = ++connections_;
            workers_.emplace_back([this, fd, connection] { Serve(fd, connection); });
        }
    }

    void Serve(int fd, int connection) {
        std::string data;
        while (ServeOne(fd, connection, data) && keepAlive_) {
        }
        ::close(fd);
    }

    // One request of the connection; false when the connection is to close.
    bool ServeOne(int fd, int connection, std::string& data) {
        char buf[4096];
        std::size_t headEnd = std::string::npos;
        std::size_t need = 0;
        while (true) {
            if (headEnd == std::string::npos) {
                headEnd = data.find("\r\n\r\n");
                if (headEnd != std::string::npos) need = headEnd + 4 + ContentLength(data.substr(0, headEnd));
            }
            if (headEnd != std::string::npos && data.size() >= need) break;
            if (!Readable(fd, data.empty() && keepAlive_ ? idleMs_ : 2000)) break;
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            data.append(buf, static_cast<std::size_t>(n));
        }
        if (headEnd == std::string::npos || data.size() < need) return false;
        Request r;
        r.head = data.substr(0, headEnd);
        r.body = data.substr(headEnd + 4, need - headEnd - 4);
        r.connection = connection;
        data.erase(0, need);
        std::size_t sp1 = r.head.find(' ');
        std::size_t sp2 = r.head.find(' ', sp1 + 1);
        r.method = r.head.substr(0, sp1);
        r.target = r.head.substr(sp1 + 1, sp2 - sp1 - 1);
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(r);
        }
        Response out = handler_(r);
        if (out.delay > 0) {
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, std::chrono::duration<double>(out.delay), [this] { return stopping_; });
        }
        if (out.hangUp) return false;
        std::string reply = "HTTP/1.1 " + std::to_string(out.status) + " X\r\nContent-Type: text/plain\r\n" +
                            "Content-Length: " + std::to_string(out.body.size()) + "\r\nConnection: " +
                            (keepAlive_ ? "keep-alive" : "close") + "\r\n\r\n" + out.body;
        std::size_t sent = 0;
        while (sent < reply.size()) {
            ssize_t n = ::send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }

    // Waits in short steps, so a kept connection does not hold the server's end.
    bool Readable(int fd, int ms) {
        for (int waited = 0; waited < ms; waited += 20) {
            {
                std::lock_guard lock(mutex_);
                if (stopping_) return false;
            }
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, std::min(20, ms - waited)) > 0) return true;
        }
        return false;
    }

    static std::size_t ContentLength(const std::string& head) {
        std::string lower;
        for (char c : head) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        auto at = lower.find("\r\ncontent-length:");
        if (at == std::string::npos) return 0;
        return static_cast<std::size_t>(std::strtoul(head.c_str() + at + 17, nullptr, 10));
    }

    Handler handler_;
    bool keepAlive_ = false;
    int idleMs_ = 2000;
    int connections_ = 0;
    int listen_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
    std::vector<Request> requests_;
};
