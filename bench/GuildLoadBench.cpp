// The guild scripts of the server stand-in under load, over HTTP with one request per connection
// as the game sends them. Phase 1: 50 accounts join and leave one free-join guild at once. Phase 2:
// 50 accounts apply to an approval guild (and leave again once accepted) while its master accepts.
// Each phase runs GUILD_LOAD_SECONDS (default 3; the goal is read at 30). Counters: ops_per_s and
// p99_ms over every request, max_members (the largest member count any view showed),
// in_two_guilds (accounts listed by both guilds at a phase's end), count_mismatches (views whose
// gg_membercount differed from the member rows they listed).

#include "server/FormCodec.h"
#include "server/Server.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Form = std::vector<std::pair<std::string, std::string>>;

constexpr int kAccounts = 50;

// Length of one phase in seconds. atof gives 0 for text it cannot read, so "abc", "0" and a
// negative number all fall back to 3; "30" makes the two phases together last about a minute.
double PhaseSeconds() {
    const char* text = std::getenv("GUILD_LOAD_SECONDS");
    double seconds = text ? std::atof(text) : 3.0;
    return seconds > 0 ? seconds : 3.0;
}

// What all callers add up together. The mutex guards only latenciesMs; the atomics are updated
// straight from the request threads.
struct Figures {
    std::mutex mutex;
    std::vector<double> latenciesMs;
    std::atomic<long> maxMembers{0};
    std::atomic<long> mismatches{0};
    std::atomic<long> failures{0};   // no answer at all
};

// One client with its own latency list. Each thread makes its own Caller, so recording a request
// needs no lock; the Figures it refers to must outlive it.
class Caller {
public:
    Caller(int port, Figures& figures) : client_("127.0.0.1", port), figures_(figures) {
        // With these limits a server that stops answering turns into a counted failure instead of
        // holding up the join at the end of a phase.
        client_.set_connection_timeout(5);
        client_.set_read_timeout(15);
    }
    nlohmann::json Post(const std::string& script, const Form& form) {
        std::string body;
        // Only the values are encoded; the keys are sent as they stand, so they must be plain form
        // names.
        for (const auto& [k, v] : form) body += (body.empty() ? "" : "&") + k + "=" + gameserver::FormCodec::Encode(v);
        auto start = Clock::now();
        auto reply = client_.Post(("/" + script).c_str(), body, "application/x-www-form-urlencoded");
        // Recorded before the reply is looked at, so failed requests also count in ops_per_s and
        // p99_ms.
        latencies_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        // Any status other than 200 counts as a failure too, not just a missing reply.
        if (!reply || reply->status != 200) {
            ++figures_.failures;
            return nlohmann::json();
        }
        // The false turns exceptions off: a malformed body gives a discarded value instead of a
        // throw.
        return nlohmann::json::parse(reply->body, nullptr, false);
    }
    nlohmann::json View(const std::string& userId) {
        auto view = Post("guild/guild_list.php", {{"user_id", userId}});
        // The two counts are compared only for an account that is in a guild; otherwise the first
        // guild listed need not be its own.
        if (view.value("is_guild_member", false) && view["guilds"].is_array() && !view["guilds"].empty()) {
            long count = view["guilds"][0].value("gg_membercount", 0L);
            long rows = static_cast<long>(view["guild_member"].size());
            if (count != rows) ++figures_.mismatches;
            long seen = figures_.maxMembers.load();
            // Raises the shared maximum without a lock. A failed exchange reloads seen: with count
            // 30 and seen 28, if another thread stores 31 first, seen becomes 31 and the loop ends
            // without lowering it.
            while (count > seen && !figures_.maxMembers.compare_exchange_weak(seen, count)) {
            }
        }
        return view;
    }
    nlohmann::json Proc(const std::string& userId, const std::string& type, Form fields = {}) {
        // fields is a copy, so the caller's form stays as it was and can be used again.
        fields.insert(fields.begin(), {{"user_id", userId}, {"type", type}});
        return Post("guild/guild_proc.php", fields);
    }
    // Hands over the latencies in one go. A Caller must therefore be gone before latenciesMs is
    // read, which the joins and the end of the iteration's scope ensure.
    ~Caller() {
        std::lock_guard lock(figures_.mutex);
        figures_.latenciesMs.insert(figures_.latenciesMs.end(), latencies_.begin(), latencies_.end());
    }

private:
    httplib::Client client_;
    Figures& figures_;
    std::vector<double> latencies_;
};

std::string Gidx(Caller& caller, const std::string& master) {
    return std::to_string(caller.View(master)["guilds"][0].value("gg_idx", 0));
}

// Accounts that both masters' views list (as member or applicant).
long InTwoGuilds(Caller& caller, const std::string& masterA, const std::string& masterB) {
    auto names = [&](const std::string& master) {
        std::set<std::string> out;
        auto view = caller.View(master);
        // Applicants count as well as members, so an account that is a member of one guild and
        // still waiting at the other is found.
        for (const char* key : {"guild_member", "guild_wait"})
            for (const auto& row : view[key]) out.insert(row.value("gu_nick", ""));
        return out;
    };
    auto a = names(masterA), b = names(masterB);
    long both = 0;
    // b is a set, so each shared name adds exactly 1.
    for (const auto& n : a) both += b.count(n);
    return both;
}

void BM_GuildLoad(benchmark::State& state) {
    // The process id keeps two runs at the same time off each other's database.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("guild-load-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Figures figures;
    long inTwo = 0;
    double seconds = 0;
    for (auto _ : state) {
        gameserver::Server server({.dbPath = (dir / "bench.sqlite").string()});
        int port = server.Start();
        server.PutAccount("free_m", "자유장");
        server.PutAccount("appr_m", "승인장");
        for (int i = 0; i < kAccounts; ++i) server.PutAccount("acc" + std::to_string(i), "유저" + std::to_string(i));
        Caller setup(port, figures);
        Form free = {{"guild_name", "자유"}, {"guild_jointype", "D"}, {"guild_notice", "공지입니다"},
                     {"guild_info", "소개입니다"}, {"guild_limitstage", "0"}, {"skin_index", "0"}};
        // The copy is changed by position: entry 0 is the guild name and entry 1 the join type, so
        // reordering the form above would overwrite the wrong fields.
        Form approval = free;
        approval[0].second = "승인";
        approval[1].second = "A";
        setup.Proc("free_m", "guild_create", free);
        setup.Proc("appr_m", "guild_create", approval);
        const std::string freeIdx = Gidx(setup, "free_m"), approvalIdx = Gidx(setup, "appr_m");
        const double phase = PhaseSeconds();
        auto start = Clock::now();

        // Phase 1: join and leave the free guild.
        {
            auto end = Clock::now() + std::chrono::duration<double>(phase);
            std::vector<std::thread> threads;
            for (int i = 0; i < kAccounts; ++i) {
                // i is captured by value because the loop moves on while the thread runs. The rest
                // is by reference and stays valid because the threads are joined inside this
                // block.
                threads.emplace_back([&, i] {
                    Caller c(port, figures);
                    std::string id = "acc" + std::to_string(i);
                    while (Clock::now() < end) {
                        // The replies are ignored: a refused join just leads on to the next round.
                        // The deadline is tested only between rounds, so the last one still ends
                        // with leaving.
                        c.Proc(id, "guild_join", {{"gidx", freeIdx}, {"skin_index", "0"}});
                        c.View(id);
                        c.Proc(id, "guild_secession");
                    }
                });
            }
            for (auto& t : threads) t.join();
        }
        // Asked after the join, so no account moves between the two masters' views.
        inTwo += InTwoGuilds(setup, "free_m", "appr_m");

        // Phase 2: apply to the approval guild while its master accepts.
        {
            auto end = Clock::now() + std::chrono::duration<double>(phase);
            std::vector<std::thread> threads;
            threads.emplace_back([&] {
                Caller c(port, figures);
                while (Clock::now() < end) {
                    auto view = c.View("appr_m");
                    // Accepts the first applicant only, then fetches a fresh view, as others may
                    // have applied meanwhile.
                    if (view["guild_wait"].is_array() && !view["guild_wait"].empty())
                        c.Proc("appr_m", "guild_accept", {{"user_idx", std::to_string(view["guild_wait"][0].value("gu_idx", 0))}});
                }
            });
            for (int i = 0; i < kAccounts; ++i) {
                threads.emplace_back([&, i] {
                    Caller c(port, figures);
                    std::string id = "acc" + std::to_string(i);
                    while (Clock::now() < end) {
                        auto view = c.View(id);
                        // An empty status applies, "G" leaves again, and any other status waits 5
                        // ms for the master before looking again.
                        std::string status = view.value("gu_gstatus", "");
                        if (status.empty()) c.Proc(id, "guild_join", {{"gidx", approvalIdx}, {"skin_index", "0"}});
                        else if (status == "G") c.Proc(id, "guild_secession");
                        else std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    }
                });
            }
            for (auto& t : threads) t.join();
        }
        inTwo += InTwoGuilds(setup, "free_m", "appr_m");
        // Measured rather than taken as twice the phase, since requests begun before a deadline
        // still run to their end.
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        server.Stop();
    }
    std::filesystem::remove_all(dir);

    auto& lat = figures.latenciesMs;
    std::sort(lat.begin(), lat.end());
    // The index needs the sorted list: of 1,000 latencies it takes number 990 counting from 0,
    // leaving nine larger ones.
    double p99 = lat.empty() ? 0 : lat[std::min(lat.size() - 1, static_cast<std::size_t>(lat.size() * 0.99))];
    state.counters["ops_per_s"] = seconds > 0 ? static_cast<double>(lat.size()) / seconds : 0;
    state.counters["p99_ms"] = p99;
    state.counters["max_members"] = static_cast<double>(figures.maxMembers.load());
    state.counters["in_two_guilds"] = static_cast<double>(inTwo);
    state.counters["count_mismatches"] = static_cast<double>(figures.mismatches.load());
    if (figures.failures.load() > 0) state.SkipWithError("requests without an answer");
}
// One iteration, because the phases set their own length. Real time, because the main thread
// mostly waits in join and its CPU time would say little.
BENCHMARK(BM_GuildLoad)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
