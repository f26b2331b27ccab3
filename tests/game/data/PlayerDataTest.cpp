/*
 * Pins the state of a newly built PlayerData and the order in which its fields are visited. The
 * first two tests read default values and array lengths straight from a fresh record. The third
 * passes a key-collecting visitor through VisitRecordFields for both PlayerData and DB_Data, so
 * the two forms must agree on names and order alike.
 */
#include "data/DB_Data.h"
#include "data/PlayerData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Visitor for VisitRecordFields. The call operator is a template so that it takes a field of any
// type; it ignores the value and appends the key, which keeps the visiting order in the vector.
struct KeyList {
    std::vector<std::string> keys;
    template <class T> void operator()(const char* key, const T&) { keys.emplace_back(key); }
};

}  // namespace

TEST(PlayerData, FreshRecordHoldsTheStartingValues) {
    PlayerData r;
    // Index 0 is a real entry in the item arrays, so an empty slot has to start at -1.
    for (int worn : {r.equipStaffIndex, r.equipBookIndex, r.equipHatIndex, r.equipGloveIndex, r.equipRobeIndex,
                     r.equipRingIndex, r.equipNecklaceIndex, r.equipEarringIndex, r.equipAuraIndex})
        EXPECT_EQ(worn, -1);
    for (const auto* four : {&r.equipPets2, &r.equipSummon, &r.skillPreset_1, &r.skillPreset_2, &r.skillPreset_3})
        EXPECT_EQ(*four, (std::vector<int>{-1, -1, -1, -1}));
    // This one starts at 0, unlike the staff and book skins below, which start at -1.
    EXPECT_EQ(r.auraSkinIndex, 0);
    EXPECT_EQ(r.staffSkinIndex, -1);
    EXPECT_EQ(r.bookSkinIndex, -1);
    EXPECT_EQ(r.lastAttendance, -1);
    EXPECT_EQ(r.lastYoil, -1);
    EXPECT_EQ(r.rank, "-");
    EXPECT_EQ(r.worldBossRank, "-");
    EXPECT_EQ(r.equipCostumeName, "0");
    EXPECT_EQ(r.stopHextechGrades, (std::vector<bool>{false, false, false, true, true}));
    EXPECT_EQ(r.stopHextechAbilities, std::vector<bool>(7, true));
    EXPECT_TRUE(r.power.IsZero());
    EXPECT_TRUE(r.gemData.gold.IsZero());
    EXPECT_EQ(r.gemData.hextechKey, 0);
}

TEST(PlayerData, FreshArraysHaveTheirFullLengthsAndDefaultEntries) {
    PlayerData r;
    EXPECT_EQ(r.StaffDatas.size(), 44u);
    EXPECT_EQ(r.BookDatas.size(), 44u);
    for (const auto* slot : {&r.HatDatas, &r.GloveDatas, &r.RobeDatas, &r.RingDatas, &r.NecklaceDatas, &r.EarringDatas})
        EXPECT_EQ(slot->size(), 40u);
    EXPECT_EQ(r.AuraDatas.size(), 32u);
    EXPECT_EQ(r.PetDatas.size(), 32u);
    EXPECT_EQ(r.SkillDatas.size(), 14u);
    EXPECT_EQ(r.isGetStagePass2.size(), 1000u);
    EXPECT_EQ(r.isGetBuyLevelPass.size(), 1000u);
    EXPECT_EQ(r.isBuyNewbiePass2.size(), 10u);
    EXPECT_EQ(r.isGetNewbiePass.size(), 100u);
    EXPECT_EQ(r.attendanceCheck.size(), 30u);
    EXPECT_EQ(r.guildMissionCount.size(), 9u);
    EXPECT_EQ(r.monsterCollectionLevels.size(), 30u);
    EXPECT_EQ(r.LevelStats.size(), 5u);

    // The length is asserted, not just expected, so a wrong size ends the test before the entries
    // are walked: 5 presets of 600 lines make 3000 lines to check.
    ASSERT_EQ(r.AbilityDataPresets.size(), 5u);
    for (const auto& preset : r.AbilityDataPresets) {
        ASSERT_EQ(preset.AbilityDatas.size(), 600u);
        for (const auto& line : preset.AbilityDatas) {
            EXPECT_EQ(line.grade, "일반");
            EXPECT_TRUE(line.statType.empty());
        }
    }
    ASSERT_EQ(r.HextechDatas.size(), 150u);
    for (const auto& stage : r.HextechDatas) {
        ASSERT_EQ(stage.ability.size(), 4u);
        for (const auto& slot : stage.ability) EXPECT_TRUE(slot.statType.empty());
    }
    // Must hold before element 0 is read below.
    ASSERT_EQ(r.combinePresetDatas.size(), 5u);
    EXPECT_EQ(r.combinePresetDatas[0].skillPresetIndex, 0);
    EXPECT_EQ(r.combinePresetDatas[0].statPresetIndex, 0);
    EXPECT_EQ(r.combinePresetDatas[0].abilityPresetIndex, 0);
    for (const auto& e : r.StaffDatas) EXPECT_TRUE(e.level == 0 && !e.isOwn && !e.isUse);
    for (const auto& s : r.SkillDatas) EXPECT_TRUE(s.level == 0 && !s.isOwn);
}

TEST(PlayerData, StoredOrderHasAllFieldsWithTheDiceTrackUnderItsUploadKey) {
    PlayerData r;
    KeyList list;
    VisitRecordFields(r, list);
    // Stops the test on a wrong count, before fixed positions as high as 192 are indexed.
    ASSERT_EQ(list.keys.size(), static_cast<std::size_t>(PlayerRecordFields::kFieldCount));
    EXPECT_EQ(list.keys.front(), "isFirstStart");
    // The fixed positions catch a field that is inserted, removed or moved: a new one ahead of
    // "power" would shift each later key by one, even if the total were updated to match.
    EXPECT_EQ(list.keys[10], "power");
    EXPECT_EQ(list.keys[117], "gemData");
    EXPECT_EQ(list.keys[118], "shopDataJson");
    EXPECT_EQ(list.keys[192], "diceTimePackageData");
    EXPECT_EQ(list.keys.back(), "randomEventMonsterCount");
    // The upload form lists the same keys.
    DB_Data form;
    KeyList formList;
    VisitRecordFields(form, formList);
    // Comparing vectors checks order as well as names, so a field added to one form must be added
    // to the other at the same place.
    EXPECT_EQ(formList.keys, list.keys);
}
