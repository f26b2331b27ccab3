/*
 * Runs the HTTP client against local servers and checks what goes over the wire, how each failure
 * is reported and when replies are handed out. A request is started with a callback or awaited in
 * a routine, and its reply is delivered while the world steps frames, so each test keeps stepping
 * until the reply is in. The servers record the requests they receive, which lets a test check the
 * encoding, count what was sent and see which connection carried it. Connection reuse, delivery
 * order across frames, a paused game and the end of the world each have their own test.
 */
#include "platform/HttpClient.h"

#include "support/LoopbackServer.h"
#include "support/TestWorld.h"

#include "engine/Component.h"
#include "engine/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

using platform::HttpClient;
using platform::HttpFailure;
using platform::HttpFields;
using platform::HttpReply;

namespace {

// Steps frames until `done` holds, giving the server's threads time; false after `wallSeconds`.
bool RunUntil(TestWorld& w, const std::function<bool()>& done, double wallSeconds = 5) {
    // The limit is in wall time, so it also works while the game's time scale is 0. A condition
    // that already holds returns at once without stepping a frame.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        w.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

LoopbackServer::Response Ok(std::string body = "OK") { return {200, std::move(body)}; }

}  // namespace

TEST(HttpClient, FormPostSendsFieldsInOrderWithEveryValuePercentEncoded) {
    LoopbackServer server([](const auto&) { return Ok(); });
    TestWorld w;
    std::optional<HttpReply> got;
    HttpClient::Current().Post(server.Url("/save_data.php"),
                               {{"user_id", "abc123"},
                                {"log_type", "a&b=c"},
                                {"name", "한글 닉"},
                                {"data", "x+y/z=="},
                                {"note", "100% #1?\r\n"},
                                {"empty", ""},
                                {"k y", "v"}},
                               [&](const HttpReply& r) { got = r; });
    ASSERT_TRUE(RunUntil(w, [&] { return got.has_value(); }));

    EXPECT_TRUE(got->ok()) << got->error;
    EXPECT_EQ(got->text(), "OK");
    auto requests = server.requests();
    // Exactly one entry also shows that the post was not sent twice.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/save_data.php");
    EXPECT_NE(requests[0].head.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos);
    // A space becomes %20 and not a plus sign, and a real plus becomes %2B. Korean text is escaped
    // byte by byte in UTF-8, so one syllable gives three escapes. An empty value keeps its
    // "empty=", and names are encoded like values, as "k y" shows.
    EXPECT_EQ(requests[0].body,
              "user_id=abc123&log_type=a%26b%3Dc&name=%ED%95%9C%EA%B8%80%20%EB%8B%89&data=x%2By%2Fz%3D%3D"
              "&note=100%25%20%231%3F%0D%0A&empty=&k%20y=v");
}

// Long texts are encoded sixteen bytes at a time: every byte value, at every place in and past
// such a block, in a text of every length around the block size, against RFC 3986's rule.
TEST(HttpClient, EveryByteIsEncodedWhereverItStandsInALongText) {
    const std::string unreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
    auto byRule = [&](const std::string& text) {
        // The plain reference to compare with, one byte at a time: '+' is 0x2B, so c >> 4 gives
        // '2' and c & 15 gives 'B', making "%2B". The loop reads unsigned chars because a negative
        // value would index outside the table.
        static const char hex[] = "0123456789ABCDEF";
        std::string out;
        for (unsigned char c : text) {
            if (unreserved.find(static_cast<char>(c)) != std::string::npos) {
                out += static_cast<char>(c);
            } else {
                out += {'%', hex[c >> 4], hex[c & 15]};
            }
        }
        return out;
    };
    // The lengths cover a text just short of one block, a full block, one byte more, both sides of
    // two blocks, and three full blocks. Together they have 160 positions, so with 256 byte values
    // 40,960 texts are compared.
    for (std::size_t length : {15u, 16u, 17u, 31u, 33u, 48u}) {
        for (std::size_t at = 0; at < length; ++at) {
            for (int byte = 0; byte < 256; ++byte) {
                std::string text;
                // The filler mixes bytes that stay with bytes that are escaped. Its period of 12
                // does not divide 16, so the pattern falls differently in successive blocks.
                for (std::size_t i = 0; i < length; ++i) text += "Az9-._~qq+/="[i % 12];
                text[at] = static_cast<char>(byte);
                ASSERT_EQ(HttpClient::Encode(text), byRule(text)) << "byte " << byte << " at " << at << " of " << length;
            }
        }
    }
    // A form of such texts is the same fields joined.
    HttpFields form{{"data", std::string(40, '+') + "abc/="}, {"", ""}, {"k~", std::string(20, '\xED')}};
    // A field with an empty name and an empty value still leaves its "=", hence the "&=&" in the
    // middle. The tilde in the last name is unreserved and stays as it is.
    EXPECT_EQ(HttpClient::FormBody(form),
              "data=" + byRule(form[0].second) + "&=&k~=" + byRule(form[2].second));
}

TEST(HttpClient, QueryGetEncodesValuesSoTheyCannotAddParameters) {
    LoopbackServer server([](const auto&) { return Ok(""); });
    TestWorld w;
    std::optional<HttpReply> got;
    HttpClient::Current().Get(server.Url("/load_data.php?v=1"),
                              {{"user_id", "x&user_id=victim"}, {"inside_id", "a b#c"}},
                              [&](const HttpReply& r) { got = r; });
    ASSERT_TRUE(RunUntil(w, [&] { return got.has_value(); }));

    EXPECT_TRUE(got->ok());
    EXPECT_EQ(got->text(), "");                       // an empty body is a reply like any other
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    // The address already has a query, so the fields follow with "&". The "&" and "=" inside the
    // first value are escaped, which keeps it a single user_id parameter.
    EXPECT_EQ(requests[0].target, "/load_data.php?v=1&user_id=x%26user_id%3Dvictim&inside_id=a%20b%23c");
}

TEST(HttpClient, QueryIsJoinedToTheAddressWhereverItsQueryStands) {
    struct Case {
        const char* url;
        HttpFields query;
        const char* expected;
    };
    // The joiner is "?" when the address has no query and is left out when it already ends in "?"
    // or "&". A fragment has to stay last, so the query goes in before "#top". An empty query
    // leaves the address untouched.
    const Case cases[] = {
        {"http://h/p", {}, "http://h/p"},
        {"http://h/p", {{"a", "1"}, {"b", "2"}}, "http://h/p?a=1&b=2"},
        {"http://h/p?", {{"a", "1"}}, "http://h/p?a=1"},
        {"http://h/p?x=0&", {{"a", "1"}}, "http://h/p?x=0&a=1"},
        {"http://h/p#top", {{"a", "1"}}, "http://h/p?a=1#top"},
    };
    for (const auto& c : cases) EXPECT_EQ(HttpClient::WithQuery(c.url, c.query), c.expected) << c.url;
}

TEST(HttpClient, PlainHttpGoesToLoopbackOnlyAndOtherSchemesNowhere) {
    // Plain http is accepted for the whole 127.x.x.x range, for localhost in any letter case and
    // for ::1. With https the host does not matter, so even a private address passes.
    const char* allowed[] = {
        "http://127.0.0.1:8080/time_check.php", "http://127.12.0.9/", "http://localhost:1/x",
        "http://LocalHost/",                     "http://[::1]:8080/",  "https://example.com/time_check.php",
        "https://10.0.0.1/",
    };
    const char* refused[] = {
        "http://example.com/",        "http://127.0.0.1.example.com/", "http://localhost.example.com/",
        "http://10.0.0.1/",           "http://0.0.0.0/",                "http://[::2]/",
        "http://[::ffff:10.0.0.1]/",  "ftp://127.0.0.1/",               "file:///etc/passwd",
        "gopher://localhost/",        "127.0.0.1/no-scheme",           "",
        "http://",                    "http://exa mple.com/",
    };
    // AddressProblem reports what is wrong, so a result that tests false means the address may be
    // used.
    for (const char* url : allowed) EXPECT_FALSE(HttpClient::AddressProblem(url)) << url;
    for (const char* url : refused) EXPECT_TRUE(HttpClient::AddressProblem(url)) << url;
}

TEST(HttpClient, EveryWayOfFailingArrivesAsItsKind) {
    // In a response the third value is a delay in seconds, and the fourth makes the server hang up
    // without replying.
    LoopbackServer server([](const LoopbackServer::Request& r) -> LoopbackServer::Response {
        if (r.target == "/500") return {500, "boom"};
        if (r.target == "/404") return {404, ""};
        if (r.target == "/hangup") return {200, "", 0, true};
        if (r.target == "/slow") return {200, "late", 3.0};
        if (r.target == "/big") return {200, std::string(100, 'x')};
        return Ok();
    });
    // Nothing listens on this port, so the attempt to connect fails.
    std::string closed = "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/";
    struct Case {
        std::string url;
        double timeout;
        HttpFailure expected;
        long status;
    };
    // The status stays 0 when no answer came or none was asked for. The oversized reply keeps its
    // 200, because the status had arrived before the body went over the limit.
    const Case cases[] = {
        {server.Url("/500"), 5, HttpFailure::Status, 500},
        {server.Url("/404"), 5, HttpFailure::Status, 404},
        {server.Url("/hangup"), 5, HttpFailure::Connection, 0},
        {closed, 5, HttpFailure::Connection, 0},
        {server.Url("/slow"), 0.3, HttpFailure::Timeout, 0},
        {server.Url("/big"), 5, HttpFailure::Oversized, 200},
        {"http://example.com/time_check.php", 5, HttpFailure::Refused, 0},
        {"ftp://127.0.0.1/", 5, HttpFailure::Refused, 0},
        {"not an address", 5, HttpFailure::Refused, 0},
        {server.Url("/fine"), 5, HttpFailure::None, 200},
    };
    TestWorld w;
    auto& http = HttpClient::Current();
    // Fifty bytes is less than the 100 that "/big" sends, yet leaves room for the short bodies
    // such as "boom".
    http.maxReplyBytes = 50;
    // Sized before any request starts, so a callback only fills its own slot and the vector never
    // has to grow.
    std::vector<std::optional<HttpReply>> got(std::size(cases));
    // All requests are out at once. The index is captured by value, since the loop will have moved
    // on by the time a callback runs.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        http.Post(cases[i].url, {{"user_id", "u"}}, [&, i](const HttpReply& r) { got[i] = r; }, cases[i].timeout);
    ASSERT_TRUE(RunUntil(w, [&] { return http.pending() == 0; }));

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        ASSERT_TRUE(got[i]) << cases[i].url;
        EXPECT_EQ(got[i]->failure, cases[i].expected) << cases[i].url << ": " << got[i]->error;
        EXPECT_EQ(got[i]->status, cases[i].status) << cases[i].url;
        EXPECT_EQ(got[i]->ok(), cases[i].expected == HttpFailure::None);
    }
    EXPECT_EQ(got[0]->text(), "boom");     // an error page is kept for the log
    // The six are /500, /404, /hangup, /slow, /big and /fine. Of the other four, one went to the
    // closed port and three were refused.
    EXPECT_EQ(server.requests().size(), 6u);   // refused addresses were never contacted
}

TEST(HttpClient, AKeptConnectionCarriesTheNextRequestAndNoRequestIsSentTwice) {
    // The server keeps connections open but drops one after 0.3 s of quiet. Its "/slow" answer
    // takes 0.6 s, well beyond the 0.2 s time-out of that step.
    LoopbackServer server(
        [](const LoopbackServer::Request& r) -> LoopbackServer::Response {
            if (r.target == "/hangup") return {200, "", 0, true};
            if (r.target == "/slow") return {200, "late", 0.6};
            return Ok(r.target.substr(1));
        },
        /*keepAlive=*/true, /*idleSeconds=*/0.3);
    struct Step {
        const char* path;
        double pauseBefore;     // seconds of quiet before the request
        double timeout;
        HttpFailure failure;
        const char* body;
        bool sameConnection;    // came on the connection of the request before
    };
    // The order of the steps is the test: each one finds the connection in the state the step
    // before left it. After a hang-up or a time-out the connection is given up, so "/three" and
    // "/four" each need a new one.
    const Step steps[] = {
        {"/one", 0, 5, HttpFailure::None, "one", false},
        {"/two", 0, 5, HttpFailure::None, "two", true},
        // The connection closes without a reply: a failure, not a second send on a new one.
        {"/hangup", 0, 5, HttpFailure::Connection, "", true},
        {"/three", 0, 5, HttpFailure::None, "three", false},
        // A reply that comes after the time-out must not answer the next request.
        {"/slow", 0, 0.2, HttpFailure::Timeout, "", true},
        {"/four", 0, 5, HttpFailure::None, "four", false},
        // The server closed the idle connection meanwhile.
        {"/five", 0.6, 5, HttpFailure::None, "five", false},
    };
    TestWorld w;
    auto& http = HttpClient::Current();
    for (const Step& step : steps) {
        // No frame runs during this pause. The 0.6 s before "/five" is longer than the server's
        // idle limit, so the kept connection is gone by then.
        std::this_thread::sleep_for(std::chrono::duration<double>(step.pauseBefore));
        std::optional<HttpReply> got;
        http.Post(server.Url(step.path), {{"user_id", "u"}}, [&](const HttpReply& r) { got = r; }, step.timeout);
        // Each reply is awaited before the next request starts, so there is never a second request
        // competing for the connection.
        ASSERT_TRUE(RunUntil(w, [&] { return got.has_value(); })) << step.path;
        EXPECT_EQ(got->failure, step.failure) << step.path << ": " << got->error;
        if (step.failure == HttpFailure::None) {
            EXPECT_EQ(got->text(), step.body) << step.path;
        }
    }
    auto requests = server.requests();
    // As many requests as steps: a second send of "/hangup" would add an entry here.
    ASSERT_EQ(requests.size(), std::size(steps));
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(requests[i].target, steps[i].path);
        // The first request has none before it to compare with, and the check on i also keeps the
        // index from going below zero.
        const bool same = i > 0 && requests[i].connection == requests[i - 1].connection;
        EXPECT_EQ(same, steps[i].sameConnection) << steps[i].path;
        EXPECT_EQ(requests[i].body, "user_id=u") << steps[i].path;
    }
}

TEST(HttpClient, FinishedRequestsAreHandedOutOnePerFrameInTheOrderTheyFinished) {
    LoopbackServer server([](const LoopbackServer::Request& r) -> LoopbackServer::Response {
        // "/a" is asked first but takes 0.6 s, "/c" takes 0.3 s and "/b" answers at once, so the
        // expected order is b, c, a.
        if (r.target == "/a") return {200, "a", 0.6};
        if (r.target == "/c") return {200, "c", 0.3};
        return Ok("b");
    });
    TestWorld w;
    auto& http = HttpClient::Current();
    std::vector<std::pair<std::string, std::uint64_t>> arrivals;
    for (const char* path : {"/a", "/b", "/c"})
        http.Get(server.Url(path), {}, [&](const HttpReply& r) {
            arrivals.emplace_back(r.text(), engine::Time::frameCount());
        });
    ASSERT_TRUE(RunUntil(w, [&] { return arrivals.size() == 3; }));

    EXPECT_EQ(arrivals[0].first, "b");
    EXPECT_EQ(arrivals[1].first, "c");
    EXPECT_EQ(arrivals[2].first, "a");
    // Strictly increasing frame numbers mean that no two replies shared a frame.
    EXPECT_LT(arrivals[0].second, arrivals[1].second);
    EXPECT_LT(arrivals[1].second, arrivals[2].second);
}

TEST(HttpClient, SeveralRepliesFinishedTogetherComeOnePerFrameInTheOrderTheyWereAskedFor) {
    // The first asked is answered last, but all before any frame runs.
    LoopbackServer server([](const LoopbackServer::Request& r) -> LoopbackServer::Response {
        // The last digit of the path sets the delay: "/x0" waits 0.12 s and "/x4" not at all, so
        // the answers come back in reverse order.
        const int i = r.target.back() - '0';
        return {200, r.target.substr(1), 0.03 * (4 - i)};
    });
    TestWorld w;
    auto& http = HttpClient::Current();
    std::vector<std::string> order;
    std::vector<std::uint64_t> frames;
    for (int i = 0; i < 5; ++i)
        http.Post(server.Url("/x" + std::to_string(i)), {}, [&](const HttpReply& r) {
            order.push_back(r.text());
            frames.push_back(engine::Time::frameCount());
        });
    // Settle does the waiting inside the condition, so the body is empty. It repeats until nothing
    // is left to wait for, and no frame runs meanwhile, so all five replies are ready when the
    // first frame starts.
    while (http.Settle(5.0)) {
    }
    ASSERT_TRUE(RunUntil(w, [&] { return frames.size() == 5; }));
    // Replies that are ready together follow the order of asking, whatever order the server
    // answered in. In the test before, frames ran between the answers and the order of finishing
    // decided.
    EXPECT_EQ(order, (std::vector<std::string>{"x0", "x1", "x2", "x3", "x4"}));
    for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_LT(frames[i - 1], frames[i]);
}

TEST(HttpClient, AReplyIsNeverHandedOutInTheFrameItsRequestWasMadeIn) {
    LoopbackServer server([](const auto&) { return Ok(); });
    TestWorld w;
    auto& http = HttpClient::Current();
    // Zero stands for "not yet", which is what the wait below looks at.
    std::uint64_t asked = 0, answered = 0;
    // Made early in a frame, and answered before that frame's network turn.
    w.world().Post([&] {
        asked = engine::Time::frameCount();
        http.Get(server.Url("/now"), {}, [&](const HttpReply&) { answered = engine::Time::frameCount(); });
        // Waiting here, inside the frame, makes the reply ready before the client's turn in that
        // same frame. Only the rule under test then holds it back.
        while (http.Settle(5.0)) {
        }
    });
    ASSERT_TRUE(RunUntil(w, [&] { return answered != 0; }));
    // Exactly one frame later: neither within the asking frame nor any later than needed.
    EXPECT_EQ(answered, asked + 1);
}

namespace {
// Awaits one request in a routine, as game code does.
class Asker : public engine::Component {
public:
    // Has to be set before the first frame after the component is added, because Start launches
    // the routine that reads it.
    std::string url;
    std::optional<HttpReply> reply;
    void Start() override { StartCoroutine(Ask()); }

private:
    engine::Routine Ask() {
        // A named local of the routine, so the form stays alive while the routine is suspended.
        HttpFields form{{"user_id", "u"}};
        // A failure comes back as an ordinary reply with its failure field set, so the routine
        // carries on in either case and the caller looks at the result.
        reply = co_await platform::HttpClient::Current().Post(url, form);
    }
};
}  // namespace

TEST(HttpClient, AnAwaitingRoutineResumesWithTheReplyOrTheFailureEvenWhileTheGameIsPaused) {
    LoopbackServer server([](const auto&) { return Ok("12:00@x"); });
    TestWorld w;
    engine::Time::SetTimeScale(0);   // the reconnect probe waits while game time stands still
    auto& good = w.Add<Asker>("good");
    good.url = server.Url("/time_check.php");
    auto& bad = w.Add<Asker>("bad");
    bad.url = "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/time_check.php";
    // Both replies must come in although scaled time stands still, so waiting on a request cannot
    // depend on game time.
    ASSERT_TRUE(RunUntil(w, [&] { return good.reply && bad.reply; }));

    EXPECT_TRUE(good.reply->ok());
    EXPECT_EQ(good.reply->text(), "12:00@x");
    EXPECT_EQ(bad.reply->failure, HttpFailure::Connection);
}

TEST(HttpClient, AFailingHandlerIsLoggedAndLaterRepliesStillArrive) {
    LoopbackServer server([](const auto&) { return Ok(); });
    TestWorld w;
    auto& http = HttpClient::Current();
    bool second = false;
    // The exception is thrown inside the client's delivery. The client has to catch it and log its
    // text, or it would escape through the frame step and end the test.
    http.Post(server.Url("/1"), {}, [](const HttpReply&) { throw std::runtime_error("handler broke"); });
    http.Post(server.Url("/2"), {}, [&](const HttpReply&) { second = true; });
    // The two may finish in either order; wait for both.
    ASSERT_TRUE(RunUntil(w, [&] { return second && w.world().Messages().Contains("handler broke"); }));
}

TEST(HttpClient, RequestsStillOutWhenTheWorldEndsAreDroppedQuietly) {
    LoopbackServer server([](const auto&) { return LoopbackServer::Response{200, "late", 1.0}; });
    // Declared outside the block so that it outlives the world; the callback holds a reference to
    // it.
    bool called = false;
    {
        TestWorld w;
        HttpClient::Current().Post(server.Url("/slow"), {}, [&](const HttpReply&) { called = true; });
        // Three frames get the request under way, while its answer takes a full second. The world
        // therefore ends at the brace with the request still out, and its callback must not be run
        // during the shutdown.
        w.Step(3);
    }
    EXPECT_FALSE(called);
}
