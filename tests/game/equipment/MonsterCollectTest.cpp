/*
 * Drives the monster collection panel through the battle interface: the tests write kills and
 * levels straight into the record, refresh or press rows, and read back texts, visibility, toasts
 * and upload tags. The stage arithmetic comes first, on static functions that need no world.
 * SmallBook swaps in a short step sheet before the build, so totals can be followed by hand. A
 * record change made after the book is open reaches a row through SetCollectionInfo or through the
 * MonsterCollect event, so each test does one of these, or presses a button, before it reads. The
 * jump test builds its own battle world because it has to enter a stage.
 */
#include "RelicFixture.h"

#include "core/EventManager.h"
#include "core/GameController.h"
#include "support/BattleWorldFixture.h"

#include "engine/ui/Slider.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using Book = RelicFixture;

// Ten stages in a row share a kind and the kinds repeat after 30, so stage 457 gives 45, less 30,
// which is kind 15. The jump goes the other way and returns the first stage of the latest block of
// that kind already reached.
TEST(MonsterCollect, StagesMapToKindsAndTheJumpFindsTheHighestStageOfAKind) {
    struct Kind {
        int stage, kind;
    };
    for (const Kind& c : {Kind{0, 0}, Kind{9, 0}, Kind{290, 29}, Kind{299, 29}, Kind{300, 0}, Kind{309, 0}, Kind{457, 15}}) {
        SCOPED_TRACE(c.stage);
        EXPECT_EQ(MonsterCollectItem::GetMonsterIndex(c.stage), c.kind);
    }
    struct Jump {
        int maxStage, kind, stage;
    };
    // With 457 reached, kind 16 would next start at 460, so the answer falls back a full round to
    // 160. With 95 reached, kind 10 has no block yet (it starts at 100) and the result is -1.
    for (const Jump& c : {Jump{457, 15, 450}, Jump{457, 3, 330}, Jump{457, 16, 160}, Jump{457, 20, 200}, Jump{95, 10, -1},
                          Jump{95, 9, 90}, Jump{0, 0, 0}}) {
        SCOPED_TRACE(c.maxStage * 100 + c.kind);
        EXPECT_EQ(MonsterCollectItem::GetLastStageWithMonsterBefore(c.maxStage, c.kind), c.stage);
    }
}

class SmallBook : public Book {
protected:
    // Two steps of factors 1.1 and 1.2; the first needs 100 kills.
    void Build() {
        // The sheet has to be in place before the base Build runs. Each entry holds kills, ruby
        // price and factor; the factors multiply, so level 2 gives 1.1 x 1.2 = 1.32, shown as 32%.
        sheets.collectionInfo = {{100, 500, 1.1f}, {20, 800, 1.2f}};
        Book::Build();
    }
};

TEST_F(SmallBook, RowsShowLevelProgressAndBonusUpToTheTop) {
    struct Case {
        const char* what;
        int exp, level;
        const char* levelText;
        const char* expText;
        const char* ability;
        bool buttons, notice;
    };
    // The stored count is a running total and the row subtracts the steps already taken: 130 kills
    // at level 1 show as 130 - 100 = 30 of 20. Reaching the requirement exactly is enough for the
    // notice, as 100 of 100 shows. With both steps taken there is no next one, so the buttons and
    // the notice go away.
    const Case cases[] = {
        {"gathering", 40, 0, "Lv. 0", "40 / 100", "공격력\n0%", true, false},
        {"ready", 100, 0, "Lv. 0", "100 / 100", "공격력\n0%", true, true},
        {"level 1", 130, 1, "Lv. 1", "30 / 20", "공격력\n10%", true, true},
        {"the top", 120, 2, "Lv. MAX", "MAX", "공격력\n32%", false, false},
    };
    Build();
    Record().gemData.ruby = 1000;
    OpenBook();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Record().monsterCollections[0] = c.exp;
        Record().monsterCollectionLevels[0] = c.level;
        MonsterCollectItem& row = Cell(0);
        row.SetCollectionInfo();
        EXPECT_EQ(Text(row.LevelText), c.levelText);
        EXPECT_EQ(Text(row.ExpText), c.expText);
        EXPECT_EQ(Text(row.AbilityText), c.ability);
        EXPECT_EQ(Shown(row.CollectButton), c.buttons);
        EXPECT_EQ(Shown(row.RubyCollectButton), c.buttons);
        EXPECT_EQ(Shown(&row.NextAbilityText->gameObject()), c.buttons);
        EXPECT_EQ(Shown(row.Notice), c.notice);
        EXPECT_FALSE(Shown(row.LockPanel));
    }
    // The loop ended at the top level, where the next-bonus text is hidden, so the level goes back
    // to 1 to read its wording.
    Record().monsterCollectionLevels[0] = 1;
    Cell(0).SetCollectionInfo();
    EXPECT_EQ(Text(Cell(0).NextAbilityText), "공격력\n10% -><color=#FDEE5A>32%</color>");
}

TEST_F(SmallBook, ANeverMetKindIsDarkWithItsJump) {
    Build();
    // Stage 95 lies inside the block of kind 9 (90 to 99) but short of kind 10, which starts at
    // 100.
    Record().maxStageIndex = 95;
    OpenBook();
    MonsterCollectItem& seen = Cell(9);
    MonsterCollectItem& unseen = Cell(10);
    Record().monsterCollections[9] = 0;
    seen.SetCollectionInfo();
    EXPECT_TRUE(Shown(seen.LockPanel));
    EXPECT_EQ(Text(seen.LevelText), "Lv. 0");
    EXPECT_EQ(Text(seen.ExpText), "");
    EXPECT_EQ(seen.MonsterGraphic->color.r, 0);
    // Sprite names count from one, so kind 9 uses picture 10.
    EXPECT_EQ(seen.MonsterGraphic->sprite, "Monster/10");
    EXPECT_TRUE(Shown(seen.LockFastMoveButton));    // stage 90 holds kind 9
    EXPECT_FALSE(Shown(unseen.LockFastMoveButton));  // no stage with kind 10 reached yet
    // A single kill lifts the lock and the darkening.
    Record().monsterCollections[9] = 1;
    seen.SetCollectionInfo();
    EXPECT_FALSE(Shown(seen.LockPanel));
    EXPECT_EQ(seen.MonsterGraphic->color.r, 1);
}

TEST_F(SmallBook, CollectingNeedsTheStepAndRubiesBuyTheWholeStep) {
    Build();
    Record().gemData.ruby = 1000;
    Record().monsterCollections[5] = 40;
    OpenBook();
    // One save at a time: a save asked while one is on its way goes with the next upload.
    ASSERT_TRUE(RunUntil([&] { return server.UploadTags().size() >= 1; }));
    engine::GameObject& cell = In(collectionPanel, "MonsterCollectItem5");
    PressIn(cell, "CollectButton");
    EXPECT_EQ(LastToast(), "도감 등록 조건이 충족되지 않았습니다.");
    EXPECT_EQ(Record().monsterCollectionLevels[5], 0);

    // Rubies pay for the full step whatever was gathered: the price stays 500 with 40 of 100 kills
    // done, and 100 kills are added, giving 140. Level 1 uses up 100 of them, which leaves 40
    // towards the next 20.
    PressIn(cell, "RubyCollectButton");
    EXPECT_TRUE(Shown(book->RubyCollectPanel));
    EXPECT_EQ(Text(book->PriceText), "500");
    PressIn(collectionPanel, "RubyCollectConfirm");
    EXPECT_FALSE(Shown(book->RubyCollectPanel));
    EXPECT_DOUBLE_EQ(Record().gemData.ruby, 500);
    EXPECT_EQ(Record().monsterCollectionLevels[5], 1);
    EXPECT_EQ(Record().monsterCollections[5], 140);
    EXPECT_EQ(Text(Cell(5).ExpText), "40 / 20");   // the 40 gathered carry over
    ASSERT_TRUE(RunUntil([&] { return server.UploadTags().size() >= 2; }));

    // Clearing first makes sure the toast read next comes from this press.
    ClearToast();
    PressIn(cell, "RubyCollectButton");
    EXPECT_EQ(LastToast(), "이미 도감 등록 조건을 충족하였습니다.");
    PressIn(cell, "CollectButton");
    EXPECT_EQ(Record().monsterCollectionLevels[5], 2);

    // One kill unlocks the row and 499 rubies are one short of the price, so the refusal comes
    // before the confirm panel opens.
    Record().monsterCollections[6] = 1;
    Record().gemData.ruby = 499;
    Cell(6).SetCollectionInfo();
    PressIn(In(collectionPanel, "MonsterCollectItem6"), "RubyCollectButton");
    EXPECT_EQ(LastToast(), "루비가 부족합니다.");
    EXPECT_FALSE(Shown(book->RubyCollectPanel));

    EXPECT_TRUE(RunUntil([&] { return server.UploadTags().size() >= 3; }));
    // The first two saves each went out after their own time check, in either order.
    const std::vector<std::string> tags = server.UploadTags();
    ASSERT_EQ(tags.size(), 3u);
    EXPECT_THAT(std::vector<std::string>(tags.begin(), tags.begin() + 2),
                testing::UnorderedElementsAre("SaveCollection", "RubyCollect_5_0"));
    // The numbers differ in meaning between the two tags: the ruby tag carries kind 5 with the
    // level before the purchase (0), this one kind 5 with the level reached (2).
    EXPECT_EQ(tags.back(), "Collect_5_2");
}

TEST_F(SmallBook, ALockedMenuLevelsNothingAndSpendsNothing) {
    Build();
    Record().gemData.ruby = 1000;
    // 150 kills exceed the 100 needed and 1000 rubies exceed the price of 500, so neither shortage
    // can explain a refusal.
    Record().monsterCollections[1] = 150;
    OpenBook();
    GameController::Instance()->menuLock = {"collection"};
    GameController::Instance()->lockMessages = {"점검 중입니다."};
    PressIn(In(collectionPanel, "MonsterCollectItem1"), "CollectButton");
    EXPECT_EQ(LastToast(), "점검 중입니다.");
    // Calls the manager directly, without the row's ruby button, so the lock has to hold on this
    // path too.
    book->OpenRubyCollectPanel(1, 0);
    book->OnClickRubyCollect();
    EXPECT_EQ(Record().monsterCollectionLevels[1], 0);
    EXPECT_DOUBLE_EQ(Record().gemData.ruby, 1000);
}

TEST_F(SmallBook, ABurstOfKillsRefreshesTheRowsOnce) {
    Build();
    Record().monsterCollections[2] = 10;
    OpenBook();
    EventManager& bus = EventManager::Instance();
    Record().monsterCollections[2] = 11;
    bus.MonsterCollect();
    w.Run(0.2);
    EXPECT_EQ(Text(Cell(2).ExpText), "11 / 100");
    // These raises come 0.2 to 0.5 seconds after the first one, inside its cooldown. The later
    // raise at about 1.6 seconds is accepted, and since the row reads the record at that moment it
    // jumps from 11 to 15.
    for (int kill = 12; kill <= 15; ++kill) {
        Record().monsterCollections[2] = kill;
        bus.MonsterCollect();
        w.Run(0.1);
    }
    EXPECT_EQ(Text(Cell(2).ExpText), "11 / 100");   // dropped while the first raise cools down
    w.Run(1.0);
    bus.MonsterCollect();
    w.Run(0.2);
    EXPECT_EQ(Text(Cell(2).ExpText), "15 / 100");
}

TEST_F(SmallBook, ATapSelectsItsRowAndClearsTheOthers) {
    Build();
    // Rows 0 and 1 get kills because a row never met cannot be selected, as row 3 shows at the
    // end.
    Record().monsterCollections[0] = 5;
    Record().monsterCollections[1] = 5;
    OpenBook();
    PressIn(collectionPanel, "MonsterCollectItem0");
    EXPECT_TRUE(Cell(0).isSelect);
    PressIn(collectionPanel, "MonsterCollectItem1");
    EXPECT_FALSE(Cell(0).isSelect);
    EXPECT_TRUE(Shown(Cell(1).SelectPanel));
    // A second tap on the selected row clears it again.
    PressIn(collectionPanel, "MonsterCollectItem1");
    EXPECT_FALSE(Cell(1).isSelect);
    PressIn(collectionPanel, "MonsterCollectItem3");   // never met: no selection
    EXPECT_FALSE(Cell(3).isSelect);
}

TEST(MonsterCollectJump, TheJumpMovesToTheKindsStageAndClosesTheBook) {
    BattleWorldFixture f;
    // Kind 16 also starts at 460, just beyond 457, so the jump must go down to 160.
    f.record().maxStageIndex = 457;
    f.record().nomalStageIndex = 457;
    f.Enter();
    f.Run(0.5);
    auto* book = engine::World::Current().FindObjectOfType<MonsterCollectManager>(true);
    ASSERT_NE(book, nullptr);
    book->gameObject().SetActive(true);
    f.Run(0.1);
    book->items[16]->FastMove();
    EXPECT_EQ(f.record().nomalStageIndex, 160);
    EXPECT_FALSE(book->gameObject().activeSelf());
    f.Run(2.0);
    ASSERT_NE(MapController::Instance(), nullptr);
    EXPECT_EQ(MapController::Instance()->monsterIndex, 17);   // the stage of kind 16 was entered
}

}  // namespace
