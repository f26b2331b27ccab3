/*
 * Turns JSON fixture files into the game's own structures, so a test can feed known sheets and a
 * known player record to the stat code. Sheets() and the record a test passes to ApplyRecord both
 * come through Load, which finds files by name under the directory from Dir(). ApplyRecord then
 * lays the record over a PlayerData the caller owns, using the detail helpers for plain fields,
 * positional arrays and sparse arrays. For most keys, absence means "leave the target as it is",
 * so the result depends on what the PlayerData held before.
 */
#pragma once
// The stat model's fixtures (tests/game/data/stats/, written by tools/stat_fixtures.py): a small
// set of stat sheets, three player records given as their stat-relevant fields, and the stats the
// script works out for each.
//
//   GameData::Tables sheets = StatFixture::Sheets();   // a copy the test may change
//   dc.BuildLookupTables(sheets);
//   StatFixture::ApplyRecord(StatFixture::Load("late.json"), dc.playerData());

#include "core/GameData.h"
#include "core/JsonHelper.h"
#include "data/DataController.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace StatFixture {

// From the build's own setting: __FILE__ is relative when the compiler cache rewrites paths.
inline std::filesystem::path Dir() {
    return std::filesystem::path(GAME_STAT_FIXTURES);
}

// Returns the whole parsed document by value, so a caller may keep or edit it freely. A file that
// can't be opened throws with its name, and malformed JSON throws from parse, so neither passes
// for an empty record.
inline nlohmann::json Load(const std::string& name) {
    std::ifstream in(Dir() / name);
    if (!in) throw std::runtime_error("missing stat fixture " + name);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

// The sheets the fixture names; every other table stays empty. Read once per program.
inline const GameData::Tables& Sheets() {
    // If loading throws, the static stays uninitialized and the next call tries again, so each
    // test that needs the sheets reports the error.
    static const GameData::Tables tables = [] {
        nlohmann::json all = Load("sheets.json");
        GameData::Tables t;
// One table name serves as both JSON key and Tables member, so the two must be spelled alike. The
// parsed part is dumped back to text because FromJson is given a string here.
#define STAT_FIXTURE_TABLE(Sheet, table) \
    if (all.contains(#table)) t.table = JsonHelper::FromJson<Sheet##Obj>(all[#table].dump());
        GAME_DATA_SHEETS(STAT_FIXTURE_TABLE)
#undef STAT_FIXTURE_TABLE
        return t;
    }();
    return tables;
}

namespace detail {

// Fills by position and stops at the shorter side: [3, 5] into four elements sets the first two
// and leaves the last two alone, while surplus JSON values are dropped without error.
template <class C>
void Values(const nlohmann::json& j, const char* key, C& out) {
    if (!j.contains(key)) return;
    const nlohmann::json& values = j[key];
    for (std::size_t i = 0; i < values.size() && i < out.size(); ++i) {
        // The JSON value's own type picks the read, and the assignment converts to the element
        // type. Asking for a bool from a number such as 1 would throw.
        if (values[i].is_boolean())
            out[i] = values[i].get<bool>();
        else
            out[i] = values[i].get<int>();
    }
}

// The target field's type decides the conversion, so a bool field needs true or false in the JSON;
// a number there throws.
template <class T>
void Int(const nlohmann::json& j, const char* key, T& out) {
    if (j.contains(key)) out = j[key].get<T>();
}

// Sparse entries {"i": index, field: value, ...} of an equipment, aura or pet array.
template <class C>
void Entries(const nlohmann::json& j, const char* key, C& out) {
    if (!j.contains(key)) return;
    for (const nlohmann::json& e : j[key]) {
        // "i" must be present, since [] on a const JSON object doesn't add a missing key. at()
        // rejects an index outside the array instead of writing past it.
        auto& entry = out.at(e["i"].get<std::size_t>());
        Int(e, "level", entry.level);
        Int(e, "isOwn", entry.isOwn);
        Int(e, "AdvencedUpLevel", entry.AdvencedUpLevel);
    }
}

}  // namespace detail

// Nothing is reset first, so applying a second record to the same PlayerData mixes the two. An
// exception partway leaves the earlier fields already written.
inline void ApplyRecord(const nlohmann::json& j, PlayerData& pd) {
    using namespace detail;
// The field name is also the JSON key, so renaming a PlayerData field means renaming it in the
// fixtures too; otherwise the key is silently skipped.
#define STAT_FIXTURE_INT(name) Int(j, #name, pd.name);
    STAT_FIXTURE_INT(level) STAT_FIXTURE_INT(soulLevel) STAT_FIXTURE_INT(goldAttackLevel) STAT_FIXTURE_INT(goldHpLevel)
    STAT_FIXTURE_INT(goldDefLevel) STAT_FIXTURE_INT(goldpenetLevel) STAT_FIXTURE_INT(goldHealLevel)
    STAT_FIXTURE_INT(goldCriPerLv_1) STAT_FIXTURE_INT(goldCriPerLv_2) STAT_FIXTURE_INT(goldCriPerLv_3)
    STAT_FIXTURE_INT(goldCriPerLv_4) STAT_FIXTURE_INT(goldCriDmgLv_1) STAT_FIXTURE_INT(goldCriDmgLv_2)
    STAT_FIXTURE_INT(goldCriDmgLv_3) STAT_FIXTURE_INT(goldCriDmgLv_4) STAT_FIXTURE_INT(advGoldAttackLevel)
    STAT_FIXTURE_INT(advGoldHpLevel) STAT_FIXTURE_INT(advGoldDefLevel) STAT_FIXTURE_INT(advGoldPenetLevel)
    STAT_FIXTURE_INT(advGoldHealLevel) STAT_FIXTURE_INT(advRelicLevel) STAT_FIXTURE_INT(hextechRelicLevel)
    STAT_FIXTURE_INT(promotionLevel) STAT_FIXTURE_INT(summonSkillLevel) STAT_FIXTURE_INT(sumSkillLevel)
    STAT_FIXTURE_INT(combinePresetIndex) STAT_FIXTURE_INT(equipStaffIndex) STAT_FIXTURE_INT(equipBookIndex)
    STAT_FIXTURE_INT(equipHatIndex) STAT_FIXTURE_INT(equipGloveIndex) STAT_FIXTURE_INT(equipRobeIndex)
    STAT_FIXTURE_INT(equipRingIndex) STAT_FIXTURE_INT(equipNecklaceIndex) STAT_FIXTURE_INT(equipEarringIndex)
    STAT_FIXTURE_INT(equipAuraIndex) STAT_FIXTURE_INT(rank)
#undef STAT_FIXTURE_INT
    Values(j, "nomalRelicCounts", pd.nomalRelicCounts);
    Values(j, "advRelicLevels", pd.advRelicLevels);
    Values(j, "hextechRelicLevels", pd.hextechRelicLevels);
    Values(j, "costumeLevels", pd.costumeLevels);
    Values(j, "skinLevels", pd.skinLevels);
    Values(j, "eventSkinLevels", pd.eventSkinLevels);
    Values(j, "oldCostumeLevels", pd.oldCostumeLevels);
    Values(j, "monsterCollectionLevels", pd.monsterCollectionLevels);
    Values(j, "isOwnCostumes", pd.isOwnCostumes);
    Values(j, "isOwnSkins", pd.isOwnSkins);
    Values(j, "isOwnEventSkins", pd.isOwnEventSkins);
    Values(j, "isOwnOldCostumes", pd.isOwnOldCostumes);
    Values(j, "equipPets2", pd.equipPets2);
    Entries(j, "StaffDatas", pd.StaffDatas);
    Entries(j, "BookDatas", pd.BookDatas);
    Entries(j, "HatDatas", pd.HatDatas);
    Entries(j, "GloveDatas", pd.GloveDatas);
    Entries(j, "RobeDatas", pd.RobeDatas);
    Entries(j, "RingDatas", pd.RingDatas);
    Entries(j, "NecklaceDatas", pd.NecklaceDatas);
    Entries(j, "EarringDatas", pd.EarringDatas);
    Entries(j, "AuraDatas", pd.AuraDatas);
    Entries(j, "PetDatas", pd.PetDatas);
    if (j.contains("PromotionStat")) {
        const nlohmann::json& p = j["PromotionStat"];
        Int(p, "attackLevel", pd.PromotionStat.attackLevel);
        Int(p, "hpLevel", pd.PromotionStat.hpLevel);
        Int(p, "basicDmgLevel", pd.PromotionStat.basicDmgLevel);
        Int(p, "skillDmgLevel", pd.PromotionStat.skillDmgLevel);
        Int(p, "extraDmgLevel", pd.PromotionStat.extraDmgLevel);
        Int(p, "bossDmgLevel", pd.PromotionStat.bossDmgLevel);
    }
    // The empty-array default makes a missing key loop zero times.
    for (const nlohmann::json& e : j.value("LevelStats", nlohmann::json::array())) {
        auto& ls = pd.LevelStats.at(e["i"].get<std::size_t>());
        Int(e, "attackLevel", ls.attackLevel);
        Int(e, "hpLevel", ls.hpLevel);
        Int(e, "defLevel", ls.defLevel);
        Int(e, "penetLevel", ls.penetLevel);
        Int(e, "hpRegenLevel", ls.hpRegenLevel);
        Int(e, "extraDmgLevel", ls.extraDmgLevel);
        Int(e, "bossDmgLevel", ls.bossDmgLevel);
        Int(e, "goldRatioLevel", ls.goldRatioLevel);
    }
    for (const nlohmann::json& e : j.value("combinePresetDatas", nlohmann::json::array())) {
        auto& preset = pd.combinePresetDatas.at(e["i"].get<std::size_t>());
        Int(e, "statPresetIndex", preset.statPresetIndex);
        Int(e, "abilityPresetIndex", preset.abilityPresetIndex);
        Int(e, "skillPresetIndex", preset.skillPresetIndex);
    }
    for (const nlohmann::json& e : j.value("AbilityDataPresets", nlohmann::json::array())) {
        auto& lines = pd.AbilityDataPresets.at(e["i"].get<std::size_t>()).AbilityDatas;
        for (const nlohmann::json& line : e["lines"]) {
            auto& data = lines.at(line["i"].get<std::size_t>());
            // Unlike fields read through Int, both values are required in each listed line.
            data.statType = line["statType"].get<std::string>();
            data.grade = line["grade"].get<std::string>();
        }
    }
    for (const nlohmann::json& e : j.value("HextechDatas", nlohmann::json::array())) {
        auto& slots = pd.HextechDatas.at(e["i"].get<std::size_t>()).ability;
        for (const nlohmann::json& s : e["slots"]) {
            auto& slot = slots.at(s["i"].get<std::size_t>());
            // "i" chose the slot's position above; "index" is a separate value stored inside it.
            slot.index = s["index"].get<int>();
            slot.statType = s["statType"].get<std::string>();
            slot.gradeIndex = s["gradeIndex"].get<int>();
        }
    }
}

}  // namespace StatFixture
