/*
 * Feeds records with out-of-range numbers through the upload reader and checks both the value that
 * comes back and the warning that reports the change. Each case takes a fresh record as JSON,
 * overwrites one field, encodes the text in Base64 and has DataController::ReadUploadText decode
 * it. The expected limits come from RecordBounds constants or from the last index of the matching
 * array.
 */
#include "data/Base64.h"
#include "data/DataController.h"
#include "data/RecordBounds.h"
#include "data/RecordJson.h"
#include "support/TestWorld.h"

#include "engine/Log.h"
#include "engine/World.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <nlohmann/json.hpp>

namespace {

// One row of the table: set plants stored in the JSON, and get reads the same field from the
// decoded record, where it must equal read.
struct BoundCase {
    const char* field;                              // as the warning names it
    std::function<void(nlohmann::json&, int)> set;   // writes the stored value
    std::function<int(const PlayerData&)> get;
    int stored;
    int read;
};

// Builds the setter for a field at the top level of the record; nested fields and array entries
// write their own lambda. The key is captured as a pointer, so it must outlive the setter, as
// string literals do.
auto Top(const char* key) {
    return [key](nlohmann::json& j, int v) { j[key] = v; };
}

}  // namespace

// A record holding the extremes of 32 bits reads as one the game can play on, and the log names
// every value it changed; values the game can hold are left alone.
TEST(RecordBounds, EachFieldIsBoundedToWhatTheGameCanHoldAndTheChangeIsLogged) {
    constexpr int kMax = INT_MAX, kMin = INT_MIN;
    // Index fields stop at the last entry: 44 staffs give 43 and five combine presets give 4.
    // Several lower limits are -1 rather than 0, since -1 is a starting value in a fresh record.
    // Rows whose stored and read values match, such as 4321 or 250000, show that a legal value
    // passes unchanged.
    const BoundCase cases[] = {
        {"nomalStageIndex", Top("nomalStageIndex"), [](auto& r) { return r.nomalStageIndex; }, kMax, RecordBounds::kMaxStage},
        {"nomalStageIndex", Top("nomalStageIndex"), [](auto& r) { return r.nomalStageIndex; }, kMin, 0},
        {"maxStageIndex", Top("maxStageIndex"), [](auto& r) { return r.maxStageIndex; }, kMax, RecordBounds::kMaxStage},
        {"maxStageIndex", Top("maxStageIndex"), [](auto& r) { return r.maxStageIndex; }, 4321, 4321},
        {"staffSkinIndex", Top("staffSkinIndex"), [](auto& r) { return r.staffSkinIndex; }, kMin, -1},
        {"staffSkinIndex", Top("staffSkinIndex"), [](auto& r) { return r.staffSkinIndex; }, kMax, 3},
        {"bookSkinIndex", Top("bookSkinIndex"), [](auto& r) { return r.bookSkinIndex; }, 2, 2},
        {"auraSkinIndex", Top("auraSkinIndex"), [](auto& r) { return r.auraSkinIndex; }, kMax, 32},
        {"equipStaffIndex", Top("equipStaffIndex"), [](auto& r) { return r.equipStaffIndex; }, kMax, 43},
        {"equipStaffIndex", Top("equipStaffIndex"), [](auto& r) { return r.equipStaffIndex; }, 43, 43},
        {"equipAuraIndex", Top("equipAuraIndex"), [](auto& r) { return r.equipAuraIndex; }, kMin, -1},
        {"combinePresetIndex", Top("combinePresetIndex"), [](auto& r) { return r.combinePresetIndex; }, kMax, 4},
        {"level", Top("level"), [](auto& r) { return r.level; }, kMax, RecordBounds::kCounterMax},
        {"level", Top("level"), [](auto& r) { return r.level; }, kMin, -1},
        {"level", Top("level"), [](auto& r) { return r.level; }, 250000, 250000},
        {"lastYoil", Top("lastYoil"), [](auto& r) { return r.lastYoil; }, -1, -1},
        {"gemData.dia", [](auto& j, int v) { j["gemData"]["dia"] = v; }, [](auto& r) { return r.gemData.dia; }, kMax,
         RecordBounds::kCurrencyMax},
        {"StaffDatas[0].level", [](auto& j, int v) { j["StaffDatas"][0]["level"] = v; },
         [](auto& r) { return r.StaffDatas[0].level; }, kMax, RecordBounds::kCounterMax},
        {"gatchaLevels[7]", [](auto& j, int v) { j["gatchaLevels"][7] = v; }, [](auto& r) { return r.gatchaLevels[7]; },
         kMin, -1},
        {"HextechDatas[3].ability[1].gradeIndex", [](auto& j, int v) { j["HextechDatas"][3]["ability"][1]["gradeIndex"] = v; },
         [](auto& r) { return r.HextechDatas[3].ability[1].gradeIndex; }, kMax, 4},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + std::to_string(c.stored));
        // A new world for each row starts with its own message log, which the warning count below
        // depends on.
        TestWorld w;
        // Starting from a complete record means the nested arrays already exist when a setter
        // indexes into them, and that just the planted value can be out of range.
        auto plain = nlohmann::json::parse(RecordJson::Write(DataController::GetDecryptData(PlayerData())));
        c.set(plain, c.stored);
        auto read = DataController::ReadUploadText(Base64::Encode(plain.dump()));
        // Has to stop the test on failure, because the result is dereferenced next.
        ASSERT_TRUE(read) << read.error();
        EXPECT_EQ(c.get(*read), c.read);
        const auto& log = w.world().Messages();
        // The full text is matched, for example "staffSkinIndex: 2147483647 -> 3", and it must be
        // absent when nothing changed.
        EXPECT_EQ(log.Contains(std::string(c.field) + ": " + std::to_string(c.stored) + " -> " + std::to_string(c.read)),
                  c.stored != c.read);
        // Exactly one warning also proves that no other field of the fresh record was altered with
        // a warning.
        EXPECT_EQ(log.Count(engine::LogType::Warning), c.stored != c.read ? 1u : 0u);
    }
}
