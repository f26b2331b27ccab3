/*
 * Runs the sheet checker over the committed tables and then over damaged copies of them. The first
 * test demands an empty problem list; the second copies the loaded tables for each case, applies
 * one small mutation and looks for the expected text in the joined report. Both need a TestWorld
 * holding a GameData component before the static tables can be read, so they stop early if the
 * data did not load. The mutations address rows by fixed position or key, which ties the cases to
 * the order and contents of the committed sheets.
 */
#include "SheetCheck.h"

#include "core/GameData.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Flattens the problem list into one text with a newline after each entry, so a case can search it
// with a single find and a failure can print the whole report. An empty list gives an empty
// string.
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
}

TEST(SheetCheck, TheCommittedSheetsAreFitToPlay) {
    TestWorld w;
    w.Add<GameData>("GameData");
    // An ASSERT, because checking tables that never loaded would only bury the real cause under
    // follow-on problems.
    ASSERT_TRUE(GameData::DataLoaded());
    auto problems = CheckSheets(GameData::tables());
    EXPECT_TRUE(problems.empty()) << Join(problems);
}

// Each case breaks one thing another part relies on; the check must name the sheet and the fault.
TEST(SheetCheck, ABrokenSheetIsReportedWithAClearMessage) {
    TestWorld w;
    w.Add<GameData>("GameData");
    ASSERT_TRUE(GameData::DataLoaded());
    struct Case {
        const char* what;
        // Edits the copy it is handed in place; it must not touch the shared tables behind
        // GameData::tables().
        std::function<void(GameData::Tables&)> breakIt;
        // A piece of the report, not necessarily a whole line: "PetReinforceInfo: the last sumLv"
        // matches whatever follows it.
        const char* message;
    };
    // Equipment rows are stored kind after kind, 44 to a kind, and the messages count within the
    // kind. Row 41 is therefore staff[41], while erasing row 50 lands past the staff rows 0 to 43
    // and leaves "book" with 43. When rows are added to or moved in a sheet, the positions here
    // and in the messages have to follow.
    const Case cases[] = {
        {"promotion reward names a costume that does not exist",
         [](GameData::Tables& t) { t.promotionInfo[3].goods_types = {"dragonExtract", "no_such_costume"}; },
         "PromotionInfo[3]: costume \"no_such_costume\" is not in CostumeInfo"},
        {"a gold stat key is missing", [](GameData::Tables& t) { t.statInfo[7].statType = "criRate_x"; },
         "StatInfo: key \"criRate_2\" is missing"},
        {"a start stat key appears twice", [](GameData::Tables& t) { t.startStat.push_back(t.startStat[0]); },
         "StartStat: key \"atk\" appears 2 times"},
        {"the last tier is reachable", [](GameData::Tables& t) { t.petReinforceInfo.pop_back(); },
         "PetReinforceInfo: the last sumLv"},
        {"an equipment kind lacks an item", [](GameData::Tables& t) { t.equipInfo.erase(t.equipInfo.begin() + 50); },
         "EquipInfo: \"book\" has 43 rows, needs 44"},
        {"an equipment grade off its band", [](GameData::Tables& t) { t.equipInfo[20].equipGrade = "유일"; },
         "EquipInfo staff[20]: equipGrade \"유일\" must be its band's \"영웅\""},
        {"a top staff decomposes", [](GameData::Tables& t) { t.equipInfo[41].stoneCount = 5; },
         "EquipInfo staff[41]: stoneCount must be 0 exactly for items 0-23 and 40-43"},
        {"an equipment gate at 0", [](GameData::Tables& t) { t.equipInfo[3].advUpLevel[0] = 0; },
         "EquipInfo staff[3]: advUpLevel needs six rising levels"},
        {"an aura outside 20-27 decomposes", [](GameData::Tables& t) { t.auraInfo[5].auraStoneCount = 1; },
         "AuraInfo[5]: stones per copy"},
        {"random stats out of order", [](GameData::Tables& t) { std::swap(t.randomStatInfo[0], t.randomStatInfo[1]); },
         "RandomStatInfo[0]: stat must be \"addAtk\""},
        {"a pass page with nine steps", [](GameData::Tables& t) { t.battlePass2.erase(t.battlePass2.begin()); },
         "BattlePass2: \"level\" page 0 has 9 rows, needs 10"},
        {"a pass page without its product",
         [](GameData::Tables& t) {
             // Renames the code and leaves the row in place, so the row count and the positions of
             // the other rows stay as they were. There is no break: a second row with the same
             // code would otherwise keep the product present.
             for (auto& row : t.purchaseInfo)
                 if (row.itemCode == "new_stage_pass_3") row.itemCode = "old_pass";
         },
         "pass product \"new_stage_pass_3\" is missing"},
        {"an ad row is gone",
         [](GameData::Tables& t) {
             // The row stays in the table under another index, which shows that the check looks
             // the ad row up by its index value and not by its position.
             for (auto& row : t.purchaseInfo)
                 if (row.index == 105) row.index = 99999;
         },
         "PurchaseInfo: row 105 (ad row) is missing"},
        {"a time-package track with nine tiers",
         [](GameData::Tables& t) {
             // Removes just the first "dice" row, which takes the track from ten rows to nine.
             for (auto it = t.timePackage.begin(); it != t.timePackage.end(); ++it)
                 if (it->type == "dice") {
                     // Erasing invalidates the iterator, so the loop has to end before its
                     // increment runs.
                     t.timePackage.erase(it);
                     break;
                 }
         },
         "track \"dice\" needs exactly ten rows"},
        {"an unlock rule past the last guide mission",
         [](GameData::Tables& t) {
             // Key and type must both match, so the other rules under "menu1" keep their values.
             for (auto& row : t.unlockInfo)
                 if (row.key == "menu1" && row.type == "guild") row._value = 5000;
         },
         "UnlockInfo menu1[10]: guide mission 5000 is never reached"},
        {"a mission rewards an unknown item", [](GameData::Tables& t) { t.dailyMission[2].goodsType = "Ruby"; },
         "DailyMission[2]: unknown item code \"Ruby\""},
        {"a guide mission links nowhere", [](GameData::Tables& t) { t.newTutorial[4].path = "skill"; },
         "NewTutorial[4]: bad deep link \"skill\""},
        {"a world-boss row out of order", [](GameData::Tables& t) { t.worldBossInfo[10].abilityIndex = 1; },
         "WorldBossInfo[10]: abilityIndex must rise"},
        {"a transcend row without a cap per level", [](GameData::Tables& t) { t.transcendSkillInfo[2].lockLevel.pop_back(); },
         "TranscendSkillInfo[2]: lockLevel needs maxLevel + 1 entries"},
        {"a transcend row short of a step's item", [](GameData::Tables& t) { t.transcendSkillInfo[5].equipIndexs.pop_back(); },
         "TranscendSkillInfo[5]: equipIndexs needs one entry per step"},
        {"a skill cap that falls at summon grade 10", [](GameData::Tables& t) { t.skillInfo[3].maxLevel2 = 150; },
         "SkillInfo[3]: maxLevel .. maxLevel5 must rise"},
        {"a skill whose base cap is not its last transcend cap", [](GameData::Tables& t) { t.skillInfo[4].maxLevel = 100; },
         "SkillInfo[4]: maxLevel must equal the last lockLevel of its transcend row"},
        {"an effect text reading {2} as a number of hits",
         [](GameData::Tables& t) { t.skillInfo[0].skillInfo = "공격력의 {0}% 피해를 {2}회"; },
         "SkillInfo[0]: skillInfo must use {0} and {1} only"},
        {"a summon effect at the ceiling naming the next level", [](GameData::Tables& t) { t.summonSkillInfo[1].skillInfo2 = "{0} / {1}"; },
         "SummonSkillInfo[1]: skillInfo2 must use {0} only"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one mutation from showing up in the next report and
        // leaves the loaded tables whole.
        GameData::Tables broken = GameData::tables();
        c.breakIt(broken);
        std::string report = Join(CheckSheets(broken));
        // Searches instead of comparing the full report, because one broken row may rightly cause
        // several problem lines. EXPECT lets the remaining cases run after a miss.
        EXPECT_NE(report.find(c.message), std::string::npos) << c.what << "\nreport:\n" << report;
    }
}

}  // namespace
