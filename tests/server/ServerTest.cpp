/*
 * Runs real gameserver::Server objects on loopback ports and talks to them over HTTP, covering
 * start and stop, stored data, routing, injected faults, connection handling and the clock. Most
 * tests start a server, give the port from Start to a client, then compare replies with what the
 * server object itself reports, such as request counts and upload tags. Faults and PutAccount are
 * set on the object directly, without a request.
 */
#include "ServerClient.h"

#include <gtest/gtest.h>

#include <future>

using namespace servertest;

namespace {

TEST(Server, StartsOnAFreeLoopbackPortAndNamesItsBaseUrl) {
    gameserver::Server a, b;
    int portA = a.Start();
    int portB = b.Start();
    EXPECT_GT(portA, 0);
    EXPECT_NE(portA, portB);
    // A second Start on a running server returns the same port instead of opening another.
    EXPECT_EQ(a.Start(), portA);  // already running
    EXPECT_EQ(a.baseUrl(), "http://127.0.0.1:" + std::to_string(portA) + "/");
    EXPECT_EQ(ServerClient(portA).Post("time_check.php", {{"user_id", "x"}}).status, 200);

    a.Stop();
    EXPECT_FALSE(a.IsRunning());
    // Status 0 is the default Reply, which the client returns when httplib has no result, so here
    // it means nobody answered on the port.
    EXPECT_EQ(ServerClient(portA).Post("time_check.php", {{"user_id", "x"}}).status, 0);
}

TEST(Server, APortInUseIsAnError) {
    gameserver::Server a;
    int port = a.Start();
    // Building the server with a taken port is fine; the port is claimed in Start, so that is
    // where the error comes.
    gameserver::Server b({.port = port});
    EXPECT_THROW(b.Start(), std::runtime_error);
}

TEST(Server, UnopenableDatabaseIsAnError) {
    // The database is opened by the constructor, so no Start is needed to see the failure.
    EXPECT_THROW(gameserver::Server({.dbPath = "/nonexistent-folder/x/game.sqlite"}), std::runtime_error);
}

TEST(Server, RestartedServerKeepsItsData) {
    TempDb db;
    const std::string record = Record(GameRecord({{"nickname", "마법사"}, {"level", 7}}));
    {
        // The inner block destroys this server before the next one opens the same database file,
        // so whatever is read later must have come from disk.
        gameserver::Server server({.dbPath = db.path()});
        ServerClient http(server.Start());
        // This save carries no log_type, which is why the upload tags read back below begin with
        // an empty one.
        http.Post("save_data.php", {{"name", "마법사"}, {"user_id", "user01"}, {"data", Record(GameRecord())}});
        http.Post("save_data.php", {{"client_version", "1.0.0"}, {"name", "마법사"}, {"user_id", "user01"},
                                    {"inside_id", "dev1"}, {"log_type", "Exit"}, {"data", record}});
        http.Post("coupon_proc.php", {{"user_id", "user01"}, {"code", "WELCOME"}});
        http.Post("write_error_log.php", {{"user_id", "user01"}, {"nickname", "마법사"}, {"log_data", "trace"}});
    }
    gameserver::Server server({.dbPath = db.path()});
    ServerClient http(server.Start());
    // The stored record comes back byte for byte as the second save sent it, still in Base64.
    EXPECT_EQ(http.Get("load_data.php", {{"user_id", "user01"}}).body, record);
    EXPECT_EQ(http.Get("check_user.php", {{"user_id", "user01"}, {"inside_id", "dev1"}}).body, "기존유저");
    EXPECT_EQ(http.Get("check_user.php", {{"user_id", "user01"}, {"inside_id", "dev2"}}).body, "기기변경");
    EXPECT_EQ(server.UploadTags(), (std::vector<std::string>{"", "Exit"}));
    EXPECT_EQ(server.ErrorReportCount(), 1u);
    // The coupon was used before the restart, so its use must be stored as well for the second try
    // to fail.
    EXPECT_NE(http.Post("coupon_proc.php", {{"user_id", "user01"}, {"code", "WELCOME"}}).body.find("FAIL"),
              std::string::npos);
}

TEST(Server, StopAndStartAgainKeepsAnInMemoryDatabase) {
    gameserver::Server server;
    server.Start();
    server.PutAccount("user01", "마법사", "dev1", Record("{}"));
    // Stop ends only the serving. The in-memory database belongs to the Server object and lasts
    // until that is destroyed.
    server.Stop();
    ServerClient http(server.Start());
    EXPECT_EQ(http.Get("check_user.php", {{"user_id", "user01"}, {"inside_id", "dev1"}}).body, "기존유저");
}

TEST(Server, EveryScriptIsRoutedForGetAndPostAndNothingElseIs) {
    gameserver::Server server;
    ServerClient http(server.Start());
    for (const auto& script : gameserver::Server::ScriptNames()) {
        SCOPED_TRACE(script);
        // Empty requests may well be refused by a script, so only the arrival of a reply is
        // checked; the count of 2 shows that the POST and the GET both reached it.
        EXPECT_NE(http.Post(script, {}).status, 0);
        EXPECT_NE(http.Get(script).status, 0);
        EXPECT_EQ(server.RequestCount(script), 2);
    }
    EXPECT_EQ(http.Get("time_check.php", {{"user_id", "u"}}).status, 200);
    // Near misses of a real name. The first has an X for the dot, which would match if the name
    // were used as a regular expression, where a bare dot stands for any character.
    for (const char* path : {"time_checkXphp", "admin.php", "../time_check.php", "time_check.php/x", "TIME_CHECK.PHP"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(http.Post(path, {}).status, 404);
    }
}

TEST(Server, FaultsAnswerTheirStatusForTheirCountThenTheScriptRunsAgain) {
    gameserver::Server server;
    ServerClient http(server.Start());
    server.SetFault("time_check.php", {.status = 500, .body = "boom", .times = 2});
    EXPECT_EQ(http.Post("time_check.php", {{"user_id", "u"}}).status, 500);
    Reply second = http.Post("time_check.php", {{"user_id", "u"}});
    EXPECT_EQ(second.status, 500);
    EXPECT_EQ(second.body, "boom");
    EXPECT_EQ(http.Post("time_check.php", {{"user_id", "u"}}).status, 200);
    // Faulted requests count too: two answered with 500 and one by the script make 3.
    EXPECT_EQ(server.RequestCount("time_check.php"), 3);
    EXPECT_EQ(server.RequestCount("save_data.php"), 0);

    // A fault can stand in for any reply, such as a maintenance answer to a save.
    server.SetFault("save_data.php", {.status = 200, .body = "DROVANER_SERVER_CHECK@점검"});
    EXPECT_EQ(http.Post("save_data.php", {}).body, "DROVANER_SERVER_CHECK@점검");
    server.ClearFaults();
    EXPECT_NE(http.Post("save_data.php", {}).body, "DROVANER_SERVER_CHECK@점검");
}

TEST(Server, ADelayedReplyArrivesLateAndStopCutsTheDelayShort) {
    gameserver::Server server;
    int port = server.Start();
    server.SetFault("time_check.php", {.delay = std::chrono::milliseconds(300), .times = 1});
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ServerClient(port).Post("time_check.php", {{"user_id", "u"}}).status, 200);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));

    // An hour is far beyond the client's 15 s read timeout and any test run, so only Stop can end
    // this wait in time.
    server.SetFault("time_check.php", {.delay = std::chrono::hours(1)});
    // Post blocks until it has a reply or gives up, so it needs a thread of its own while this one
    // calls Stop.
    auto pending = std::async(std::launch::async, [port] {
        return ServerClient(port).Post("time_check.php", {{"user_id", "u"}});
    });
    while (server.RequestCount("time_check.php") < 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The loop above waits for a count of 2, the first being the 300 ms request, so the slow
    // request is known to be inside the server by now. Stopping earlier could miss it and prove
    // nothing.
    server.Stop();  // must not wait for the hour
    // The reply itself is ignored, since the test is about Stop returning; get only waits for the
    // thread to finish.
    pending.get();
    EXPECT_FALSE(server.IsRunning());
}

TEST(Server, StopDoesNotWaitForAClientThatKeepsItsConnection) {
    gameserver::Server server;
    httplib::Client client("127.0.0.1", server.Start());
    client.set_keep_alive(true);
    auto reply = client.Post("/time_check.php", "user_id=u", "application/x-www-form-urlencoded");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->get_header_value("Connection"), "keep-alive");
    auto start = std::chrono::steady_clock::now();
    server.Stop();
    // The client object is still alive and holding its connection here, so a Stop that waited for
    // it to close would overrun the two seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(Server, KeptAliveConnectionsServeRequestAfterRequest) {
    gameserver::Server server({.keepAlive = true});
    int port = server.Start();
    // The first request on the connection gets an error reply, to show that a 503 does not end the
    // connection for those after it.
    server.SetFault("get_config.php", {.status = 503, .times = 1});
    {
        httplib::Client client("127.0.0.1", port);
        client.set_keep_alive(true);
        // The name is 마법사 in percent-encoded UTF-8. The 100000-character nickname grows by a third
        // in Base64, so the second request has a body of over 133000 bytes that must be read to
        // its end before the third can be understood.
        const std::string form = "name=%EB%A7%88%EB%B2%95%EC%82%AC&user_id=u1&data=" +
                                 Escape(Record(GameRecord({{"nickname", std::string(100000, 'x')}})));
        auto first = client.Post("/get_config.php", "", "application/x-www-form-urlencoded");
        auto second = client.Post("/save_data.php", form, "application/x-www-form-urlencoded");
        auto third = client.Post("/time_check.php", "user_id=u1", "application/x-www-form-urlencoded");
        ASSERT_TRUE(first && second && third);
        EXPECT_EQ(first->status, 503);
        EXPECT_EQ(second->body, "신규유저 데이터 입력 성공");
        EXPECT_EQ(third->status, 200);
        EXPECT_NE(third->get_header_value("Connection"), "close");
    }
    server.Stop();
}

TEST(Server, AClientThatHangsUpBeforeTheReplyHarmsNothing) {
    gameserver::Server server;
    int port = server.Start();
    // 3 MiB of text becomes more than 4 MiB in Base64, so the reply is long enough that the server
    // is not done with it in one small write.
    std::string big = Record(GameRecord({{"nickname", std::string(3 * 1024 * 1024, 'x')}}));
    server.PutAccount("user01", "마법사", "dev1", big);
    server.SetFault("load_data.php", {.delay = std::chrono::milliseconds(300), .times = 1});
    {
        httplib::Client impatient("127.0.0.1", port);
        // Zero seconds and 50000 microseconds: the client gives up after 50 ms, well before the
        // 300 ms delay is over.
        impatient.set_read_timeout(0, 50000);
        EXPECT_FALSE(impatient.Get("/load_data.php?user_id=user01"));
    }
    // The server wrote into a closed connection; it must still be alive and answering.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // The fault was set for one request and is used up, so this reply comes undelayed, and its
    // size shows it is whole.
    EXPECT_EQ(ServerClient(port).Get("load_data.php", {{"user_id", "user01"}}).body.size(), big.size());
}

TEST(Server, AClockOffsetRunsTheClockThatFarAheadOfTheMachines) {
    gameserver::Server plain;
    gameserver::Server ahead({.clockOffset = std::chrono::hours(1)});
    const auto behind = gameserver::ServerClock::Parse(plain.Now());
    const auto later = gameserver::ServerClock::Parse(ahead.Now());
    ASSERT_TRUE(behind && later);
    // Both times are whole seconds read one after the other. If a second ticks over between the
    // reads the difference is 3601, hence the tolerance of 1.
    EXPECT_NEAR(static_cast<double>((*later - *behind).count()), 3600, 1);
}

TEST(Server, AFixedClockCanRunBackwards) {
    gameserver::Server server;
    ServerClient http(server.Start());
    server.SetTime("2026-01-01 00:00:10");
    // The first 21 characters are the date (10), the time (8), the weekday (1) and two slashes. 1
    // January 2026 is a Thursday, 4 when counting from Sunday as 0.
    EXPECT_EQ(http.Post("time_check.php", {{"user_id", "u"}}).body.substr(0, 21), "2026-01-01/00:00:10/4");
    server.SetTime("2025-12-31 23:59:59");
    EXPECT_EQ(http.Post("time_check.php", {{"user_id", "u"}}).body.substr(0, 21), "2025-12-31/23:59:59/3");
    // SetTime takes the same text form as ServerClock::Parse, with a space between date and time,
    // and throws on anything else.
    EXPECT_THROW(server.SetTime("2025-12-31T23:59:59"), std::invalid_argument);
}

}  // namespace
