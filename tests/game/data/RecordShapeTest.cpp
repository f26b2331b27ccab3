/*
 * Checks how a save whose JSON lacks keys or entries gets its full shape back when
 * DataController::ReadUploadText loads it. LoadEdited writes a record, cuts parts away and reads
 * the result; the last test reads a bare empty object. A short array grows and keeps its entries,
 * while a missing one can also reset fields tied to it, such as worn indices, a key count or
 * reward flags.
 */
#include "data/Base64.h"
#include "data/DataController.h"
#include "data/RecordJson.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

// Reads a fresh record's upload text after `edit` changed its JSON, as an older version's save.
template <class F>
PlayerData LoadEdited(F edit, PlayerData r = PlayerData()) {
    auto j = nlohmann::ordered_json::parse(RecordJson::Write(DataController::GetDecryptData(r)));
    edit(j);
    auto back = DataController::ReadUploadText(Base64::Encode(j.dump()));
    // ASSERT cannot be used in a function that returns a value, so a refused text is recorded as a
    // failure and the caller goes on with a default record.
    EXPECT_TRUE(back) << back.error();
    return back ? *back : PlayerData();
}

// Keeps the first n entries. The array must hold at least n, or the iterator passes its end.
void Shorten(nlohmann::ordered_json& j, const char* key, std::size_t n) {
    auto& a = j[key];
    a.erase(a.begin() + static_cast<std::ptrdiff_t>(n), a.end());
}

}  // namespace

TEST(RecordShape, RecordBeforeTheSecondPassesGetsAllNineArrays) {
    PlayerData r = LoadEdited([](auto& j) {
        for (const char* key : {"isBuyStagePass2", "isGetStagePass2", "isGetBuyStagePass2", "isBuyLevelPass2",
                                "isGetLevelPass2", "isGetBuyLevelPass2", "isBuyNewbiePass2", "isGetNewbiePass2",
                                "isGetBuyNewbiePass2"})
            j.erase(key);
    });
    // Reward flags are ten times the page flags: 1000 to 100 for the stage pass, 100 to 10 for the
    // newbie pass.
    EXPECT_EQ(r.isBuyStagePass2, std::vector<bool>(100, false));
    EXPECT_EQ(r.isGetStagePass2, std::vector<bool>(1000, false));
    EXPECT_EQ(r.isGetBuyLevelPass2, std::vector<bool>(1000, false));
    EXPECT_EQ(r.isBuyNewbiePass2, std::vector<bool>(10, false));
    EXPECT_EQ(r.isGetBuyNewbiePass2, std::vector<bool>(100, false));
}

TEST(RecordShape, MissingPageFlagsDecideThatStoredRewardFlagsAreReplaced) {
    PlayerData old;
    // isGetStagePass2 and isGetGuildMission stay in the edited JSON, each with a true entry; only
    // the array beside them is erased. Both must still come back all false.
    old.isGetStagePass2[5] = true;
    old.guildMissionCount[2] = 4;
    old.isGetGuildMission[1] = true;
    PlayerData r = LoadEdited([](auto& j) {
        j.erase("isBuyStagePass2");
        j.erase("guildMissionCount");
    }, old);
    EXPECT_FALSE(r.isGetStagePass2[5]);
    EXPECT_EQ(r.guildMissionCount, std::vector<int>(9, 0));
    EXPECT_EQ(r.isGetGuildMission, std::vector<bool>(9, false));
}

TEST(RecordShape, ShortArraysGrowKeepingTheirEntriesAndLongOnesStayWhole) {
    PlayerData old;
    old.event_attendanceCheck[11] = true;
    old.StaffDatas[39].level = 77;
    old.AbilityDataPresets[2].AbilityDatas[299].statType = "atk";
    PlayerData r = LoadEdited([](auto& j) {
        Shorten(j, "event_attendanceCheck", 12);
        Shorten(j, "StaffDatas", 40);
        Shorten(j, "SkillDatas", 10);
        // The three entries left are false and the two added are false as well. Erasing the whole
        // key gives {false, false, false, true, true} instead, as HextechStagesMissingOrShort
        // shows.
        Shorten(j, "stopHextechGrades", 3);
        auto& lines = j["AbilityDataPresets"][2]["AbilityDatas"];
        lines.erase(lines.begin() + 300, lines.end());
        j["get_event_words"].push_back(true);   // 13 words: more than needed
    }, old);
    ASSERT_EQ(r.event_attendanceCheck.size(), 14u);
    EXPECT_TRUE(r.event_attendanceCheck[11]);
    EXPECT_FALSE(r.event_attendanceCheck[13]);
    ASSERT_EQ(r.StaffDatas.size(), 44u);
    EXPECT_EQ(r.StaffDatas[39].level, 77);
    EXPECT_EQ(r.StaffDatas[43].level, 0);
    EXPECT_EQ(r.SkillDatas.size(), 14u);
    EXPECT_EQ(r.stopHextechGrades, (std::vector<bool>{false, false, false, false, false}));   // grown with false
    ASSERT_EQ(r.AbilityDataPresets[2].AbilityDatas.size(), 600u);
    EXPECT_EQ(r.AbilityDataPresets[2].AbilityDatas[299].statType, "atk");
    EXPECT_EQ(r.AbilityDataPresets[2].AbilityDatas[599].grade, "일반");
    EXPECT_EQ(r.get_event_words.size(), 13u);
}

TEST(RecordShape, MissingEquipmentKindsAreNewAndNothingOfThemIsWorn) {
    PlayerData old;
    // Index 12 is valid among the 40 old earrings, but those are gone after the edit, so it must
    // become -1 and not point at a fresh entry.
    old.equipEarringIndex = 12;
    old.equipAuraIndex = 3;
    old.equipPets2 = {1, 2, 3, 4};
    PlayerData r = LoadEdited([](auto& j) {
        for (const char* key : {"EarringDatas", "AuraDatas", "PetDatas", "equipPets2", "equipSummon"}) j.erase(key);
    }, old);
    EXPECT_EQ(r.EarringDatas.size(), 40u);
    EXPECT_EQ(r.equipEarringIndex, -1);
    EXPECT_EQ(r.AuraDatas.size(), 32u);
    EXPECT_EQ(r.equipAuraIndex, -1);
    EXPECT_EQ(r.PetDatas.size(), 32u);
    EXPECT_EQ(r.equipPets2, (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_EQ(r.equipSummon, (std::vector<int>{-1, -1, -1, -1}));
}

TEST(RecordShape, HextechStagesMissingOrShort) {
    PlayerData old;
    // 2 differs from the 5 that comes with a rebuilt stage list, so the key count tells the cases
    // apart: 5 after a missing list, still 2 after one cut from 150 to 120.
    old.gemData.hextechKey = 2;
    old.HextechDatas[10].ability[1].statType = "hp";
    PlayerData missing = LoadEdited([](auto& j) {
        j.erase("HextechDatas");
        j.erase("stopHextechGrades");
        j.erase("stopHextechAbilities");
    }, old);
    EXPECT_EQ(missing.HextechDatas.size(), 150u);
    EXPECT_EQ(missing.gemData.hextechKey, 5);
    EXPECT_TRUE(missing.HextechDatas[10].ability[1].statType.empty());
    EXPECT_EQ(missing.stopHextechGrades, (std::vector<bool>{false, false, false, true, true}));
    EXPECT_EQ(missing.stopHextechAbilities, std::vector<bool>(7, true));

    PlayerData shortList = LoadEdited([](auto& j) { Shorten(j, "HextechDatas", 120); }, old);
    ASSERT_EQ(shortList.HextechDatas.size(), 150u);
    EXPECT_EQ(shortList.gemData.hextechKey, 2);
    EXPECT_EQ(shortList.HextechDatas[10].ability[1].statType, "hp");
    EXPECT_EQ(shortList.HextechDatas[149].ability.size(), 4u);
}

TEST(RecordShape, RecordWithoutCombinedPresetsBindsTheFirstToItsOldPresets) {
    PlayerData old;
    // Three different non-zero indices, so a swap between skill, stat and ability would show.
    old.stageSkillPresetIndex = 2;
    old.mainLevelStatIndex = 1;
    old.mainAbilityPresetIndex = 4;
    PlayerData r = LoadEdited([](auto& j) { j.erase("combinePresetDatas"); }, old);
    ASSERT_EQ(r.combinePresetDatas.size(), 5u);
    EXPECT_EQ(r.combinePresetDatas[0].skillPresetIndex, 2);
    EXPECT_EQ(r.combinePresetDatas[0].statPresetIndex, 1);
    EXPECT_EQ(r.combinePresetDatas[0].abilityPresetIndex, 4);
    EXPECT_EQ(r.combinePresetDatas[1].skillPresetIndex, 0);
    EXPECT_EQ(r.combinePresetDatas[4].abilityPresetIndex, 0);
}

TEST(RecordShape, ArraysNoRuleNamesAreNeverLeftShortOrMissing) {
    PlayerData r = LoadEdited([](auto& j) {
        j.erase("skillPreset_1");
        j.erase("LevelStats");
        Shorten(j, "attendanceCheck", 3);
        Shorten(j, "AbilityDataPresets", 2);
        // erase(2) removes the entry at index 2, not two entries: three of four remain.
        j["HextechDatas"][7]["ability"].erase(2);
    });
    EXPECT_EQ(r.skillPreset_1, (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_EQ(r.LevelStats.size(), 5u);
    EXPECT_EQ(r.attendanceCheck.size(), 30u);
    ASSERT_EQ(r.AbilityDataPresets.size(), 5u);
    EXPECT_EQ(r.AbilityDataPresets[4].AbilityDatas.size(), 600u);
    EXPECT_EQ(r.HextechDatas[7].ability.size(), 4u);
}

TEST(RecordShape, AnEmptyObjectLoadsAsAPlainRecordWithFullArrays) {
    auto r = DataController::ReadUploadText(Base64::Encode("{}"));
    ASSERT_TRUE(r) << r.error();
    // A missing key reads as the plain value of its type, so rank is empty although a fresh
    // PlayerData holds "-".
    EXPECT_EQ(r->rank, "");
    EXPECT_EQ(r->equipStaffIndex, 0);
    EXPECT_EQ(r->equipEarringIndex, -1);
    EXPECT_EQ(r->gemData.hextechKey, 5);
    EXPECT_EQ(r->isGetStagePass.size(), 1000u);
    EXPECT_TRUE(r->gemData.gold.IsZero());
}
