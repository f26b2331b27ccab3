/*
 * Loads the game's data sheets through GameData, both at once and on a worker thread, and checks
 * the tables, the load state and the failure report. The tables and the state are reached through
 * static functions, so Snapshot and RowCounts can read them without a loader in hand. Tests that
 * need intact sheets use TestWorld; those that damage a sheet work on a temporary copy made by
 * CopiedSheets. After an asynchronous start, frames have to be stepped until the load has ended
 * and its completion has run on the main thread.
 */
#include "core/GameData.h"
#include "core/JsonHelper.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The GAME_ASSETS environment variable wins over the directory built in at compile time; unset and
// empty both fall back to the latter.
fs::path CommittedAssets() {
    const char* env = std::getenv("GAME_ASSETS");
    return env && *env ? fs::path(env) : fs::path(GAME_ASSETS_DIR);
}

// Every table as text, so two loads can be compared whole.
std::map<std::string, std::string> Snapshot() {
    std::map<std::string, std::string> out;
// GAME_DATA_SHEETS expands this once per sheet, with the sheet's name as the key and its table as
// JSON text, so a sheet added to that list is compared here with no further change.
#define SNAPSHOT(Sheet, table) out[#Sheet] = JsonHelper::ToJson(GameData::table());
    GAME_DATA_SHEETS(SNAPSHOT)
#undef SNAPSHOT
    return out;
}

std::map<std::string, std::size_t> RowCounts() {
    std::map<std::string, std::size_t> out;
#define COUNT(Sheet, table) out[#Sheet] = GameData::table().size();
    GAME_DATA_SHEETS(COUNT)
#undef COUNT
    return out;
}

// Steps frames until the load has ended, for at most 20 s of real time.
void WaitForLoad(TestWorld& w) {
    // One deadline covers both loops. Running out of time is not reported here, so callers have to
    // check the load state themselves.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (GameData::State() == GameData::LoadState::Loading && std::chrono::steady_clock::now() < until) {
        w.Step();
        // Gives the worker real time to run; frames alone could spin through without it getting
        // anywhere.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    while (w.world().backgroundTasksRunning() > 0 && std::chrono::steady_clock::now() < until) w.Step();
    w.Step();   // the task's completion runs on the main thread
}

// A world whose assets are a copy of the committed sheets, so that one can be broken.
class CopiedSheets {
public:
    CopiedSheets() {
        // mkdtemp writes the chosen name over the X characters, so it needs a string that it may
        // change.
        std::string pattern = (fs::temp_directory_path() / "sheets-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        // The copy creates only the last directory of its target path, so the assets directory has
        // to exist first.
        fs::create_directories(dir_ / "assets");
        fs::copy(CommittedAssets() / "sheets", dir_ / "assets" / "sheets", fs::copy_options::recursive);
    }
    ~CopiedSheets() {
        // The world goes first, so nothing in it still uses the directory when the files are
        // deleted.
        world_.reset();
        // With an error code, remove_all reports a failed deletion there instead of throwing out
        // of a destructor.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Remove and Write only matter before a GameData component is added, since that is when
    // loading starts.
    void Remove(const std::string& sheet) { fs::remove(File(sheet)); }
    void Write(const std::string& sheet, const std::string& text) { std::ofstream(File(sheet)) << text; }
    engine::World& World() {
        // Built on first use and then kept, so later calls and Step work on the same world.
        if (!world_) {
            engine::WorldConfig c;
            c.dataDir = dir_ / "data";
            c.assetsDir = dir_ / "assets";
            world_ = std::make_unique<engine::World>(c);
        }
        return *world_;
    }
    void Step() { World().Frame(); }

private:
    // StatInfo becomes assets/sheets/StatInfo/StatInfo.json, the same folder and name pattern that
    // ResourceKey gives, with the extension added.
    fs::path File(const std::string& sheet) const { return dir_ / "assets" / "sheets" / sheet / (sheet + ".json"); }
    fs::path dir_;
    std::unique_ptr<engine::World> world_;
};

TEST(GameData, SheetsLoadInTheirOrderFromAFolderNamedAfterEach) {
    const auto& names = GameData::SheetNames();
    EXPECT_EQ(names.front(), "StartStat");
    EXPECT_EQ(names[3], "StatInfo");
    EXPECT_EQ(names[24], "Locale");
    EXPECT_EQ(names.back(), "EventAttendanceInfo2");
    // A set drops repeats, so a sheet listed twice would make it smaller than the sheet count.
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), GameData::kSheetCount);
    EXPECT_EQ(GameData::ResourceKey("EventAttendanceInfo2"), "sheets/EventAttendanceInfo2/EventAttendanceInfo2");
    EXPECT_EQ(GameData::ResourceKey("StatInfo"), "sheets/StatInfo/StatInfo");
}

TEST(GameData, NothingIsLoadedBeforeALoaderExists) {
    TestWorld w;
    EXPECT_FALSE(GameData::DataLoaded());
    EXPECT_EQ(GameData::State(), GameData::LoadState::NotStarted);
    EXPECT_EQ(GameData::Instance(), nullptr);
    // Tables can be asked for before a load and are then empty; state and failure are what tell
    // this from an empty sheet.
    EXPECT_TRUE(GameData::statInfo().empty());
    EXPECT_FALSE(GameData::Failure());
}

TEST(GameData, InstantModeHasEveryTableWhenTheLoaderIsCreated) {
    TestWorld w;
    auto& loader = w.Add<GameData>("GameData");
    // No frame is stepped between adding the loader and this check, so the whole load happens
    // while the component is added.
    EXPECT_TRUE(GameData::DataLoaded());
    EXPECT_EQ(GameData::Instance(), &loader);
    EXPECT_EQ(loader.gameObject().scene(), -1);          // kept across scene loads
    for (const auto& [sheet, rows] : RowCounts()) EXPECT_GT(rows, 0u) << sheet;
    EXPECT_EQ(GameData::hextechRelicInfo().at(0)._150, 15000);   // the sheet leaves it out
    EXPECT_EQ(w.world().Messages().Count(engine::LogType::Exception), 0u);
}

TEST(GameData, AsyncModeParsesOnAWorkerAndPublishesWhenDone) {
    // The instant load is the yardstick for the asynchronous one. Its world ends with the inner
    // block, so the second load starts without a loader in place and its result cannot be left
    // over from the first.
    std::map<std::string, std::string> instant;
    {
        TestWorld w;
        w.Add<GameData>("GameData");
        instant = Snapshot();
    }
    TestWorld w;
    auto& loader = w.Add<GameData>("GameData", true);
    EXPECT_FALSE(GameData::DataLoaded());
    EXPECT_EQ(GameData::Instance(), &loader);
    EXPECT_TRUE(GameData::statInfo().empty());           // no table is readable while the worker writes
    WaitForLoad(w);
    ASSERT_TRUE(GameData::DataLoaded());
    // Comparing the tables as text covers every row and member, so a table only partly published
    // would show.
    EXPECT_EQ(Snapshot(), instant);
    EXPECT_EQ(w.world().Messages().Count(engine::LogType::Exception), 0u);
}

TEST(GameData, ASecondLoaderRemovesItselfAndChangesNothing) {
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "async" : "instant");
        TestWorld w;
        auto& first = w.Add<GameData>("GameData", async);
        // Always an instant loader, even while the first is still working in the asynchronous
        // round. It must give way at once, without filling the tables or becoming the instance.
        auto& second = w.Add<GameData>("GameData", false);
        EXPECT_FALSE(second.gameObject().alive());
        EXPECT_EQ(GameData::Instance(), &first);
        WaitForLoad(w);
        EXPECT_TRUE(GameData::DataLoaded());
        auto before = Snapshot();
        // The third arrives when loading is already done, the other moment at which a newcomer
        // could start again and replace the tables.
        auto& third = w.Add<GameData>("GameData", async);
        EXPECT_FALSE(third.gameObject().alive());
        w.Step();
        EXPECT_EQ(GameData::Instance(), &first);
        EXPECT_TRUE(GameData::DataLoaded());
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST(GameData, SheetsWithoutRecordsGiveEmptyTablesAndTheLoadGoesOn) {
    CopiedSheets sheets;
    // Two ways of having no records: the Items member is missing, or its array is empty.
    sheets.Write("Locale", "{}");
    sheets.Write("BattlePass", R"({"Items":[]})");
    sheets.World();
    engine::GameObject::Create("GameData").AddComponent<GameData>();
    EXPECT_TRUE(GameData::DataLoaded());
    EXPECT_TRUE(GameData::locale().empty());
    EXPECT_TRUE(GameData::battlePass().empty());
    // This sheet is the last in the order, so rows in it show that the load ran on past both empty
    // ones.
    EXPECT_FALSE(GameData::eventAttendanceInfo2().empty());
}

// A failed sheet stops the load there: earlier tables stay, it and later ones are empty,
// DataLoaded stays false, and the failure names the sheet (also in the log).
TEST(GameData, ABrokenSheetStopsTheLoadAndIsReportedByName) {
    struct Case {
        const char* sheet;
        const char* text;        // null: the sheet is missing
        // Only a part of the message, looked for inside the failure's reason, so the wording
        // around it may change.
        const char* reason;
    };
    const Case cases[] = {
        {"EventAttendanceInfo2", nullptr, "sheets/EventAttendanceInfo2/EventAttendanceInfo2\" is missing"},
        {"StatInfo", R"({"Items":[{"id":1,)", "not valid JSON"},
        {"TowerInfo", R"({"Items":[{"level":"one"}]})", "record 0, member \"level\": expected an integer"},
        {"StartStat", "[]", "top level must be an object"},
    };
    for (bool async : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.sheet) + (async ? " async" : " instant"));
            CopiedSheets sheets;
            if (c.text)
                sheets.Write(c.sheet, c.text);
            else
                sheets.Remove(c.sheet);
            // The sheet is already damaged at this point; the loader added on the next line would
            // otherwise read the intact copy.
            engine::World& world = sheets.World();
            engine::GameObject::Create("GameData").AddComponent<GameData>(async);
            // Bounded, so a load that hangs ends in a failed check and not in an endless test:
            // 20000 rounds with pauses of 200 microseconds give at least 4 seconds.
            for (int i = 0; i < 20000 && GameData::State() == GameData::LoadState::Loading; ++i) {
                sheets.Step();
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            while (world.backgroundTasksRunning() > 0) std::this_thread::yield();
            // One more frame after the worker has ended, so that its completion can run before the
            // state and the log are read.
            sheets.Step();
            EXPECT_FALSE(GameData::DataLoaded());
            ASSERT_EQ(GameData::State(), GameData::LoadState::Failed);
            auto failure = GameData::Failure();
            ASSERT_TRUE(failure);
            EXPECT_EQ(failure->sheet, c.sheet);
            EXPECT_NE(failure->reason.find(c.reason), std::string::npos) << failure->reason;
            EXPECT_TRUE(world.Messages().Contains(std::string("data sheet ") + c.sheet + " failed to load"));

            auto counts = RowCounts();
            bool reached = false;
            for (std::string_view name : GameData::SheetNames()) {
                // Turns true at the broken sheet and stays true. StatInfo is at index 3, so the
                // three sheets before it must have rows, while it and the rest must have none.
                // With StartStat, the first sheet, every table must be empty.
                reached = reached || name == c.sheet;
                if (reached)
                    EXPECT_EQ(counts[std::string(name)], 0u) << name << " was loaded after the failure";
                else
                    EXPECT_GT(counts[std::string(name)], 0u) << name << " before the failure is missing";
            }
        }
}

}  // namespace
