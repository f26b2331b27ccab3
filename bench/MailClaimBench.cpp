// What the server stand-in's claim-all costs: 500 listed mail ids parsed and claimed in one
// transaction on a database file (WAL, as the server opens it). Putting the mail is not timed.

#include "server/MailBox.h"
#include "server/ServerClock.h"
#include "server/Store.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

struct TempDb {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("mail-claim-bench-" + std::to_string(::getpid()));
    TempDb() { std::filesystem::create_directories(dir); }
    ~TempDb() { std::filesystem::remove_all(dir); }
    std::string path() const { return (dir / "bench.sqlite").string(); }
};

void BM_MailClaimAll500(benchmark::State& state) {
    TempDb temp;
    gameserver::Store store(temp.path());  // sets the file's journal to WAL, as the server does
    gameserver::MailBox mail(temp.path());
    const auto now = gameserver::ServerClock::Time(std::chrono::seconds(1'800'000'000));
    for (auto _ : state) {
        state.PauseTiming();
        std::string postidx;
        for (int i = 0; i < 500; ++i) {
            auto id = mail.Put("bench01", "보상", i % 32, 100, now + std::chrono::hours(24));
            postidx += (i ? "," : "") + std::to_string(id);
        }
        state.ResumeTiming();
        auto ids = gameserver::MailBox::ParseIds(postidx);
        auto claimed = mail.Claim("bench01", *ids, now);
        if (claimed.size() != 500) state.SkipWithError("not every mail was claimed");
        benchmark::DoNotOptimize(claimed);
    }
}
BENCHMARK(BM_MailClaimAll500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
