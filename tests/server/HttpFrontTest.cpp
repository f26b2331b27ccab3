// The server's HTTP front against clients that misbehave on the wire: raw sockets send exactly the
// bytes a hostile or broken client would.
#include "ServerClient.h"
#include "support/TestWorld.h"

#include "platform/HttpClient.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <memory>
#include <thread>

using namespace servertest;

namespace {

using namespace std::chrono_literals;

// A bare client socket, over TCP loopback or a Unix path, that sends its bytes unaltered where an
// HTTP library would correct or reject them. It owns the descriptor and cannot be copied, since
// two copies would close the same one. A failed connect is kept in connected() and not thrown.
class Raw {
public:
    explicit Raw(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    explicit Raw(const std::string& localSocket) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // At most one byte less than the field is copied into a zeroed address, so the path always
        // ends in a zero.
        localSocket.copy(address.sun_path, sizeof address.sun_path - 1);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Raw() { ::close(fd_); }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;

    bool connected() const { return connected_; }
    // The server may have closed by now, as it does with stalled clients. Without MSG_NOSIGNAL
    // such a send could raise SIGPIPE and end the whole test program.
    void Send(const std::string& bytes) { ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    // Everything until the server closes, or what came within `limit`.
    std::string ReadUntilClosed(std::chrono::milliseconds limit = 2000ms) {
        std::string text;
        // The end is fixed once, so bytes that trickle in do not prolong the wait.
        auto end = std::chrono::steady_clock::now() + limit;
        while (true) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            pollfd p{fd_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
            char buffer[65536];
            ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            // Zero is an orderly close and a negative result an error such as a reset; both count
            // as closed. Running out of time leaves closed() false, which is how tests tell a kept
            // connection from one that was cut.
            if (n <= 0) {
                closed_ = true;
                break;
            }
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }
    bool closed() const { return closed_; }

private:
    int fd_;
    bool connected_ = false;
    bool closed_ = false;
};

// With no line break in the reply, find gives npos and the whole text is returned, so a mismatch
// prints what did arrive.
std::string StatusLine(const std::string& reply) {
    return reply.substr(0, reply.find("\r\n"));
}

std::string Body(const std::string& reply) {
    auto at = reply.find("\r\n\r\n");
    return at == std::string::npos ? "" : reply.substr(at + 4);
}

TEST(HttpFront, EveryReplyIsWholeWhateverRangeIsAsked) {
    gameserver::Server server;
    int port = server.Start();
    // Big enough to need several reads, so a reply cut short would not equal the record.
    const std::string record = Record(GameRecord({{"nickname", std::string(300000, 'x')}}));
    server.PutAccount("user01", "마법사", "dev1", record);
    // Builds 2700 ranges that each ask for everything. Served literally, they would multiply a
    // record of over 300000 bytes to more than 800 million.
    std::string ranges = "bytes=0-";
    for (int i = 1; i < 2700; ++i) ranges += ",0-";
    for (const std::string& range : {ranges, std::string("bytes=0-10"), std::string("bytes=-5")}) {
        for (const std::string& target : {std::string("/load_data.php?user_id=user01"), std::string("/get_config.php")}) {
            SCOPED_TRACE(target + " " + range.substr(0, 12));
            Raw raw(port);
            raw.Send("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nRange: " + range + "\r\n\r\n");
            std::string reply = raw.ReadUntilClosed();
            // 200 and not 206: the range is ignored, even a single well-formed one.
            EXPECT_EQ(StatusLine(reply), "HTTP/1.1 200 OK");
            if (target.find("load_data") != std::string::npos) EXPECT_EQ(Body(reply), record);
            else EXPECT_NE(Body(reply).find("SUCCESS"), std::string::npos);
        }
    }
}

TEST(HttpFront, APostWithNeitherBodyNorLengthIsAnsweredAtOnce) {
    gameserver::Server server;
    Raw raw(server.Start());
    raw.Send("POST /get_config.php HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    // The old front waited for a body that never comes; a second is far more than an answer needs.
    std::string reply = raw.ReadUntilClosed(1000ms);
    EXPECT_EQ(StatusLine(reply), "HTTP/1.1 200 OK");
    EXPECT_NE(Body(reply).find("\"status\":\"SUCCESS\""), std::string::npos);
}

// Stalled connections hold no worker: a normal client is answered while fifty of them wait.
TEST(HttpFront, SlowClientsDoNotStopOthersAndAreCutAtTheRequestDeadline) {
    // Two workers against fifty stalled clients: if a stalled one held a worker, nobody else would
    // be served.
    gameserver::Server server({.workers = 2, .requestTimeout = 1500ms});
    int port = server.Start();
    std::vector<std::unique_ptr<Raw>> slow;
    for (int i = 0; i < 50; ++i) {
        slow.push_back(std::make_unique<Raw>(port));
        ASSERT_TRUE(slow.back()->connected());
        // Half of them stop in the middle of a header, the others after 9 of the 100 body bytes
        // they promised, so both phases of reading are covered.
        slow.back()->Send(i % 2 ? "POST /time_check.php HTTP/1.1\r\nHo" :
                                  "POST /time_check.php HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\nuser_id=u");
    }
    for (int round = 0; round < 3; ++round) {
        httplib::Client client("127.0.0.1", port);
        // One second is less than the 1.5 second deadline, so a request that had to wait for the
        // stalled clients to be cut would fail here.
        client.set_read_timeout(1, 0);
        auto reply = client.Post("/time_check.php", "user_id=u1", "application/x-www-form-urlencoded");
        ASSERT_TRUE(reply) << "round " << round;
        EXPECT_EQ(reply->status, 200);
        // A byte now and then does not stretch the deadline.
        for (auto& raw : slow) raw->Send("s");
        std::this_thread::sleep_for(200ms);
    }
    // This one stalled in its body. With a byte from each of the three rounds it has sent 12 of
    // 100, and it is cut all the same.
    std::string cut = slow[0]->ReadUntilClosed(3000ms);
    EXPECT_EQ(StatusLine(cut), "HTTP/1.1 408 Request Timeout");
    EXPECT_TRUE(slow[0]->closed());
}

TEST(HttpFront, FramingFaultsAreAnsweredAtOnceAndClosed) {
    TempDb db;
    // With a single worker, one fault that kept it busy would hold up the cases after it.
    gameserver::Server server({.dbPath = db.path(), .workers = 1, .localSocket = (db.dir() / "s.sock").string()});
    int port = server.Start();
    struct Case {
        const char* what;
        std::string request;
        std::string status;
    };
    const std::string head = "POST /time_check.php HTTP/1.1\r\nHost: x\r\n";
    // Several rows leave it unclear where the body ends. Guessing wrong would make the leftover
    // bytes read as the next request, so such a connection has to be refused and closed. The
    // oversized body is refused on its declared length, as none of it is sent.
    const std::vector<Case> cases = {
        {"a length that is no number", head + "Content-Length: abc\r\n\r\nuser_id=u", "400"},
        {"a negative length", head + "Content-Length: -1\r\n\r\n", "400"},
        {"two lengths that differ", head + "Content-Length: 3\r\nContent-Length: 4\r\n\r\nabcd", "400"},
        {"a chunked body", head + "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n", "411"},
        {"chunked beside a length", head + "Content-Length: 4\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", "411"},
        {"a header with no colon", head + "Junk\r\n\r\n", "400"},
        {"a space before the colon", head + "Content-Length : 1\r\n\r\nx", "400"},
        {"a bare line break in a header", head + "X-A: 1\nContent-Length: 1\r\n\r\nx", "400"},
        {"no Host on HTTP/1.1", "GET /time_check.php HTTP/1.1\r\n\r\n", "400"},
        {"an unknown version", "GET /time_check.php HTTP/2.0\r\nHost: x\r\n\r\n", "400"},
        {"a request line with four parts", "GET /time_check.php x HTTP/1.1\r\nHost: x\r\n\r\n", "400"},
        {"an absolute target", "GET http://x/time_check.php HTTP/1.1\r\nHost: x\r\n\r\n", "400"},
        {"a body past the bound", head + "Content-Length: 999999999\r\n\r\n", "413"},
        {"a head past its bound", head + "X-Pad: " + std::string(20000, 'p') + "\r\n\r\n", "431"},
        {"another method", "DELETE /time_check.php HTTP/1.1\r\nHost: x\r\n\r\n", "405"},
        {"an expectation it cannot meet", head + "Expect: magic\r\nContent-Length: 1\r\n\r\nx", "417"},
    };
    for (bool local : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (local ? " (local)" : ""));
            auto raw = local ? std::make_unique<Raw>(server.localSocket()) : std::make_unique<Raw>(port);
            raw->Send(c.request);
            std::string reply = raw->ReadUntilClosed(1000ms);
            // Twelve characters cover "HTTP/1.1 " and the three digits, so the wording after the
            // code is left open.
            EXPECT_EQ(StatusLine(reply).substr(0, 12), "HTTP/1.1 " + c.status);
            // None of the requests asks for a close, so the server has to end the connection
            // itself.
            EXPECT_TRUE(raw->closed());
        }
    }
    // Read before the good request below, so zero means that no faulty one reached the script.
    // That last request then shows the single worker is still free.
    EXPECT_EQ(server.RequestCount("time_check.php"), 0);
    EXPECT_EQ(ServerClient(port).Post("time_check.php", {{"user_id", "u"}}).status, 200);
}

TEST(HttpFront, AClientThatWaitsForContinueGetsItAndThenItsReply) {
    TempDb db;
    gameserver::Server server({.dbPath = db.path(), .localSocket = (db.dir() / "s.sock").string()});
    const int port = server.Start();
    for (bool local : {false, true}) {
        SCOPED_TRACE(local ? "local" : "tcp");
        auto raw = local ? std::make_unique<Raw>(server.localSocket()) : std::make_unique<Raw>(port);
        raw->Send("POST /time_check.php HTTP/1.1\r\nHost: x\r\nConnection: close\r\nExpect: 100-continue\r\n"
                  "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 10\r\n\r\n");
        // The whole text is compared, so a final reply sent before the body arrived would fail
        // here. The read ends on its time limit, with the connection still open for the ten bytes
        // to come.
        EXPECT_EQ(raw->ReadUntilClosed(300ms), "HTTP/1.1 100 Continue\r\n\r\n");
        raw->Send("user_id=u1");
        std::string reply = raw->ReadUntilClosed();
        EXPECT_EQ(StatusLine(reply), "HTTP/1.1 200 OK");
        EXPECT_NE(Body(reply).find('@'), std::string::npos);
    }
}

TEST(HttpFront, PipelinedRequestsOnAKeptConnectionAreAnsweredInOrder) {
    TempDb db;
    gameserver::Server server({.dbPath = db.path(), .keepAlive = true, .localSocket = (db.dir() / "s.sock").string()});
    const int port = server.Start();
    for (bool local : {false, true}) {
        SCOPED_TRACE(local ? "local" : "tcp");
        auto raw = local ? std::make_unique<Raw>(server.localSocket()) : std::make_unique<Raw>(port);
        // All three go out in one send. The middle one is a POST without length or body, and the
        // request behind it must not be swallowed as its body.
        raw->Send("GET /get_rank.php?nickname=a HTTP/1.1\r\nHost: x\r\n\r\n"
                  "POST /get_config.php HTTP/1.1\r\nHost: x\r\n\r\n"
                  "GET /get_rank.php?nickname=b HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        std::string replies = raw->ReadUntilClosed();
        auto first = replies.find("HTTP/1.1 200");
        auto second = replies.find("HTTP/1.1 200", first + 1);
        auto third = replies.find("HTTP/1.1 200", second + 1);
        ASSERT_NE(third, std::string::npos) << replies;
        // Looks for the config reply's SUCCESS between the second and third status lines, which
        // ties the middle answer to the middle request.
        EXPECT_NE(replies.substr(second, third - second).find("SUCCESS"), std::string::npos);
        EXPECT_NE(replies.substr(third).find("Connection: close"), std::string::npos);
        EXPECT_TRUE(raw->closed());
    }
}

// Local connections are served by threads of their own (as many as there are workers; more wait
// in the loop), under the loop's deadlines: a stalled one is cut, an idle kept one closed.
TEST(HttpFront, LocalClientsMeetTheLoopsDeadlinesAndHoldNoWorker) {
    TempDb db;
    gameserver::Server server({.dbPath = db.path(), .workers = 2, .requestTimeout = 1500ms,
                               .localSocket = (db.dir() / "s.sock").string()});
    const int port = server.Start();
    Raw kept(server.localSocket());   // the first local thread's
    kept.Send("POST /time_check.php HTTP/1.1\r\nHost: x\r\nContent-Length: 9\r\n\r\nuser_id=u");
    // This read ends by its time limit and not by a close, which the next line confirms: the
    // connection stays open for another request.
    EXPECT_EQ(StatusLine(kept.ReadUntilClosed(500ms)), "HTTP/1.1 200 OK");
    EXPECT_FALSE(kept.closed());
    std::vector<std::unique_ptr<Raw>> stalled;   // the first has the second thread, the rest the loop
    for (int i = 0; i < 5; ++i) {
        stalled.push_back(std::make_unique<Raw>(server.localSocket()));
        ASSERT_TRUE(stalled.back()->connected());
        stalled.back()->Send(i % 2 ? "POST /time_check.php HTTP/1.1\r\nHo" :
                                     "POST /time_check.php HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\nuser_id=u");
    }
    // Both local threads are taken at this point, so an answer over TCP shows that local clients
    // use up no worker.
    EXPECT_EQ(ServerClient(port).Post("time_check.php", {{"user_id", "u"}}).status, 200);
    // Takes the first, which a thread is serving, and the last, which still waits in the loop, to
    // show that the same deadline holds in both places.
    for (auto* raw : {stalled.front().get(), stalled.back().get()}) {
        EXPECT_EQ(StatusLine(raw->ReadUntilClosed(3000ms)), "HTTP/1.1 408 Request Timeout");
        EXPECT_TRUE(raw->closed());
    }
    // No request was under way here, so the idle connection is closed without any text, and in
    // particular without a 408.
    EXPECT_EQ(kept.ReadUntilClosed(3000ms), "");
    EXPECT_TRUE(kept.closed());
    // A connection left open does not hold Stop.
    Raw idle(server.localSocket());
    idle.Send("GET /get_rank.php?nickname=a HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(StatusLine(idle.ReadUntilClosed(500ms)), "HTTP/1.1 200 OK");
    server.Stop();
    // The close becomes known only through a read that meets it, so this read has to come before
    // the check below.
    EXPECT_TRUE(idle.closed() || idle.ReadUntilClosed(1000ms).empty());
    EXPECT_TRUE(idle.closed());
}

// The in-process server's Unix socket: what TCP answers, for the owner only, and nothing left
// behind; a path that cannot hold one leaves the TCP port alone serving.
TEST(HttpFront, TheLocalSocketAnswersAsTcpDoesAndIsRemovedAtStop) {
    TempDb db;
    const std::string path = (db.dir() / "server.sock").string();
    // A socket file left by a run that ended without stopping is replaced.
    {
        int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        // Binding creates the socket file, and closing the descriptor does not remove it. What
        // remains is a file that nobody listens on.
        ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(stale);
    }
    gameserver::Server server({.dbPath = db.path(), .localSocket = path});
    const int port = server.Start();
    ASSERT_EQ(server.localSocket(), path);
    struct stat st {};
    // lstat looks at the path itself and would not follow a link put in its place.
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    const std::string request = "POST /get_config.php HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    // The request asks for a close, so both reads end with the full reply and not at the time
    // limit.
    Raw tcp(port), local(path);
    ASSERT_TRUE(tcp.connected() && local.connected());
    tcp.Send(request);
    local.Send(request);
    std::string overTcp = tcp.ReadUntilClosed(), overLocal = local.ReadUntilClosed();
    EXPECT_EQ(StatusLine(overLocal), "HTTP/1.1 200 OK");
    EXPECT_EQ(Body(overLocal), Body(overTcp));

    // A second server on the same path does not take the live one's socket.
    TempDb other;
    // It has a database of its own, so the path is all the two share. Unlike the stale file above,
    // this socket has a live listener, and that must make the difference.
    gameserver::Server second({.dbPath = other.path(), .localSocket = path});
    second.Start();
    EXPECT_EQ(second.localSocket(), "");
    second.Stop();
    // The second server's Stop must leave alone a file that it did not create.
    EXPECT_EQ(::lstat(path.c_str(), &st), 0);

    server.Stop();
    EXPECT_NE(::lstat(path.c_str(), &st), 0);

    // No socket where one cannot be: a file of another kind (kept), a path too long for one.
    const std::string file = (db.dir() / "notes.txt").string();
    { std::ofstream(file) << "kept"; }
    // 120 letters alone exceed the 108 bytes that Linux gives a socket path. In both cases Start
    // still returns a port, and the empty localSocket() tells the caller to use TCP.
    for (const std::string& where : {file, (db.dir() / std::string(120, 'x')).string()}) {
        gameserver::Server s({.dbPath = db.path(), .localSocket = where});
        EXPECT_GT(s.Start(), 0);
        EXPECT_EQ(s.localSocket(), "") << where;
    }
    // Clearing away a stale socket must not extend to an ordinary file that happens to have the
    // same path.
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

// The game's client takes the local socket for the addresses routed to it, and TCP for the rest.
TEST(HttpFront, TheGamesClientReachesTheLocalSocketForItsRoutedAddressOnly) {
    TempDb db;
    gameserver::Server server({.dbPath = db.path(), .localSocket = (db.dir() / "s.sock").string()});
    server.Start();
    TestWorld w;
    auto& http = platform::HttpClient::Current();
    // Nothing listens on TCP port 1: only the socket can answer there.
    http.RouteLocal("http://127.0.0.1:1/", server.localSocket());
    std::optional<platform::HttpReply> routed, direct, other, large;
    // The callbacks write into locals by reference, so the loop below has to collect all four
    // replies before the function ends.
    http.Post("http://127.0.0.1:1/get_config.php", {}, [&](const platform::HttpReply& r) { routed = r; });
    // A body well past a local socket's default send buffer, as a save's is.
    http.Post("http://127.0.0.1:1/get_config.php", {{"pad", std::string(600000, 'x')}},
              [&](const platform::HttpReply& r) { large = r; });
    // Goes to the server's own address, which has no route, and so gives the TCP answer to compare
    // the routed one with.
    http.Post(server.baseUrl() + "get_config.php", {}, [&](const platform::HttpReply& r) { direct = r; });
    // Same port and path but another host: the route must not catch it, and with no listener there
    // it has to end as a connection failure.
    http.Post("http://127.0.0.2:1/get_config.php", {}, [&](const platform::HttpReply& r) { other = r; });
    // The bound on the rounds turns a reply that never comes into a failed assertion instead of a
    // hang.
    for (int i = 0; i < 2000 && !(routed && direct && other && large); ++i) {
        http.Wait(0.01);
        w.Step();
    }
    ASSERT_TRUE(routed && direct && other && large);
    EXPECT_TRUE(large->ok()) << large->error;
    EXPECT_TRUE(routed->ok()) << routed->error;
    EXPECT_FALSE(routed->text().empty());
    EXPECT_EQ(routed->text(), direct->text());
    EXPECT_EQ(other->failure, platform::HttpFailure::Connection);
}

}  // namespace
