// The game chat of the server stand-in under load, over HTTP with one request per connection as
// the game sends them: 100 clients poll "chat/get_chat_2.php" once a second (with the cursor of
// their last reply; a tenth of them on their guild's channel, as its master) and 10 post
// "chat/chatUp_2.php" once a second, for CHAT_LOAD_SECONDS (default 3; the goal is read at 60). Counters: p50_ms and
// p99_ms over both scripts (and per script), errors (no answer, an error status, a refused post
// or an unreadable poll reply) and server_cpu (the process's CPU time over the wall time: the
// stand-in's share of one core, the clients' few requests included).

#include "server/FormCodec.h"
#include "server/Server.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPollers = 100;
constexpr int kPosters = 10;

double RunSeconds() {
    const char* text = std::getenv("CHAT_LOAD_SECONDS");
    double seconds = text ? std::atof(text) : 3.0;
    // atof gives 0 for text that is not a number, so an empty, unreadable, zero or negative
    // setting falls back to 3 seconds.
    return seconds > 0 ? seconds : 3.0;
}

double CpuSeconds() {
    rusage usage{};
    // RUSAGE_SELF sums all threads of the process, so only the difference between two readings
    // says what the load cost.
    getrusage(RUSAGE_SELF, &usage);
    auto sec = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return sec(usage.ru_utime) + sec(usage.ru_stime);
}

// Shared by all client threads. The mutex guards the two vectors, which each thread appends to
// once as it ends; errors is atomic because it is counted during the run without the lock.
struct Figures {
    std::mutex mutex;
    std::vector<double> pollMs, postMs;
    std::atomic<long> errors{0};
};

std::string Query(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    // Only values are encoded, so keys must already be fit for a URL. Fields user_id=master and
    // channel=0 give "?user_id=master&channel=0".
    for (const auto& [k, v] : fields) out += (out.empty() ? "?" : "&") + k + "=" + gameserver::FormCodec::Encode(v);
    return out;
}

// A GET of a script; the body, or none on a failure (counted).
std::optional<std::string> Get(int port, const std::string& script, const std::vector<std::pair<std::string, std::string>>& q,
                               std::vector<double>& latencies, Figures& figures) {
    // A new client for each call gives each request its own connection. The timeouts turn a silent
    // server into a counted error, so the final joins are not held up for good.
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    auto start = Clock::now();
    auto reply = client.Get(("/" + script + Query(q)).c_str());
    // Recorded before the reply is checked, so failed requests and timeouts weigh on the
    // percentiles too. The vector is the calling thread's own and needs no lock.
    latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (!reply || reply->status != 200) {
        ++figures.errors;
        return std::nullopt;
    }
    return reply->body;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // The index is the count times p, rounded down: 300 values at 0.99 give index 297. The clamp
    // keeps p = 1 on the last value.
    return values[std::min(values.size() - 1, static_cast<std::size_t>(static_cast<double>(values.size()) * p))];
}

void BM_ChatLoad(benchmark::State& state) {
    // The process id keeps benchmarks running at the same time out of each other's database.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("chat-load-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Figures figures;
    double wall = 0, cpu = 0;
    for (auto _ : state) {
        gameserver::Server server({.dbPath = (dir / "bench.sqlite").string(), .workers = 8});
        int port = server.Start();
        server.PutAccount("master", "길드장");
        // These accounts serve twice: the posters write as them, and the pollers outside the guild
        // read as them.
        for (int i = 0; i < kPosters; ++i) server.PutAccount("poster" + std::to_string(i), "작성자" + std::to_string(i));
        {
            // The guild's name must match the channel its pollers ask for below. This request is
            // sent before the clocks are read, so it stays out of the figures.
            httplib::Client setup("127.0.0.1", port);
            std::string form = "user_id=master&type=guild_create&guild_name=" + gameserver::FormCodec::Encode("부하") +
                               "&guild_jointype=D&guild_notice=" + gameserver::FormCodec::Encode("공지입니다") +
                               "&guild_info=" + gameserver::FormCodec::Encode("소개입니다") + "&guild_limitstage=0&skin_index=0";
            setup.Post("/guild/guild_proc.php", form, "application/x-www-form-urlencoded");
        }
        const double seconds = RunSeconds();
        const auto start = Clock::now();
        const auto end = start + std::chrono::duration<double>(seconds);
        const double cpuStart = CpuSeconds();
        std::vector<std::thread> threads;
        for (int i = 0; i < kPollers; ++i) {
            threads.emplace_back([&, i] {
                std::vector<double> latencies;
                std::string cursor = "start";
                // Pollers 0, 10, 20 and so on take the guild channel, ten in all; the rest read
                // channel "0" as poster1 to poster9.
                const std::string channel = i % 10 == 0 ? "부하" : "0";
                const std::string reader = i % 10 == 0 ? "master" : "poster" + std::to_string(i % kPosters);
                // Spread over the second, as real clients are.
                auto next = start + std::chrono::milliseconds(i * 1000 / kPollers);
                // Poller 37 sends at 370 ms, 1370 ms, 2370 ms and so on. The next time is counted
                // from the schedule, not from the reply, so a slow answer does not lower the load;
                // a late thread sends at once.
                while (next < end) {
                    std::this_thread::sleep_until(next);
                    next += std::chrono::seconds(1);
                    auto body = Get(port, "chat/get_chat_2.php", {{"user_id", reader}, {"client_chat_num", cursor}, {"channel", channel}},
                                    latencies, figures);
                    // Get has already counted a missing body, and "skip" is a valid answer without
                    // a new cursor; either way the next poll repeats the old one.
                    if (!body || *body == "skip") continue;
                    auto last = body->rfind("<br/>");
                    // A readable reply holds at least two "<br/>" marks: "a<br/>b<br/>17" moves
                    // the cursor to "17", while "a<br/>17" counts as an error and leaves it alone.
                    if (last == std::string::npos || body->find("<br/>") == last) {
                        ++figures.errors;
                        continue;
                    }
                    cursor = body->substr(last + 5);
                }
                std::lock_guard lock(figures.mutex);
                figures.pollMs.insert(figures.pollMs.end(), latencies.begin(), latencies.end());
            });
        }
        for (int i = 0; i < kPosters; ++i) {
            threads.emplace_back([&, i] {
                std::vector<double> latencies;
                const std::string name = "작성자" + std::to_string(i);
                // Posters start at 37, 137, up to 937 ms, which falls between the pollers' 10 ms
                // slots.
                auto next = start + std::chrono::milliseconds(37 + i * 100);
                for (int n = 0; next < end; ++n) {
                    std::this_thread::sleep_until(next);
                    next += std::chrono::seconds(1);
                    auto body = Get(port, "chat/chatUp_2.php",
                                    {{"user_id", "poster" + std::to_string(i)}, {"name", name}, {"skin_index", "skin0"}, {"content", "메시지 " + std::to_string(n)},
                                     {"channel", "0"}, {"guild_name", ""}},
                                    latencies, figures);
                    // Only a body other than "SUCCESS" is counted here, since Get has counted the
                    // requests without one.
                    if (body && *body != "SUCCESS") ++figures.errors;
                }
                std::lock_guard lock(figures.mutex);
                figures.postMs.insert(figures.postMs.end(), latencies.begin(), latencies.end());
            });
        }
        // After the joins no thread touches figures, so the code below reads it without the lock.
        // Both clocks are read before Stop, which keeps the shutdown out of the figures.
        for (auto& t : threads) t.join();
        wall = std::chrono::duration<double>(Clock::now() - start).count();
        cpu = CpuSeconds() - cpuStart;
        server.Stop();
    }
    std::filesystem::remove_all(dir);

    // The joint percentiles need the samples of both scripts together; they cannot be worked out
    // from the separate percentiles.
    std::vector<double> all = figures.pollMs;
    all.insert(all.end(), figures.postMs.begin(), figures.postMs.end());
    state.counters["p50_ms"] = Percentile(all, 0.5);
    state.counters["p99_ms"] = Percentile(all, 0.99);
    state.counters["poll_p50_ms"] = Percentile(figures.pollMs, 0.5);
    state.counters["poll_p99_ms"] = Percentile(figures.pollMs, 0.99);
    state.counters["post_p50_ms"] = Percentile(figures.postMs, 0.5);
    state.counters["post_p99_ms"] = Percentile(figures.postMs, 0.99);
    state.counters["requests"] = static_cast<double>(all.size());
    state.counters["errors"] = static_cast<double>(figures.errors.load());
    // 1.5 s of CPU time over 3 s gives 0.5; work on several cores can take it above 1.
    state.counters["server_cpu"] = wall > 0 ? cpu / wall : 0;
}
// One iteration is already a whole timed load. Real time is reported because the main thread
// spends most of it waiting in join.
BENCHMARK(BM_ChatLoad)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
