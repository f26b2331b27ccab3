/*
 * Checks the costume screen from its art to its effects on the record and on the battle character.
 * Choices first live in the manager and show on the preview, and they reach the record when they
 * are applied. Most cases write the record directly and then open or select, so that the screen is
 * redrawn from it before texts, pictures and marks are compared. The skin pickers and the two
 * mixers are covered as well, since they turn the same items into part names.
 */
#include "CostumeFixture.h"

#include "companions/MisAndMatchSkin.h"
#include "companions/MixAndMatchSkin.h"
#include "core/ConfigData.h"
#include "core/GameController.h"
#include "core/TimeManager.h"
#include "core/HoldToRepeat.h"
#include "startup/NavManager.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/animation/SkeletonData.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Kind = SkinItem::Kind;

// ---- sheets and art ------------------------------------------------------------------------------

TEST_F(CostumeFixture, EveryCostumeAndEveryLookHasItsPartSkins) {
    const engine::SkeletonData* data = m->CharacterSkin->skeletonData();
    ASSERT_NE(data, nullptr);
    std::vector<std::string> missing;
    // Collects the missing names instead of failing on the first one, so that a failure lists the
    // whole gap.
    auto need = [&](const std::string& part) {
        if (!data->FindSkin(part)) missing.push_back(part);
    };
    for (int sheet = 0; sheet < CostumeManager::kSheets; ++sheet)
        for (const CostumeRow& row : CostumeManager::Rows(sheet))
            for (const std::string& part : CharacterControllData::SkinParts(row.name, -1, -1, -1, -1)) need(part);
    // Looks run from -1, which stands for nothing held, up to 25, the look of item 43.
    for (int n = -1; n <= 25; ++n) {
        need("weapon/" + std::to_string(n));
        need("book/" + std::to_string(n));
    }
    EXPECT_EQ(missing, std::vector<std::string>{});
    EXPECT_EQ(m->AuraObjects.size(), 20u);
}

// ---- opening, closing and the preview ------------------------------------------------------------

TEST_F(CostumeFixture, TheSideMenuOpensTheScreenOverTheStoppedBattleView) {
    // Goes the way a player does, from the menu button to the costume button to the close button,
    // with a frame after each press so that the next object is ready.
    auto* ui = UIManager::Instance();
    engine::GameObject* camera = f.tw.world().Find("MainCamera");
    ASSERT_NE(camera, nullptr);
    engine::GameObject* menu = f.tw.world().Find("MenuButton");
    ASSERT_NE(menu, nullptr);
    menu->GetComponent<engine::Button>()->Press();
    Step();
    engine::GameObject* costume = f.tw.world().Find("Costume");
    ASSERT_NE(costume, nullptr);
    costume->GetComponent<engine::Button>()->Press();
    Step();
    EXPECT_TRUE(Shown(m->CostumePanel));
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_TRUE(ui->AuraObjects->activeSelf());
    EXPECT_TRUE(Shown(m->CostumePanels[0]));   // the first showing picks the normal list
    EXPECT_FALSE(Shown(m->CostumePanels[1]));
    EXPECT_EQ(Text(m->Cells[0][3]->LevelText), "Lv.0");
    Press("CloseButton");
    EXPECT_FALSE(Shown(m->CostumePanel));
    EXPECT_TRUE(f.tw.world().Find("MainCamera") != nullptr);
    EXPECT_FALSE(ui->AuraObjects->activeSelf());
    // The router's link shows the same screen, which loads the worn look when it becomes active.
    Record().equipCostumeName = "2";
    NavManager::Instance()->OpenPanel("costume");
    Step();
    EXPECT_TRUE(Shown(m->CostumePanel));
    EXPECT_EQ(m->costumeName, "2");
    EXPECT_EQ(m->previewParts()[0], "costume/2");
}

TEST_F(CostumeFixture, ThePreviewNamesItsPartsFromTheChoicesOrTheWornItems) {
    struct Case {
        const char* costume;
        int staffSkin, bookSkin, staffItem, bookItem;
        std::vector<std::string> parts;
    };
    // A skin index of -1 follows the worn item, and another value overrides it with look index -
    // 1, so book skin 3 gives book/2. Items below 24 share a look in fours, 13 / 4 = 3, and later
    // ones have their own, 30 - 18 = 12. An event costume brings its own staff and book whatever
    // is chosen, and an unknown name falls back to costume 0.
    const std::vector<Case> cases{
        {"0", -1, -1, 13, -1, {"costume/0", "weapon/3", "book/-1"}},
        {"0", -1, -1, 30, 24, {"costume/0", "weapon/12", "book/6"}},
        {"2", -1, -1, -1, -1, {"costume/2", "weapon/-1", "book/-1"}},
        {"2", 0, 3, 13, 30, {"costume/2", "weapon/-1", "book/2"}},   // skin 0 is no staff whatever is worn
        {"event3", 5, 7, 13, 30, {"event3/costume", "event3/staff", "event3/book"}},
        {"../x", -1, -1, -1, -1, {"costume/0", "weapon/-1", "book/-1"}},
    };
    Open();
    for (const Case& c : cases) {
        Record().equipStaffIndex = c.staffItem;
        Record().equipBookIndex = c.bookItem;
        m->costumeName = c.costume;
        m->staffSkinIndex = c.staffSkin;
        m->bookSkinIndex = c.bookSkin;
        // The fields were set without any cell being tapped, so the preview has to be rebuilt by
        // hand.
        m->SetSkin();
        EXPECT_EQ(m->previewParts(), c.parts) << c.costume << " " << c.staffSkin << " " << c.staffItem;
        EXPECT_EQ(m->CharacterSkin->skeleton().skin()->name(), "character-combined");
        EXPECT_EQ(m->CharacterSkin->skeleton().skin()->parts(), c.parts);
    }
}

TEST_F(CostumeFixture, AnAuraSkinShowsItsEffectObjectOnThePreview) {
    struct Case {
        int skin, object;
    };
    Open();
    // Skin n stands for aura n - 1. Auras below 16 share an object in fours, so skin 16 is aura 15
    // and 15 / 4 = 3. From 16 on each has its own, so skin 17 is aura 16 and 16 - 12 = 4. Skin 0
    // has no object, and the loop then expects all twenty to be off.
    for (const Case c : std::vector<Case>{{17, 4}, {5, 1}, {16, 3}, {32, 19}, {1, 0}, {0, -1}}) {
        m->auraSkinIndex = c.skin;
        m->SetSkin();
        for (int o = 0; o < 20; ++o) EXPECT_EQ(m->AuraObjects[static_cast<std::size_t>(o)]->activeSelf(), o == c.object) << c.skin;
        EXPECT_EQ(CostumeManager::AuraSkinObject(c.skin), c.object);
    }
    // The battle character reads the same object for the skin as for the aura it stands for.
    EXPECT_EQ(CharacterControllData::AuraObjectIndex(17, -1), CharacterControllData::AuraObjectIndex(0, 16));
}

// ---- pickers -------------------------------------------------------------------------------------

TEST(SkinPickers, OwnershipFollowsTheItemsOfTheLookAndGradesTheLadder) {
    PlayerData record;
    EXPECT_TRUE(SkinItem::Owned(Kind::Staff, 0, record));   // no staff: always
    // Items 4 to 7 share one look, and owning any one of them is enough for skin 2. A fresh record
    // for each item keeps the others from hiding a missed one, and the neighbouring skins 1 and 3
    // check the edges of the group.
    for (int item : {4, 5, 6, 7}) {
        PlayerData r;
        r.StaffDatas[static_cast<std::size_t>(item)].isOwn = true;
        EXPECT_TRUE(SkinItem::Owned(Kind::Staff, 2, r)) << item;
        EXPECT_FALSE(SkinItem::Owned(Kind::Staff, 1, r)) << item;
        EXPECT_FALSE(SkinItem::Owned(Kind::Staff, 3, r)) << item;
        EXPECT_FALSE(SkinItem::Owned(Kind::Book, 2, r)) << item;
    }
    record.BookDatas[24].isOwn = true;   // one look per item from 24 on
    EXPECT_TRUE(SkinItem::Owned(Kind::Book, 7, record));
    EXPECT_FALSE(SkinItem::Owned(Kind::Book, 8, record));
    record.BookDatas[43].isOwn = true;
    EXPECT_TRUE(SkinItem::Owned(Kind::Book, 26, record));
    // Auras map one to one, item 16 to skin 17. Unlike the empty staff, aura skin 0 does not count
    // as owned.
    record.AuraDatas[16].isOwn = true;
    EXPECT_TRUE(SkinItem::Owned(Kind::Aura, 17, record));
    EXPECT_FALSE(SkinItem::Owned(Kind::Aura, 16, record));
    EXPECT_FALSE(SkinItem::Owned(Kind::Aura, 0, record));

    struct Grade {
        Kind kind;
        int index;
        const char* grade;
    };
    // The same index can have different grades by kind: staff skin 4 is already in the second
    // grade while aura skin 4 is still in the first, because a staff or book look covers several
    // items at the low end and an aura skin just one.
    for (const Grade& g : std::vector<Grade>{{Kind::Staff, 0, "일반"},  {Kind::Staff, 2, "일반"},  {Kind::Staff, 3, "고급"},
                                             {Kind::Staff, 4, "고급"},  {Kind::Book, 5, "희귀"},   {Kind::Book, 6, "영웅"},
                                             {Kind::Staff, 7, "전설"},  {Kind::Staff, 14, "신화"}, {Kind::Book, 18, "초월"},
                                             {Kind::Staff, 22, "영혼"}, {Kind::Book, 26, "지옥"},  {Kind::Aura, 4, "일반"},
                                             {Kind::Aura, 5, "고급"},   {Kind::Aura, 32, "영혼"}})
        EXPECT_EQ(SkinItem::Grade(g.kind, g.index), g.grade) << g.index;
    EXPECT_EQ(SkinItem::Icon(Kind::Staff, 2), "UI/Equip/staff/1");
    EXPECT_EQ(SkinItem::Icon(Kind::Aura, 17), "UI/Aura/16");
}

// Owning staff item 5 unlocks skin 2, whose look covers items 4 to 7, and leaves skin 3 locked.
// Choosing skin 0, which needs no item, takes the mark away from skin 2, so one staff cell is
// marked at a time.
TEST_F(CostumeFixture, ATappedSkinMarksItsCellAndAnUnownedOneDoesNothing) {
    Record().StaffDatas[5].isOwn = true;
    Open();
    auto& owned = CellOf<StaffSkinItem>("StaffSkinItem2");
    auto& locked = CellOf<StaffSkinItem>("StaffSkinItem3");
    EXPECT_FALSE(Shown(owned.UnlockPanel));
    EXPECT_TRUE(Shown(locked.UnlockPanel));
    EXPECT_EQ(Sprite(owned.BackgroundImage), "UI/Equip/GradePanel/일반");
    Press("StaffSkinItem3");
    EXPECT_EQ(m->staffSkinIndex, -1);
    Press("StaffSkinItem2");
    EXPECT_EQ(m->staffSkinIndex, 2);
    EXPECT_EQ(m->previewParts()[1], "weapon/1");   // the look of items 4 to 7
    EXPECT_TRUE(Shown(owned.SelectPanel));
    Press("StaffSkinItem0");
    EXPECT_FALSE(Shown(owned.SelectPanel));
    EXPECT_TRUE(Shown(CellOf<StaffSkinItem>("StaffSkinItem0").SelectPanel));
}

// Tries on a costume, a staff skin and an aura skin, then closes. Closing has to put the manager's
// own fields back to the record's values too, or the abandoned look would still be there at the
// next opening.
TEST_F(CostumeFixture, ClosingWithoutApplyingLeavesTheRecordAndTheCharacterAsTheyWere) {
    Own(0, 3);
    Record().StaffDatas[5].isOwn = true;
    Record().AuraDatas[4].isOwn = true;
    auto* character = CharacterControllData::Instance();
    // Taken as a copy before the screen opens, so that it can be compared after the closing.
    const std::vector<std::string> worn = character->skinParts();
    Open();
    m->OnClickTab2(0);
    Press("StaffSkinItem2");
    m->OnClickTab2(2);
    Step();
    Press("AuraSkinItem5");
    m->costumeName = "3";
    m->SetSkin();
    Press("CloseButton");
    EXPECT_EQ(Record().equipCostumeName, "0");
    EXPECT_EQ(Record().staffSkinIndex, -1);
    EXPECT_EQ(Record().auraSkinIndex, 0);
    EXPECT_EQ(character->skinParts(), worn);
    EXPECT_EQ(m->costumeName, "0");
    EXPECT_EQ(m->staffSkinIndex, -1);
    EXPECT_EQ(m->auraSkinIndex, 0);
    EXPECT_EQ(m->previewParts()[0], "costume/0");
    // Shown again, every picker marks what the record wears: nothing.
    Open();
    for (int tab = 0; tab < 3; ++tab) {
        m->OnClickTab2(tab);
        Step();
        // Cells of the pickers on the other tabs are inactive and are passed over; the loop over
        // the tabs brings each picker to the front once.
        for (SkinItem* item : m->SkinItems)
            if (item->gameObject().activeInHierarchy()) {
                EXPECT_FALSE(Shown(item->SelectPanel)) << item->gameObject().name();
            }
    }
}

// ---- detail, upgrade, reset ----------------------------------------------------------------------

TEST_F(CostumeFixture, TheDetailPanelShowsTheLevelAbilityAndTheButtonsItAllows) {
    struct Case {
        int level, coins;
        double rubies;
        const char *current, *next, *price, *upgrade, *reset;
        bool arrow;
    };
    // Costume 4: 13서클 로바너, +10 % gold, +25 % damage, 1.01 a level, 30 coins a level, 100 levels.
    const std::vector<Case> cases{
        {3, 30, 100000, "3.03%", "4.06%", "30", "UI/Buttons/Btn_Purple", "UI/Buttons/Btn_Red", true},
        {3, 29, 99999, "3.03%", "4.06%", "30", "UI/Buttons/Btn_Disable", "UI/Buttons/Btn_Disable", true},
        {100, 9999, 0, "", "170.481%", "MAX", "UI/Buttons/Btn_Disable", "UI/Buttons/Btn_Disable", false},
    };
    // The rate is 1.01 to the power of the level, less one: level 3 gives 3.03% and level 4 gives
    // 4.06%. At level 100 there is no next step, so the current text is empty, the arrow is hidden
    // and the reached 170.481% stands in the next field. 30 coins and 100000 rubies are just
    // enough for the two buttons, and one less of either disables its button.
    for (const Case& c : cases) {
        Own(0, 4, c.level);
        Record().gemData.costume_coin = c.coins;
        Record().gemData.ruby = c.rubies;
        Open();
        Select(0, "4");
        EXPECT_TRUE(Shown(m->SelectCostumePanel));
        EXPECT_EQ(Text(m->CostumeNameText), "13서클 로바너 <size=24>Lv." + std::to_string(c.level) + "</size>");
        EXPECT_EQ(Text(m->MaxLevelText), "Max Lv.100");
        EXPECT_EQ(Sprite(m->CharacterImage), "CharacterImage/4");
        EXPECT_EQ(Text(m->OwnAbilityNameText1), "골드 획득량 + 10%");
        EXPECT_EQ(Text(m->OwnAbilityNameText2), "총 피해량 + 25%");
        EXPECT_EQ(Text(m->CurrentUniqueAbility), c.current);
        EXPECT_EQ(Text(m->NextUniqueAbility), c.next);
        EXPECT_EQ(Text(m->PriceText), c.price);
        EXPECT_EQ(Shown(m->NextImageObject), c.arrow);
        EXPECT_EQ(Sprite(m->ReinforceButtonImage), c.upgrade);
        EXPECT_EQ(Sprite(m->ResetButtonImage), c.reset);
    }
    Select(0, "5");   // not owned: nothing can be pressed
    EXPECT_EQ(Sprite(m->ReinforceButtonImage), "UI/Buttons/Btn_Disable");
    EXPECT_EQ(Sprite(m->ResetButtonImage), "UI/Buttons/Btn_Disable");
}

// From level 97 three steps cost 90 coins and reach the maximum; 95 coins pay for three steps and
// leave 5. The button stays down for 120 frames, well past the last step, so a refusal that
// repeated would be counted more than once.
TEST_F(CostumeFixture, AHeldUpgradeStepsUntilTheMaximumOrTheCoinsRunOutAndARefusalShowsOnce) {
    struct Case {
        bool own;
        int level, coins;
        int levelAfter, coinsAfter;
        const char* toast;
    };
    const std::vector<Case> cases{
        {true, 97, 100000, 100, 100000 - 3 * 30, "최대 레벨입니다."},
        {true, 0, 95, 3, 5, "코스튬 가루가 부족합니다."},
        {false, 0, 1000, 0, 1000, "코스튬 획득 시 강화할 수 있습니다."},
    };
    Open();
    auto* hold = Get("CostumeUpgradeButton").GetComponent<HoldToRepeat>();
    ASSERT_NE(hold, nullptr);
    for (const Case& c : cases) {
        // Writes ownership directly because the last case needs the costume not owned, and Own can
        // only grant it.
        Record().isOwnCostumes[4] = c.own;
        Record().costumeLevels[4] = c.level;
        Record().gemData.costume_coin = c.coins;
        Select(0, "4");
        // Cleared after the selection, so that the count covers nothing but the hold.
        toasts.seen.clear();
        hold->Down();
        Run(2.0);
        hold->Up();
        Step();
        EXPECT_EQ(Record().costumeLevels[4], c.levelAfter) << c.toast;
        EXPECT_EQ(Record().gemData.costume_coin, c.coinsAfter) << c.toast;
        EXPECT_EQ(std::count(toasts.seen.begin(), toasts.seen.end(), std::string(c.toast)), 1) << c.toast;
        EXPECT_FALSE(hold->holding());
        if (c.own) {
            EXPECT_EQ(Text(m->Cells[0][4]->LevelText), c.levelAfter == 100 ? "MAX" : "Lv." + std::to_string(c.levelAfter));
        }
    }
}

// A reset costs 100000 rubies and pays back what the levels cost: 7 levels at 30 coins give 210.
// With 99999 rubies it is refused and both the level and the rubies stay.
TEST_F(CostumeFixture, AResetCostsRubiesAndRefundsEveryLevelsCoins) {
    struct Case {
        bool own;
        int level;
        double rubies;
        int levelAfter, coinsAfter;
        double rubiesAfter;
        const char* toast;
    };
    // Costume 4 costs 30 coins a level.
    const std::vector<Case> cases{
        {true, 7, 100000, 0, 210, 0, "코스튬 레벨이 초기화 되었습니다."},
        {true, 7, 99999, 7, 0, 99999, "루비가 부족합니다."},
        {false, 0, 100000, 0, 0, 100000, "코스튬 획득 후 초기화 할 수 있습니다."},
    };
    Open();
    for (const Case& c : cases) {
        Record().isOwnCostumes[4] = c.own;
        Record().costumeLevels[4] = c.level;
        Record().gemData.costume_coin = 0;
        Record().gemData.ruby = c.rubies;
        Select(0, "4");
        // Performs the reset itself, without the confirmation panel. The button pressed further
        // down only opens that panel, and not even that when the level is 0.
        m->ResetcostumeAbility();
        Step();
        EXPECT_EQ(Record().costumeLevels[4], c.levelAfter) << c.toast;
        EXPECT_EQ(Record().gemData.costume_coin, c.coinsAfter) << c.toast;
        EXPECT_EQ(Record().gemData.ruby, c.rubiesAfter) << c.toast;
        EXPECT_EQ(LastToast(), c.toast);
    }
    Own(0, 4, 0);
    Press("ResetButton");
    EXPECT_EQ(LastToast(), "초기화 할 능력치가 없습니다.");
    EXPECT_FALSE(Shown(m->ResetCostumePanel));
    Own(0, 4, 2);
    Press("ResetButton");
    EXPECT_TRUE(Shown(m->ResetCostumePanel));
}

// ---- purchase and wear ---------------------------------------------------------------------------

TEST_F(CostumeFixture, PurchasesChargeOnceGrantTheirCodesAndLeaveTheSummaryAsTheSheetSays) {
    // The configured day opens the sale of the event costume: the day before is refused and the
    // day itself is accepted.
    auto* game = GameController::Instance();
    ConfigData config;
    config.event_3 = *DateTime::FromParts(2026, 6, 1);
    game->configData = config;
    struct Case {
        const char* cell;
        const char* date;   // the server time
        double rubies;
        std::vector<std::string> granted;   // empty: refused
        const char* toast;
        bool summaryRewritten;
    };
    // The order of the rows matters, since the last one expects the costume bought in the first to
    // be owned. Event codes count from one, so cell 7 grants event8, and its profile comes along
    // for the same single charge.
    const std::vector<Case> cases{
        {"EpicSkinItem0", "2026-01-01", 100000, {"skin0"}, "", false},
        {"OldCostumeItem2", "2026-01-01", 100000, {"old2"}, "", false},
        {"EpicSkinItem1", "2026-01-01", 99999, {}, "루비가 부족합니다.", false},
        {"EventSkinItem7", "2026-05-31", 100000, {}, "이벤트 종료 후 구매 가능합니다.", false},
        {"EventSkinItem7", "2026-06-01", 100000, {"event8", "event8_profile"}, "", true},
        {"EpicSkinItem0", "2026-06-01", 100000, {}, "", false},   // owned already: nothing at all
    };
    Open();
    for (const Case& c : cases) {
        TimeManager::Instance()->currentTime = DateTime::Parse(c.date);
        Record().gemData.ruby = c.rubies;
        auto* rewards = RewardManager::Instance();
        // The popup and the reward list keep what an earlier purchase left, so both are cleared
        // before the next one.
        rewards->RewardPopup->SetActive(false);
        rewards->RewardItemDatas.clear();
        toasts.seen.clear();
        // A marker text: if it is still there after the purchase, the summary was not rewritten.
        m->OwnAbilityInfoText->text = "stale";
        auto& cell = CellOf<CostumeCell>(c.cell);
        m->OnClickTab(cell.sheet);
        Press(c.cell);   // the tap on the cell only selects it
        // Searched below this cell, because a search from the panel would return the first buy
        // button of any cell.
        engine::GameObject* buy = Below(&cell.gameObject().transform(), "BuyButton");
        ASSERT_NE(buy, nullptr);
        buy->GetComponent<engine::Button>()->Press();
        Step();
        std::vector<std::string> granted;
        for (const RewardItemData& e : rewards->RewardItemDatas) granted.push_back(e.gemType);
        EXPECT_EQ(granted, c.granted) << c.cell << " " << c.date;
        EXPECT_EQ(Shown(rewards->RewardPopup), !c.granted.empty()) << c.cell;
        EXPECT_EQ(Record().gemData.ruby, c.granted.empty() ? c.rubies : c.rubies - 100000) << c.cell;
        EXPECT_EQ(toasts.Last(), c.toast) << c.cell;
        EXPECT_EQ(m->OwnAbilityInfoText->text != "stale", c.summaryRewritten) << c.cell;
        if (!c.granted.empty()) {
            EXPECT_TRUE(cell.isOwn) << c.cell;
        }
    }
    EXPECT_TRUE(Record().isOwnEventSkinProfiles[7]);
    EXPECT_TRUE(Record().isOwnOldCostumes[2]);
}

// A refusal keeps the detail panel open and the record unchanged, so the player can pick again. A
// success writes the record, dresses the battle character, closes the panel and moves the mark
// from costume 0 to costume 3.
TEST_F(CostumeFixture, WearingDressesTheBattleCharacterAndOnlyAnOwnedCostumeIsWorn) {
    Own(0, 3);
    Open();
    Select(0, "5");
    Press("WearButton");
    EXPECT_EQ(LastToast(), "코스튬 획득 시 착용할 수 있습니다.");
    EXPECT_EQ(Record().equipCostumeName, "0");
    EXPECT_TRUE(Shown(m->SelectCostumePanel));
    Select(0, "3");
    Press("WearButton");
    EXPECT_EQ(LastToast(), "스킨이 적용되었습니다.");
    EXPECT_EQ(Record().equipCostumeName, "3");
    EXPECT_EQ(CharacterControllData::Instance()->skinParts()[0], "costume/3");
    EXPECT_FALSE(Shown(m->SelectCostumePanel));
    EXPECT_TRUE(Shown(m->Cells[0][3]->SelectPanel));
    EXPECT_FALSE(Shown(m->Cells[0][0]->SelectPanel));
    // The list refresh marks the worn costume of the record.
    m->SetSkinInfo();
    EXPECT_TRUE(Shown(m->Cells[0][3]->SelectPanel));
}

TEST_F(CostumeFixture, TheSummaryAddsWhatTheOwnedCostumesGive) {
    Own(0, 0);
    Own(1, 0, 2);   // 밤의 환영 스킨: +15 % gold, +20 % damage
    // Abilities are recomputed from the changed record before the screen opens.
    f.dc->SetAbility();
    Open();
    // The shares add up: 15 + 2 = 17 % gold and 20 + 5 = 25 % damage, the smaller part coming from
    // costume 0 of the first sheet.
    const std::string head = "<size=26>< 보유 효과 ></size><line-height=50%>\n<line-height=100%>\n골드 획득량 + 17%\n총 피해량 + 25%"
                             "\n\n<size=26>< 고유 효과 ></size><line-height=50%>\n<line-height=100%>";
    const std::string& text = m->OwnAbilityInfoText->text;
    // Compares just the fixed beginning; the unique effects after it are looked up by name,
    // whatever their order and values.
    ASSERT_EQ(text.substr(0, head.size()), head);
    EXPECT_NE(text.find("\n스킨 피해량 + "), std::string::npos);
    EXPECT_NE(text.find("\n필드 몬스터 주사위 드랍률 + "), std::string::npos);
    // The factor is shown as the percentage above one: 1.01 squared is 1.0201, so 2.01.
    EXPECT_EQ(CostumeManager::RateText(std::pow(1.01, 2)), "2.01");
    EXPECT_EQ(CostumeManager::RateText(1.000025), "0.002");   // halves to even
}

// ---- the mixers ----------------------------------------------------------------------------------

TEST_F(CostumeFixture, TheMixersBuildTheirCombinedSkins) {
    // Created inactive and switched on after its components are added, so that the mixer finds the
    // skeleton when it starts.
    engine::GameObject& o = engine::GameObject::Create("Mixer", nullptr, false);
    auto& skeleton = o.AddComponent<engine::SkeletonAnimation>("animation/skeletons/character");
    auto& mis = o.AddComponent<MisAndMatchSkin>();
    o.SetActive(true);
    Step();
    ASSERT_NE(skeleton.skeleton().skin(), nullptr);
    EXPECT_EQ(skeleton.skeleton().skin()->name(), "character-combined");
    // Equipping rebuilds the combined skin, so the parts are read afterwards. The base part stays
    // in front of what is added.
    mis.Equip("weapon/3", MisAndMatchSkin::ItemType::Staff);
    const auto& mixed = skeleton.skeleton().skin()->parts();
    EXPECT_NE(std::find(mixed.begin(), mixed.end(), "weapon/3"), mixed.end());
    EXPECT_EQ(mixed.front(), "character-base");

    // Set before the second mixer becomes active, since it builds from the record. Staff 30 has
    // look 30 - 18 = 12.
    Record().equipCostumeName = "2";
    Record().equipStaffIndex = 30;
    engine::GameObject& o2 = engine::GameObject::Create("Mixer2", nullptr, false);
    o2.AddComponent<engine::SkeletonAnimation>("animation/skeletons/character");
    o2.AddComponent<MixAndMatchSkin>();
    o2.SetActive(true);
    Step();
    // The result is read from the battle character's skeleton, not from the one on the new object.
    const engine::Skin* battle = CharacterControllData::Instance()->CharacterAnimation->skeleton().skin();
    ASSERT_NE(battle, nullptr);
    const auto& parts = battle->parts();
    EXPECT_NE(std::find(parts.begin(), parts.end(), "weapon/12"), parts.end());
    EXPECT_NE(std::find(parts.begin(), parts.end(), "costume/2"), parts.end());
}

}  // namespace
