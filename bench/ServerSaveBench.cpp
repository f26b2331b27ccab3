// What one save costs the server stand-in, step by step, on a long-played account's record as the
// game uploads it: reading the form, decoding and checking the record, the SQLite write (WAL, kept
// statements, one transaction; each save's record differs from the last, as in play), and the
// whole script without HTTP; and the small scripts sent between saves. The record's size is
// reported as a counter; bench/server_load.sh measures the same over HTTP.

#include "data/DataController.h"

#include "server/Base64.h"
#include "server/FormCodec.h"
#include "server/RecordCheck.h"
#include "server/Scripts.h"
#include "server/ServerClock.h"
#include "server/Store.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

// Every array at full size with its entries owned and levelled, texts in every line. `gold`
// varies the record as play does from one save to the next.
std::string FullRecordText(double gold = 1.234567) {
    PlayerData r;
    r.nickname = "마법사왕";
    r.gemData.gold = BigValue::FromParts(gold, 45);
    for (auto& preset : r.AbilityDataPresets)
        for (auto& line : preset.AbilityDatas) line.statType = "criDmg", line.grade = "최상급", line.abilityRate = 12.75f;
    for (auto* ladder : {&r.StaffDatas, &r.BookDatas, &r.HatDatas, &r.GloveDatas, &r.RobeDatas, &r.RingDatas})
        for (auto& e : *ladder) e.level = 123, e.isOwn = true, e.itemCount = 4;
    return DataController::UploadText(r);
}

const std::string& Data() {
    static const std::string data = FullRecordText();
    return data;
}

// The next save's record, a little longer: SQLite rewrites only the pages that changed when a
// value keeps its length, which no run of play does save after save.
const std::string& NextData() {
    static const std::string data = FullRecordText(1.2345678912345);
    return data;
}

std::string SaveForm(const std::string& data = Data()) {
    return "client_version=1.0.0&name=" + gameserver::FormCodec::Encode("마법사왕") + "&user_id=bench01&inside_id=device01&log_type=game&data=" +
           gameserver::FormCodec::Encode(data);
}

// A database file of its own, removed at the end.
struct TempDb {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("server-save-bench-" + std::to_string(::getpid()));
    TempDb() { std::filesystem::create_directories(dir); }
    ~TempDb() { std::filesystem::remove_all(dir); }
    std::string path() const { return (dir / "bench.sqlite").string(); }
};

void Report(benchmark::State& state) {
    state.counters["record_bytes"] = static_cast<double>(Data().size());
}

void BM_ServerSaveReadForm(benchmark::State& state) {
    const std::string body = SaveForm();
    for (auto _ : state) benchmark::DoNotOptimize(gameserver::FormCodec::Parse(body));
    Report(state);
}
BENCHMARK(BM_ServerSaveReadForm)->Unit(benchmark::kMicrosecond);

void BM_ServerSaveDecodeAndCheck(benchmark::State& state) {
    bool ok = true;
    for (auto _ : state) {
        auto json = gameserver::Base64::Decode(Data());
        ok = ok && json && !gameserver::RecordCheck::Check(*json);
    }
    if (!ok) state.SkipWithError("the record was refused");
    Report(state);
}
BENCHMARK(BM_ServerSaveDecodeAndCheck)->Unit(benchmark::kMicrosecond);

gameserver::Upload MakeUpload() {
    gameserver::Upload upload;
    upload.userId = "bench01";
    upload.form = "regular";
    upload.logType = "game";
    upload.clientVersion = "1.0.0";
    upload.name = "마법사왕";
    upload.serverTime = "2026-05-01 10:00:00";
    upload.dataSize = Data().size();
    return upload;
}

void BM_ServerSaveStoreWrite(benchmark::State& state) {
    TempDb db;
    gameserver::Store store(db.path());
    store.PutAccount({"bench01", "마법사왕", "device01", false, Data(), ""});
    const gameserver::Upload upload = MakeUpload();
    if (Data().size() == NextData().size()) state.SkipWithError("the two records have the same length");
    const std::string* records[] = {&Data(), &NextData()};
    std::size_t turn = 0;
    for (auto _ : state) store.StoreRecord("bench01", *records[++turn % 2], "device01", upload);
    Report(state);
}
BENCHMARK(BM_ServerSaveStoreWrite)->Unit(benchmark::kMicrosecond);

// The scripts on a database file of their own, with the account that saves.
struct ScriptsOnFile {
    TempDb db;
    gameserver::Store store{db.path()};
    gameserver::ServerClock clock{std::chrono::minutes(9 * 60)};
    gameserver::Scripts scripts{store, clock, gameserver::ServerConfig::Default(), 4 * 1024 * 1024};
    ScriptsOnFile() { store.PutAccount({"bench01", "마법사왕", "device01", false, Data(), ""}); }
};

void BM_ServerSaveWholeScript(benchmark::State& state) {
    ScriptsOnFile server;
    auto& scripts = server.scripts;
    const std::string bodies[] = {SaveForm(), SaveForm(NextData())};
    std::size_t turn = 0;
    bool ok = true;
    for (auto _ : state) {
        auto reply = scripts.Handle("save_data.php", gameserver::FormCodec::Parse(bodies[++turn % 2]));
        ok = ok && reply.body == "업데이트 성공";
    }
    if (!ok) state.SkipWithError("the save was refused");
    Report(state);
}
BENCHMARK(BM_ServerSaveWholeScript)->Unit(benchmark::kMicrosecond);

// The small scripts the game sends between saves (the clock check, its rank, a stage reached), on
// the same database as the saves: 0 time_check, 1 get_rank, 2 stage_rank_up.
void BM_ServerSmallScripts(benchmark::State& state) {
    ScriptsOnFile server;
    auto& scripts = server.scripts;
    scripts.Handle("save_data.php", gameserver::FormCodec::Parse(SaveForm()));
    std::int64_t stage = 0;
    for (auto _ : state) {
        switch (state.range(0)) {
            case 0: benchmark::DoNotOptimize(scripts.Handle("time_check.php", {{"user_id", "bench01"}})); break;
            case 1: benchmark::DoNotOptimize(scripts.Handle("get_rank.php", {{"nickname", "마법사왕"}})); break;
            default:
                benchmark::DoNotOptimize(scripts.Handle("stage_rank_up.php", {{"user_id", "bench01"}, {"nickname", "마법사왕"},
                                                                              {"stage", std::to_string(++stage)}, {"level", "3"}}));
        }
    }
}
BENCHMARK(BM_ServerSmallScripts)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
