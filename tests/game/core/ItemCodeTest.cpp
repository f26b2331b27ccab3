/*
 * Exercises the granting of items by text code against the player record. The fixture holds one
 * world, a GameController added to it and a reference to the player data, so a grant made through
 * the controller or directly through ItemCode::Grant shows up in the same fields the checks read.
 * Amounts arrive as doubles, and the code decides whether the fraction survives. The last two
 * tests turn to display names and to the bulk test-data setter.
 */
#include "support/TestWorld.h"

#include "core/GameController.h"
#include "core/ItemCode.h"
#include "data/DataController.h"

#include <gtest/gtest.h>

namespace {

class ItemCodeTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the world has to stay first: gc is added to it.
    TestWorld w;
    GameController& gc = w.Add<GameController>("GameController");
    PlayerData& r = DataController::playerData();
};

TEST_F(ItemCodeTest, CurrenciesFollowTheirTruncationRules) {
    gc.GetItem("dia", 2.9);
    gc.GetItem("reinforceStone", 2.9);
    gc.GetItem("ruby", 2.9);
    gc.GetItem("auraStone", 1.25);
    // Truncation runs towards zero, so -3.7 becomes -3; rounding down would give -4.
    gc.GetItem("dice", -3.7);
    gc.GetItem("staffTicket", 10.99);
    gc.GetItem("hextechKey", 1);
    gc.GetItem("gold", 1500.5);
    gc.GetItem("monsterSoul", 12.5);
    EXPECT_EQ(r.gemData.dia, 2);
    EXPECT_DOUBLE_EQ(r.gemData.reinforceStone, 2.9);
    // A double field does not imply fractions: 2.9 rubies become 2.0, while the same 2.9 of
    // reinforceStone is kept whole.
    EXPECT_DOUBLE_EQ(r.gemData.ruby, 2.0);
    EXPECT_DOUBLE_EQ(r.gemData.auraStone, 1.25);
    EXPECT_DOUBLE_EQ(r.gemData.dice, -3.0);
    EXPECT_EQ(r.gemData.staffGatchaTicket, 10);
    EXPECT_EQ(r.gemData.hextechKey, 1);
    EXPECT_EQ(r.gemData.gold, BigValue(1500.5));
    EXPECT_EQ(r.soulExp, BigValue(12.5));
    gc.GetItem("dia", -5);
    EXPECT_EQ(r.gemData.dia, -3);   // nothing bounds the result
}

TEST_F(ItemCodeTest, UnknownOrWrongCaseCodesDoNothing) {
    // This must be a copy. A reference would compare the record with itself at the end and pass
    // whatever the codes did.
    PlayerData before = r;
    for (const char* code : {"Gold", "", "gold ", "noAds", "pass2", "ruby_payback", "levelStone", "mileage"})
        gc.GetItem(code, 5);
    EXPECT_EQ(DataController::UploadText(r), DataController::UploadText(before));
}

TEST_F(ItemCodeTest, CosmeticsAreOwnedWhateverTheCount) {
    EXPECT_EQ(ItemCode::Grant(r, "skin1", 0), ItemCode::Effect::Recompute);
    EXPECT_TRUE(r.isOwnSkins[1]);
    EXPECT_EQ(ItemCode::Grant(r, "skin_profile1", 1), ItemCode::Effect::Granted);
    EXPECT_TRUE(r.isOwnSkinProfiles[1]);
    // Event codes count from one, so event8 sets slot 7 and event3_profile slot 2, whereas skin1
    // and old4 use their number as the index unchanged.
    EXPECT_EQ(ItemCode::Grant(r, "event8", 1), ItemCode::Effect::Recompute);
    EXPECT_TRUE(r.isOwnEventSkins[7]);
    EXPECT_EQ(ItemCode::Grant(r, "event3_profile", 1), ItemCode::Effect::Granted);
    EXPECT_TRUE(r.isOwnEventSkinProfiles[2]);
    EXPECT_EQ(ItemCode::Grant(r, "old4", 1), ItemCode::Effect::Recompute);
    EXPECT_TRUE(r.isOwnOldCostumes[4]);
    // Already owned: still asks for the recomputation.
    EXPECT_EQ(ItemCode::Grant(r, "skin1", 1), ItemCode::Effect::Recompute);
    EXPECT_EQ(ItemCode::Grant(r, "exp", 50), ItemCode::Effect::Experience);
}

TEST_F(ItemCodeTest, WholeCountsSaturateInsteadOfWrapping) {
    // 2147483000 leaves room for only 647 more in a 32-bit integer, so adding 1e12 has to stop at
    // 2147483647.
    r.gemData.dia = 2147483000;
    gc.GetItem("dia", 1e12);
    EXPECT_EQ(r.gemData.dia, 2147483647);
    gc.GetItem("guild_coin", std::nan(""));
    EXPECT_EQ(r.gemData.guild_coin, 0);
}

TEST_F(ItemCodeTest, DisplayNames) {
    EXPECT_EQ(gc.GetItemName("gold"), "골드");
    EXPECT_EQ(gc.GetItemName("dia"), "캐시");
    EXPECT_EQ(gc.GetItemName("hextechKey"), "마법공학 던전 열쇠");
    EXPECT_EQ(gc.GetItemName("event8"), "1주년 기념 스킨");
    EXPECT_EQ(gc.GetItemName("old0"), "(구)12서클 로바너");
    EXPECT_EQ(gc.GetItemName("skin_profile2"), "채팅 스킨 프로필");
    EXPECT_EQ(gc.GetItemName("ruby_payback"), "루비 페이백");
    // An experience grant is valid but has no display name; the lookup answers with empty text.
    EXPECT_EQ(gc.GetItemName("exp"), "");
    EXPECT_EQ(gc.GetItemName("Gold"), "");
}

TEST_F(ItemCodeTest, TestDataSetterWorksOnlyWhenEnabled) {
    gc.SetAdmSetting();
    EXPECT_EQ(r.PromotionStat.attackLevel, 0);
    EXPECT_FALSE(r.StaffDatas[0].isOwn);

    gc.isAdmData = true;
    gc.SetAdmSetting();
    EXPECT_EQ(r.PromotionStat.bossDmgLevel, 15900);
    EXPECT_EQ(r.StaffDatas[43].level, 700);
    // The advanced level stops between two neighbours: index 39 gets 6 and index 40 stays at 0.
    EXPECT_EQ(r.StaffDatas[39].AdvencedUpLevel, 6);
    EXPECT_EQ(r.StaffDatas[40].AdvencedUpLevel, 0);
    EXPECT_EQ(r.EarringDatas[39].AdvencedUpLevel, 6);
    EXPECT_EQ(r.RingDatas[5].itemCount, 10);
    EXPECT_EQ(r.equipStaffIndex, 43);
    EXPECT_EQ(r.equipBookIndex, 43);
    EXPECT_EQ(r.equipHatIndex, 39);
    EXPECT_EQ(r.equipEarringIndex, 39);
    EXPECT_EQ(r.worldBossCount, 10);
    EXPECT_EQ(r.sumSkillLevel, 14 * 6000);
    EXPECT_EQ(r.SkillDatas[13].transcendLevel, 3);
    EXPECT_EQ(r.summonSkillIndex, 12);
    EXPECT_EQ(r.summonSkillLevel, 29990);

    // The final argument is an inclusive last index: aura 27 is owned and equipped, aura 28 is not
    // owned.
    gc.SetAura(true, 50, 2, 27);
    EXPECT_TRUE(r.AuraDatas[27].isOwn);
    EXPECT_FALSE(r.AuraDatas[28].isOwn);
    EXPECT_EQ(r.AuraDatas[0].AdvencedUpLevel, 6);
    EXPECT_EQ(r.equipAuraIndex, 27);
}

}  // namespace
