/*
 * Drives the equipment screen in a built world and checks what it shows and what the record holds
 * afterwards. A test edits sheet rows, calls Build, seeds items with Own, opens a kind with Open
 * and a lower tab with ShowTab, then presses buttons or calls the screen directly. Results are
 * read from the screen's texts, Entry, Record, the toasts and the upload tags on the server. Sheet
 * edits go before Build and seeding after it, so new cases have to keep that order.
 */
#include "EquipFixture.h"

#include "companions/CostumeManager.h"
#include "equipment/EquipBand.h"
#include "equipment/EquipOptionTab.h"
#include "startup/RewardItem.h"
#include "startup/TutorialManager.h"

#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace {

using Equip = EquipFixture;

// The expected pictures fit two formulas that meet at 24: index / 4 below it, so 23 gives 5, and
// index - 18 from there on, so 35 gives 17 and 43 gives 25. Stars follow index % 4 + 1 in both
// ranges, which is why 24 is back at one star.
TEST(EquipBand, PictureStarsAndGradeFollowTheItemsPlaceInItsLadder) {
    struct Case {
        int index, icon, stars;
        const char* grade;
    };
    const Case cases[] = {{0, 0, 1, "일반"},  {7, 1, 4, "일반"},  {8, 2, 1, "고급"},  {19, 4, 4, "희귀"}, {23, 5, 4, "영웅"},
                          {24, 6, 1, "전설"}, {35, 17, 4, "초월"}, {39, 21, 4, "영혼"}, {43, 25, 4, "지옥"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(EquipBand::Icon(c.index), c.icon);
        EXPECT_EQ(EquipBand::Stars(c.index), c.stars);
        EXPECT_EQ(EquipBand::Grade(c.index), c.grade);
        EXPECT_EQ(RewardItem::EquipGrade(c.index), c.grade);   // the reward cell reads the same bands
    }
    EXPECT_EQ(EquipBand::Grade(44), "");
    EXPECT_EQ(EquipBand::Grade(-1), "");
}

// ---- kinds, tabs and the grid --------------------------------------------------------------

TEST_F(Equip, TheGridShowsEachCellsPictureStarsAndGrade) {
    Build();
    Open(0);
    struct Case {
        int cell;
        const char* icon;
        int stars;
    };
    // Cells 23 and 24 lie on both sides of the change in picture numbering, and 43 is the last
    // staff.
    for (const Case& c : {Case{23, "UI/Equip/staff/5", 4}, Case{24, "UI/Equip/staff/6", 1}, Case{43, "UI/Equip/staff/25", 4}}) {
        EquipItem& cell = *screen->EquipItems[static_cast<std::size_t>(c.cell)];
        EXPECT_EQ(Sprite(cell.IconImage), c.icon);
        EXPECT_EQ(std::count_if(cell.Stars.begin(), cell.Stars.end(), [](auto* s) { return s->activeSelf(); }), c.stars);
        EXPECT_EQ(Text(cell.GradeText), EquipBand::Grade(c.cell));
    }
    // The same cells serve both kinds. Staffs fill 44 of them and hats 40, so the switch has to
    // turn cell 40 off again.
    Open(2);
    EXPECT_TRUE(screen->EquipItems[39]->gameObject().activeSelf());
    EXPECT_FALSE(screen->EquipItems[40]->gameObject().activeSelf());   // hats end at 39
}

TEST_F(Equip, OpeningAKindSelectsItsWornItem) {
    Build();
    Open(0);
    EXPECT_EQ(screen->selectEquipIndex, 0);                          // nothing worn
    EXPECT_GT(screen->ItemScroll->verticalNormalizedPosition(), 0.99f);   // grid at the top

    // The items are owned as well as recorded as worn. With four cells to a row, staff 42 is in
    // row 42 / 4 = 10 counted from zero, the last of 44 / 4 = 11. The scroll position runs from 1
    // at the top to 0 at the bottom.
    Own(0, 42);
    Own(2, 17);
    Record().equipStaffIndex = 42;
    Record().equipHatIndex = 17;
    Open(0);
    EXPECT_EQ(screen->selectEquipIndex, 42);
    EXPECT_LT(screen->ItemScroll->verticalNormalizedPosition(), 0.1f);   // row 10 of 11
    Open(2);
    EXPECT_EQ(screen->selectEquipIndex, 17);
    EXPECT_EQ(screen->selectEquipType, 2);
    EXPECT_EQ(screen->lastShowTabIndex2, 2);
}

TEST_F(Equip, AccessoriesStayLockedUntilTheirCritRateIsMaxed) {
    Build();
    Open(1);
    const int max = dc->StatInfoObjs.at("criRate_1").maxlv;
    Record().goldCriPerLv_1 = max - 1;
    screen->NavMenuOpen(5);
    EXPECT_EQ(LastToast(), "치명타 확률 Lv." + std::to_string(max) + "달성 시 잠금해제");
    EXPECT_EQ(screen->selectEquipType, 1);
    screen->CheckLockTab();
    EXPECT_TRUE(Shown(screen->LeftTabLock));
    EXPECT_FALSE(Shown(screen->LeftTabNomal[2]));

    // The argument 1 leaves criRate_2 below its cap. Kind 5 opens, but kind 6 is still refused, so
    // the last NavMenuOpen leaves the selection at 5.
    MaxCriRates(1);
    ClearToast();
    screen->NavMenuOpen(5);
    EXPECT_EQ(LastToast(), "");
    EXPECT_EQ(screen->selectEquipType, 5);
    EXPECT_FALSE(Shown(screen->LeftTabLock));
    EXPECT_TRUE(Shown(screen->LeftTabSelect[2]));
    EXPECT_TRUE(Shown(screen->NecklaceLock));                        // criRate_2 is not maxed yet
    screen->NavMenuOpen(6);
    EXPECT_EQ(screen->selectEquipType, 5);
}

TEST_F(Equip, TopStaffsHaveNoAwakeningLabelOrTab) {
    Build();
    Open(0, 10);
    options->OnClickTab(EquipOptionTabManager::kAdvTab);
    struct Case {
        int index;
        bool awakening;
    };
    // Order matters. Staff 40 comes first, while the awakening tab is open, and forces the
    // fallback to tab 0. Selecting 39 at the end brings the label and the tab button back but does
    // not reopen the tab, so tabIndex is still 0 after the loop.
    for (const Case& c : {Case{40, false}, Case{43, false}, Case{39, true}}) {
        SCOPED_TRACE(c.index);
        screen->SelectItem("staff", c.index);
        EXPECT_EQ(Shown(screen->AdvLevelText ? &screen->AdvLevelText->gameObject() : nullptr), c.awakening);
        EXPECT_EQ(options->Tabs[3]->gameObject().activeSelf(), c.awakening);
    }
    EXPECT_EQ(options->tabIndex, 0);   // tab 3 was open when staff 40 was selected
    Open(1, 39);
    Open(2, 39);
    EXPECT_TRUE(options->Tabs[3]->gameObject().activeSelf());   // a hat's index never passes 39
}

// ---- detail texts --------------------------------------------------------------------------

TEST_F(Equip, DetailTextsFollowTheirNumberRules) {
    // A value is its base plus level times the add, with the next level's value after the arrow.
    // Units not set here are read back from the rows in the expected texts.
    auto& staff = sheets.equipInfo;   // staff rows come first
    staff[1].useValue = 10, staff[1].useAddValue = 2.5f, staff[1].useStatInfo = "%";
    staff[2].useValue = 0.125f, staff[2].useAddValue = 0;                 // a half rounds to even
    staff[3].useValue = 9999, staff[3].useAddValue = 2;                   // the first number decides the form
    staff[4].ownValue = 5.2f, staff[4].ownAddValue = 0.1f, staff[4].ownStatInfo = "%";
    staff[36].ownAddValue = 1.05f, staff[36].ownStatInfo = "%";
    Build();
    Own(0, 1, 3);
    Own(0, 2);
    Own(0, 3);
    Own(0, 4);
    Own(0, 36);
    Open(0);
    const std::string arrow = "<color=#FFC800>->";
    struct Case {
        int index, level;
        engine::Text* EquipManager::*text;
        std::string expected;
    };
    // Item 1 at level 3 is 10 + 3 * 2.5 = 17.5, then 20. Item 3 at level 0 stays plain on both
    // sides because 9999 comes first; at level 1 the first number is 10001 and both sides take the
    // short form. Item 36 reads its add of 1.05 as a gain over one: 0%, then 5%.
    const Case cases[] = {
        {1, 3, &EquipManager::UseValueText, "17.5%" + arrow + "20%"},
        {2, 0, &EquipManager::UseValueText, "0.12" + staff[2].useStatInfo + arrow + "0.12" + staff[2].useStatInfo},
        {3, 0, &EquipManager::UseValueText, "9999" + staff[3].useStatInfo + arrow + "10001" + staff[3].useStatInfo},
        {3, 1, &EquipManager::UseValueText,
         DataController::FormatNumberTwo(10001.0, true) + staff[3].useStatInfo + arrow +
             DataController::FormatNumberTwo(10003.0, true) + staff[3].useStatInfo},
        {4, 0, &EquipManager::OwnValueText, "5.2%" + arrow + "5.3%"},
        {36, 0, &EquipManager::OwnValueText, "0%" + arrow + "5%"},
        {1, 3, &EquipManager::EquipNameText, staff[1].equipName + " <size=28>Lv.3</size>"},
        {1, 3, &EquipManager::PriceText,
         DataController::FormatNumberTwo(staff[1].upgradeCost + staff[1].upgradeAddCost * 3, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // The level is written straight into the entry, so SelectItem has to follow to redraw the
        // labels from it.
        Entry(0, c.index).level = c.level;
        screen->SelectItem("staff", c.index);
        EXPECT_EQ(Text(screen->*c.text), c.expected);
    }
}

TEST_F(Equip, AnItemAtItsCapShowsMaxAndOneValue) {
    Build();
    const int cap = Row(0, 5).limitLv;
    Own(0, 5, cap);
    Open(0, 5);
    EXPECT_EQ(Text(screen->PriceText), "MAX");
    EXPECT_EQ(Text(screen->UseValueText).find("->"), std::string::npos);
    EXPECT_EQ(Text(screen->OwnValueText).find("->"), std::string::npos);
}

// Row i stands for level i until the sum reaches that row's sumLv. With five rows, a sum just
// under rows[3].sumLv reads as level 3, and reaching it moves on to row 4, the last, which is
// shown as Max. The deciding threshold is therefore in the row before the end.
TEST_F(Equip, TheIntegratedLevelReadsMaxOneRowBeforeTheEnd) {
    Build();
    Open(2);
    const auto& rows = sheets.nomalEquipReinforceInfo;
    const int n = static_cast<int>(rows.size());
    const int last = rows[static_cast<std::size_t>(n - 2)].sumLv;
    struct Case {
        int sum;
        std::string level;
        float bonus;
    };
    const Case cases[] = {
        {last - 1, "<size=28>통합 장비 Lv. " + std::to_string(n - 2) + "</size>\n( " + std::to_string(last - 1) + " / " +
                       std::to_string(last) + " )",
         rows[static_cast<std::size_t>(n - 2)].abilityValue},
        {last, "<size=28>통합 장비 Lv. Max</size>", rows.back().abilityValue},
        // Past the last threshold the last row stands.
        {rows.back().sumLv + 5, "<size=28>통합 장비 Lv. Max</size>", rows.back().abilityValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sum);
        Record().equipSumLevels[2] = c.sum;
        screen->SetReinforceAbility();
        EXPECT_EQ(Text(screen->ReinforceLevelText), c.level);
        EXPECT_EQ(Text(screen->ReinforceAbilityText),
                  "장착 장비 효과 + \n" + DataController::AbilityFormat(BigValue(static_cast<double>(c.bonus * 100.0f)), 0) + "%");
    }
}

// ---- wearing -------------------------------------------------------------------------------

TEST_F(Equip, WearingMarksOneItemAndDressesTheCharacter) {
    Build();
    Own(0, 9);
    Own(0, 30);
    // Staff 11 is selected but not owned, so the press is refused and the worn index stays at -1,
    // which means nothing worn.
    Open(0, 11);
    Press("WearButton");
    EXPECT_EQ(LastToast(), "보유하지 않은 장비입니다.");
    EXPECT_EQ(Record().equipStaffIndex, -1);

    screen->SelectItem("staff", 9);
    Press("WearButton");
    EXPECT_EQ(LastToast(), "장착되었습니다.");
    EXPECT_EQ(Record().equipStaffIndex, 9);
    // With 9 worn and 30 also owned, auto wear moves to 30. It must clear isUse on 9 as well as
    // set it on 30, or two staffs would count as worn.
    Press("AutoWearButton");
    EXPECT_EQ(Record().equipStaffIndex, 30);
    EXPECT_EQ(screen->selectEquipIndex, 30);
    EXPECT_FALSE(Entry(0, 9).isUse);
    EXPECT_TRUE(Entry(0, 30).isUse);
    EXPECT_TRUE(Shown(screen->EquipItems[30]->UseMark));
    EXPECT_EQ(CostumeManager::Instance()->previewParts().at(1), "weapon/12");
    EXPECT_EQ(CostumeManager::Instance()->previewParts().at(2), "book/-1");
    EXPECT_EQ(server.UploadTags().size(), 0u);   // wearing saves nothing

    Open(2);
    Press("AutoWearButton");
    EXPECT_EQ(LastToast(), "보유중인 장비가 없습니다.");
}

// ---- reinforcement -------------------------------------------------------------------------

TEST_F(Equip, AStepIsRefusedWithItsReason) {
    Build();
    const EquipInfoObj& row = Row(0, 6);
    struct Case {
        const char* what;
        int level, awakening;
        double stones;
        const char* toast;
    };
    // A case leaves one reason to refuse. With two awakenings done, advUpLevel[2] is the level
    // that blocks; with six done no gate is left and limitLv stops the step; the last case is at
    // level 0 without stones.
    const Case cases[] = {
        {"at a gate", row.advUpLevel[2], 2, 1e12, "각성 후 강화할 수 있습니다."},
        {"at the cap", row.limitLv, 6, 1e12, "최대 레벨입니다"},
        {"short of stones", 0, 0, 0, "강화석이 부족합니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Own(0, 6, c.level).AdvencedUpLevel = c.awakening;
        Record().gemData.reinforceStone = c.stones;
        Open(0, 6);
        ClearToast();
        Press("ReinforceButton");
        EXPECT_EQ(LastToast(), c.toast);
        EXPECT_EQ(Entry(0, 6).level, c.level);
        EXPECT_EQ(Record().gemData.reinforceStone, c.stones);
    }
}

// At level 10 the ladder price is 100 + 10 * 5 = 150 for both staffs. Staff 35 pays it, but staff
// 36 is charged the bare upgradeCost of 100 although its label says 150. The time pack's progress
// grows by the stones paid, not by the number of steps.
TEST_F(Equip, AStepPaysTheLadderPriceAndTheTopItemsAFlatOne) {
    sheets.equipInfo[35].upgradeCost = sheets.equipInfo[36].upgradeCost = 100;
    sheets.equipInfo[35].upgradeAddCost = sheets.equipInfo[36].upgradeAddCost = 5;
    Build();
    for (const auto& [index, paid] : {std::pair{35, 150}, std::pair{36, 100}}) {
        Own(0, index, 10);
        Record().gemData.reinforceStone = 1000;
        Record().reinforceStoneTimePackData.progress = 0;
        Open(0, index);
        EXPECT_EQ(Text(screen->PriceText), "150");   // the detail always shows the ladder price
        Press("ReinforceButton");
        EXPECT_EQ(Entry(0, index).level, 11);
        EXPECT_EQ(Record().gemData.reinforceStone, 1000 - paid);
        EXPECT_EQ(Record().reinforceStoneTimePackData.progress, paid);
    }
    EXPECT_TRUE(RunUntil([&] { return server.UploadTags().size() >= 1; }));
    EXPECT_EQ(server.UploadTags().front(), "reinforce_equip");
}

TEST_F(Equip, AHoldStepsOnThePressRepeatsAfterHalfASecondAndEndsAtTheFirstRefusal) {
    Build();
    Own(0, 0, 0);
    const EquipInfoObj& row = Row(0, 0);
    // Three steps cost three base prices plus 0 + 1 + 2 = 3 add costs, which leaves nothing for a
    // fourth.
    Record().gemData.reinforceStone = row.upgradeCost * 3 + row.upgradeAddCost * 3;   // levels 0, 1 and 2
    Open(0, 0);
    engine::Button& button = ButtonOf("ReinforceButton");
    button.Hold();
    w.Run(0.45);
    EXPECT_EQ(Entry(0, 0).level, 1);    // the press's own step, then a wait
    w.Run(1.5);
    EXPECT_EQ(Entry(0, 0).level, 3);
    button.Release();
    w.Step();
    EXPECT_EQ(Entry(0, 0).level, 3);    // the click of the release takes no step of its own
    // A single shortage toast shows that the repeat ended there; a hold that kept trying would add
    // more.
    const auto toasts = Toasts();
    EXPECT_EQ(std::count(toasts.begin(), toasts.end(), "강화석이 부족합니다."), 1);
}

TEST_F(Equip, ReinforceAllPreviewsThenTakesEveryPaidStepOnce) {
    Build();
    const EquipInfoObj& row = Row(0, 1);
    Own(0, 1, 2);
    // The steps from levels 2, 3 and 4 are summed and one stone is added, so the batch must end at
    // level 5 with exactly that stone left.
    double three = 0;
    for (int L = 2; L < 5; ++L) three += row.upgradeCost + L * row.upgradeAddCost;
    Record().gemData.reinforceStone = three + 1;
    // Puts the tutorial on its reinforce_equip step, looked up by type because its position is
    // data. The count of 1 later shows that a batch of three levels reports a single action.
    auto& tutorial = GameData::tables().tutorial;
    const auto at = std::find_if(tutorial.begin(), tutorial.end(), [](const TutorialObj& t) { return t.type == "reinforce_equip"; });
    ASSERT_NE(at, tutorial.end());
    Record().tutorialLevel = static_cast<int>(at - tutorial.begin());
    Record().tutorialCount = 0;
    Open(0, 1);

    Press("ReinforceAllButton");
    EXPECT_TRUE(Shown(screen->ReinforceAllPanel));
    EXPECT_NE(Text(screen->ReinforceAllText).find("( Lv.2 -> Lv.5 )"), std::string::npos);
    EXPECT_EQ(Entry(0, 1).level, 2);
    Press("ReinforceAllPanelConfirm");
    EXPECT_EQ(Entry(0, 1).level, 5);
    EXPECT_EQ(Record().gemData.reinforceStone, 1);
    EXPECT_EQ(LastToast(), "강화 성공! 3 레벨 올렸습니다.");
    EXPECT_EQ(Record().tutorialCount, 1);
    EXPECT_FALSE(Shown(screen->ReinforceAllPanel));
    // After the first upload the world runs half a second longer, so a second save of the same
    // batch would be caught.
    EXPECT_TRUE(RunUntil([&] { return server.UploadTags().size() >= 1; }));
    w.Run(0.5);
    EXPECT_EQ(server.UploadTags(), std::vector<std::string>{"reinforce_equip"});

    Press("ReinforceAllButton");   // the next step is not paid for
    EXPECT_EQ(LastToast(), "강화석이 부족합니다.");
    EXPECT_FALSE(Shown(screen->ReinforceAllPanel));
}

// Staff 40 has no awakening gates, and the limit of 5000 moves its cap out of reach, so the step
// count is what ends its run. Stones are ample for both staffs.
TEST_F(Equip, ReinforceAllStopsAtAGateOrAfterSevenHundredSteps) {
    sheets.equipInfo[40].limitLv = 5000;
    Build();
    const EquipInfoObj& row = Row(0, 2);
    Own(0, 2, row.advUpLevel[0] - 1);
    Own(0, 40, 0);
    Record().gemData.reinforceStone = 1e15;
    Open(0, 2);
    screen->OpenReinforceAllPanel();
    screen->MaxReinforce();
    EXPECT_EQ(Entry(0, 2).level, row.advUpLevel[0]);   // one level, then the gate
    screen->SelectItem("staff", 40);
    screen->OpenReinforceAllPanel();
    screen->MaxReinforce();
    EXPECT_EQ(Entry(0, 40).level, EquipManager::kMaxReinforceSteps);
}

// ---- awakening -----------------------------------------------------------------------------

TEST_F(Equip, AwakeningPaysInCopiesOrRubies) {
    // The first number picks the currency, 1 for copies and 0 for rubies; the second is the
    // amount.
    sheets.equipInfo[8].advenceUpCount = {1, 3};    // copies
    sheets.equipInfo[9].advenceUpCount = {0, 500};  // rubies
    Build();
    struct Case {
        int index;
        int copies;
        double rubies;
        bool awakens;
    };
    // For both currencies one case holds just enough and one is a unit short with plenty of the
    // other: 1000 rubies do not replace a third copy, nor 100 copies the last ruby.
    const Case cases[] = {{8, 3, 0, true}, {8, 2, 1000, false}, {9, 0, 500, true}, {9, 100, 499, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index * 10 + c.copies);
        // The level is put on the first gate, which is part of the condition, and the awakening
        // count goes back to 0 because both staffs are used twice.
        Own(0, c.index, Row(0, c.index).advUpLevel[0], c.copies).AdvencedUpLevel = 0;
        Record().gemData.ruby = c.rubies;
        Open(0, c.index);
        ShowTab(3);
        EXPECT_EQ(Sprite(screen->AdvButtonImage), "UI/Buttons/Btn_Red");
        Press("AdvUpButton");
        EXPECT_EQ(Entry(0, c.index).AdvencedUpLevel, c.awakens ? 1 : 0);
        EXPECT_EQ(LastToast(), c.awakens ? "각성 성공" : "각성 조건이 충족되지 않았습니다.");
        if (c.awakens) {
            EXPECT_EQ(c.index == 8 ? Entry(0, 8).itemCount : static_cast<int>(Record().gemData.ruby), 0);
        }
    }
    EXPECT_TRUE(RunUntil([&] { return server.UploadTags().size() >= 2; }));
    EXPECT_EQ(server.UploadTags(), (std::vector<std::string>{"equipAdvUp", "equipAdvUp"}));   // forced, each
}

TEST_F(Equip, AfterTheSixthAwakeningTheLevelRunsToTheCap) {
    sheets.equipInfo[12].advenceUpCount = {0, 1};
    Build();
    const EquipInfoObj& row = Row(0, 12);
    Own(0, 12, 0);
    Record().gemData.reinforceStone = 1e15;
    Record().gemData.ruby = 100;
    Open(0, 12);
    ShowTab(3);
    EXPECT_EQ(Text(screen->AdvConditionText), "각성 조건 : 강화 Lv." + std::to_string(row.advUpLevel[0]) + " 달성, 루비 1개");
    EXPECT_EQ(Text(screen->AdvNextLimitText),
              "최대 Lv." + std::to_string(row.advUpLevel[0]) + " -> 최대 Lv." + std::to_string(row.advUpLevel[1]));
    // The two steps alternate: MaxReinforce runs up to the gate for the current awakening count
    // and stops there, and the press opens the way to the next. With the order swapped, the first
    // press would come below its gate.
    for (int step = 0; step < 6; ++step) {
        screen->MaxReinforce();
        EXPECT_EQ(Entry(0, 12).level, row.advUpLevel[static_cast<std::size_t>(step)]);
        Press("AdvUpButton");
    }
    EXPECT_EQ(Entry(0, 12).AdvencedUpLevel, 6);
    EXPECT_EQ(Text(screen->AdvMaxText), "최대 레벨입니다.");
    EXPECT_TRUE(screen->AdvMaxPanel->activeSelf());
    EXPECT_EQ(Text(screen->AdvConditionText), "");
    // Six awakenings leave no gate, so this run goes on to limitLv.
    screen->MaxReinforce();
    EXPECT_EQ(Entry(0, 12).level, row.limitLv);
    EXPECT_EQ(Text(screen->PriceText), "MAX");
}

// ---- compose -------------------------------------------------------------------------------

TEST_F(Equip, ComposeAllCascadesUpToTheSelectedItem) {
    Build();
    Own(0, 0, 0, 16);
    // The missions are measured as a gain from their starting counts. They count items made, not
    // copies used.
    const int daily = Record().dailyMissionCount[3], weekly = Record().weeklyMissionCount[3];
    Open(0, 3);
    ShowTab(1);
    Press("ComposeAllButton");
    Press("ComposeAllPanelConfirm");
    EXPECT_EQ(Entry(0, 0).itemCount, 0);
    EXPECT_EQ(Entry(0, 1).itemCount, 0);
    EXPECT_EQ(Entry(0, 2).itemCount, 1);
    EXPECT_TRUE(Entry(0, 1).isOwn && Entry(0, 2).isOwn);
    EXPECT_FALSE(Entry(0, 3).isOwn);
    ASSERT_EQ(Rewards().size(), 1u);
    EXPECT_EQ(Rewards()[0].equipIndex, 2);
    EXPECT_EQ(Rewards()[0].count, 1);
    EXPECT_EQ(Record().dailyMissionCount[3], daily + 5);    // 4 from item 0, then 1 from item 1
    EXPECT_EQ(Record().weeklyMissionCount[3], weekly + 5);
    EXPECT_FALSE(Shown(screen->ComposeAllPanel));

    ClearToast();
    screen->SelectItem("staff", 0);
    screen->ComposeAllButton2();
    EXPECT_EQ(LastToast(), "합성할 수 있는 장비가 없습니다.");
}

// The four copies of 38 make one of 39, giving 8 + 1 = 9. Nine would be enough for two of staff
// 40, but the sweep ends at 39 even with 43 selected.
TEST_F(Equip, ComposeAllNeverPassesItemThirtyNine) {
    Build();
    Own(0, 38, 0, 4);
    Own(0, 39, 0, 8);
    Open(0, 43);
    screen->ComposeAllButton2();
    EXPECT_EQ(Entry(0, 39).itemCount, 9);
    EXPECT_FALSE(Entry(0, 40).isOwn);
}

TEST_F(Equip, ComposeIsRefusedAtTheEndOfALadderAndBeforeTheSoulCritRate) {
    Build();
    Own(2, 39, 0, 8);
    Own(0, 42, 0, 8);
    Own(0, 5, 0, 3);
    const int soulMax = dc->StatInfoObjs.at("criRate_4").maxlv;
    struct Case {
        int kind, index, press;
        const char* toast;
    };
    // The hat has eight copies but no item above it. Staff 42 has one, yet is barred until
    // criRate_4 is maxed; its toast is null here because that message contains the cap. Three
    // copies are one short of a merge, so the plus press chooses nothing.
    const Case cases[] = {
        {2, 39, 1, "마지막 장비는 합성할 수 없습니다."},
        {0, 42, 1, nullptr},   // the soul crit-rate message
        {0, 5, 1, "합성 할 장비 개수를 선택해주세요"},   // three copies make nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Open(c.kind, c.index);
        ShowTab(1);
        Press("ComposeButton");
        for (int p = 0; p < c.press; ++p) Press("ComposePlusButton");
        Press("ComposePanelConfirm");
        EXPECT_EQ(LastToast(), c.toast ? std::string(c.toast) : "영혼타 확률 Lv." + std::to_string(soulMax) + "달성 시 합성할 수 있습니다.");
        EXPECT_FALSE(Shown(screen->ComposePanel));
    }
    EXPECT_EQ(Entry(0, 5).itemCount, 3);
    EXPECT_EQ(Entry(0, 42).itemCount, 8);

    // With the rates maxed, the eight untouched copies give 8 / 4 = 2. The count label shows items
    // to be made, not copies to be spent.
    MaxCriRates();
    Open(0, 42);
    ShowTab(1);
    Press("ComposeButton");
    Press("ComposeMaxButton");
    EXPECT_EQ(Text(screen->ComposeCountText), "2");
    Press("ComposePanelConfirm");
    EXPECT_EQ(Entry(0, 42).itemCount, 0);
    EXPECT_TRUE(Entry(0, 43).isOwn);
    EXPECT_EQ(Entry(0, 43).itemCount, 2);
    EXPECT_EQ(Rewards().at(0).equipIndex, 43);
}

// ---- decompose -----------------------------------------------------------------------------

TEST_F(Equip, DecomposeAllSweepsEveryDecomposableItemUpToTheSelection) {
    Build();
    // Staff 24 is the first that can be decomposed, so 10 is left out by its grade and 31 by its
    // place after the selected 30.
    Own(0, 10, 0, 5);    // below the decomposable grades
    Own(0, 24, 0, 2);
    Own(0, 30, 0, 3);
    Own(0, 31, 0, 4);    // past the selection
    Record().gemData.reinforceStone = 0;
    Open(0, 30);
    ShowTab(2);
    // A copy yields its own row's stoneCount, here for two copies of 24 and three of 30. Both
    // items are paid out as one reward, and the guild mission rises by the 2 + 3 = 5 copies used.
    const double stones = 2 * static_cast<double>(Row(0, 24).stoneCount) + 3 * static_cast<double>(Row(0, 30).stoneCount);
    const int guild = Record().guildMissionCount[5];
    Press("DecomposeAllButton");
    Press("DecomposeAllPanelConfirm");
    EXPECT_EQ(Entry(0, 24).itemCount, 0);
    EXPECT_EQ(Entry(0, 30).itemCount, 0);
    EXPECT_TRUE(Entry(0, 24).isOwn && Entry(0, 30).isOwn);
    EXPECT_EQ(Entry(0, 10).itemCount, 5);
    EXPECT_EQ(Entry(0, 31).itemCount, 4);
    ASSERT_EQ(Rewards().size(), 1u);
    EXPECT_EQ(Rewards()[0].count, stones);
    EXPECT_EQ(Record().gemData.reinforceStone, stones);
    EXPECT_EQ(Record().guildMissionCount[5], guild + 5);

    // Staffs 10 and 31 still have copies, but neither qualifies, so a second sweep finds nothing.
    screen->DecomposeAllButton();
    EXPECT_EQ(LastToast(), "분해할 수 있는 장비가 없습니다.");
}

TEST_F(Equip, DecomposeCreditsStonesPerCopyOrNamesWhyNot) {
    sheets.equipInfo[25].stoneCount = 2.5f;
    Build();
    Own(0, 10, 0, 5);
    Own(0, 41, 0, 5);
    Own(0, 25, 0, 5);
    Record().gemData.reinforceStone = 0;
    struct Case {
        int index;
        const char* toast;
    };
    // Staff 10 is below the decomposable range and 41 above it; 25 is inside, but no amount has
    // been chosen. It comes last so that it is still selected for the presses after the loop.
    for (const Case& c : {Case{10, "전설 등급 이상부터 장비를 분해할 수 있습니다."}, Case{41, "지옥 등급 이상 장비는 분해할 수 없습니다."},
                          Case{25, "분해 할 장비 개수를 선택해주세요"}}) {
        Open(0, c.index);
        ShowTab(2);
        Press("DecomposeButton");
        if (c.index != 25) {
            EXPECT_EQ(Text(screen->DecomposeInfoText), c.toast);
        }
        Press("DecomposePanelConfirm");
        EXPECT_EQ(LastToast(), c.toast);
    }
    Press("DecomposeButton");
    // Three copies give 3 * 2.5 = 7.5 stones. The record is credited with the exact product;
    // paying the rounded figure on the label would add half a stone.
    for (int p = 0; p < 3; ++p) Press("DecomposePlusButton");
    EXPECT_EQ(Text(screen->DecomposeStoneText), "0\n<color=#67FFAE>(+8)</color>");   // shown whole; 7.5 credited
    Press("DecomposePanelConfirm");
    EXPECT_EQ(Entry(0, 25).itemCount, 2);
    EXPECT_EQ(Record().gemData.reinforceStone, 7.5);
    EXPECT_EQ(screen->decomposeItemCount, 0);
}

}  // namespace
