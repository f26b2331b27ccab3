/*
 * Runs the summon page against a test server and checks payment, granting, the reveal and the two
 * reward tracks. Open builds the world and brings up a kind's page; Gatcha sends a request, and
 * Ended or RunUntil steps the world until the batch is over. Price, copies and experience are
 * applied when a valid reply arrives, so a check right after the press sees the old record. Reply
 * swaps the server's own draw for an exact body.
 */
#include "EquipFixture.h"

#include "equipment/EquipBand.h"
#include "equipment/GatchaButton.h"
#include "equipment/GatchaItem.h"
#include "equipment/GatchaManager.h"
#include "equipment/GatchaRewardItem.h"
#include "equipment/GatchaRewardItem2.h"

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <cstdlib>
#include <filesystem>
#include <numeric>

namespace {

// The summon on the shop's first page, against the stand-in's draw script (or its fault switch
// for exact replies).
class Summon : public EquipFixture {
protected:
    // Hides the fixture's Open, so the argument is a summon kind here. The page may be inactive,
    // hence the lookup with true and the walk that activates its parents, without which it would
    // stay inactive in the hierarchy. A failed ASSERT leaves this helper, not the calling test.
    void Open(int kind = 0) {
        Build();
        shop = gatchaPage();
        ASSERT_NE(shop, nullptr);
        for (engine::Transform* t = &shop->transform(); t; t = t->parent()) t->gameObject().SetActive(true);
        summon = shop->GetComponent<GatchaManager>();
        summon->OnClickTab(kind);
        w.Step();
    }
    engine::GameObject* gatchaPage() {
        auto* any = w.world().FindObjectOfType<GatchaManager>(true);
        return any ? &any->gameObject() : nullptr;
    }
    // The fault stays in force, so a repeated summon receives the same body again.
    void Reply(std::string body) {
        gameserver::Fault f;
        f.status = 200;
        f.body = std::move(body);
        server.SetFault("api/draw_proc.php", f);
    }
    static std::string Body(const std::vector<int>& draw, int exp, int level) {
        nlohmann::json j{{"draw", draw}, {"draw_exp", exp}, {"level", level}};
        return j.dump();
    }
    bool Ended() { return RunUntil([&] { return summon->EndPanel->activeSelf() || !summon->drawing(); }, 15); }
    int Requests() { return server.RequestCount("api/draw_proc.php"); }

    engine::GameObject* shop = nullptr;
    GatchaManager* summon = nullptr;
};

TEST_F(Summon, TheRubyPriceIsCheckedBeforeAndTakenOnTheReply) {
    Open(0);
    // One ruby short is refused at once, and the short run shows that no request follows. With
    // exactly 500 the request goes out, and the price leaves the record with the reply.
    Record().gemData.ruby = 499;
    summon->Gatcha(0, 10, 500, false);
    EXPECT_EQ(LastToast(), "루비가 부족합니다.");
    w.Run(0.2);
    EXPECT_EQ(Requests(), 0);

    Record().gemData.ruby = 500;
    summon->Gatcha(0, 10, 500, false);
    EXPECT_EQ(Record().gemData.ruby, 500);   // nothing taken before the reply
    ASSERT_TRUE(Ended());
    EXPECT_EQ(Requests(), 1);
    EXPECT_EQ(Record().gemData.ruby, 0);
    int copies = 0;
    for (const EquipData& e : Record().StaffDatas) copies += e.itemCount;
    EXPECT_EQ(copies, 10);
    EXPECT_EQ(Record().gatchaExps[0], 10);
    EXPECT_EQ(GatchaManager::grantedDraws >= 10, true);
}

TEST_F(Summon, ABadReplyPaysAndGrantsNothing) {
    struct Case {
        const char* what;
        std::string body;
        int kind, count;
    };
    // Despite its name, thirty holds 29 draws, one short of the number asked for. The staff44 and
    // hat40 lists have the right length but end one past their ladder.
    std::vector<int> ten(10, 3), thirty(29, 3), staff44(10, 1), hat40(10, 1);
    staff44.back() = 44;
    hat40.back() = 40;
    const Case cases[] = {
        {"empty", "", 0, 10},
        {"unreadable", "{draw", 0, 10},
        {"29 indexes for 30 draws", Body(thirty, 30, 0), 0, 30},
        {"index 44 on a staff", Body(staff44, 10, 0), 0, 10},
        {"index 40 on a hat", Body(hat40, 10, 0), 2, 10},
        {"draw_exp -5", Body(ten, -5, 0), 0, 10},
        {"level 51", Body(ten, 10, 51), 0, 10},
    };
    Open(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reply(c.body);
        summon->OnClickTab(c.kind);
        // Rubies, experience and the repeat switch are set anew, so a bad reply has something to
        // take, something to overwrite and a repeat to stop. The unchanged 100000 and 7 show that
        // nothing was applied.
        Record().gemData.ruby = 100000;
        Record().gatchaExps[static_cast<std::size_t>(c.kind)] = 7;
        summon->RepeatToggle->SetIsOn(true);
        ClearToast();
        summon->Gatcha(c.kind, c.count, 500, false);
        ASSERT_TRUE(Ended());
        EXPECT_EQ(LastToast(), "인터넷 연결 상태를 확인하세요.");
        EXPECT_TRUE(summon->EndPanel->activeSelf());
        EXPECT_FALSE(summon->RepeatToggle->isOn());
        EXPECT_EQ(Record().gemData.ruby, 100000);
        EXPECT_EQ(Record().gatchaExps[static_cast<std::size_t>(c.kind)], 7);
        for (const EquipData& e : *EquipManager::DatasOf(c.kind)) EXPECT_FALSE(e.isOwn);
    }
}

TEST_F(Summon, APressWhileABatchIsOutSendsNothing) {
    Open(0);
    gameserver::Fault slow;
    // The delay keeps the first batch open while the second call and the again button are tried.
    // One request and one price of 500 mean that both were dropped, not queued.
    slow.delay = std::chrono::milliseconds(400);
    server.SetFault("api/draw_proc.php", slow);
    Record().gemData.ruby = 100000;
    summon->Gatcha(0, 10, 500, false);
    summon->Gatcha(0, 10, 500, false);
    summon->AgainButton->Press();
    ASSERT_TRUE(RunUntil([&] { return !summon->drawing(); }, 10));
    EXPECT_EQ(Requests(), 1);
    EXPECT_EQ(Record().gemData.ruby, 100000 - 500);
}

TEST_F(Summon, ALargeBatchIsGroupedByCountAndRevealedAtOnceWhenSkipping) {
    Open(0);
    std::vector<int> draw;
    // After the rotation the reply starts with 20 fives, then has 150 sevens, 30 nines and the
    // other 100 fives. Cells in order of appearance would begin with 5, so the expected 7, 5, 9
    // proves an order by count.
    for (int i = 0; i < 300; ++i) draw.push_back(i < 120 ? 5 : i < 270 ? 7 : 9);   // 5 x120, 7 x150, 9 x30
    std::rotate(draw.begin(), draw.begin() + 100, draw.end());                      // 5 seen first
    Reply(Body(draw, 300, 3));
    Record().gemData.ruby = 15000;
    Record().isSkipGatcha = true;
    Own(0, 7, 0, 2);
    summon->Gatcha(0, 300, 15000, false);
    ASSERT_TRUE(RunUntil([&] { return summon->Items[0]->gameObject().activeSelf(); }));
    EXPECT_FALSE(summon->EndPanel->activeSelf());
    const std::vector<std::pair<int, std::string>> expected{{7, "150"}, {5, "120"}, {9, "30"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(summon->Items[i]->gameObject().activeSelf());
        EXPECT_EQ(Text(summon->Items[i]->CountText), expected[i].second);
        EXPECT_EQ(Sprite(summon->Items[i]->IconImage), "UI/SmallEquip/staff/" + std::to_string(EquipBand::Icon(expected[i].first)));
    }
    EXPECT_FALSE(summon->Items[3]->gameObject().activeSelf());
    // The end panel is still off at 0.7 s and on at 0.8 s. Item 7 began with 2 copies and gains
    // 150, hence 152.
    w.Run(0.7);
    EXPECT_FALSE(summon->EndPanel->activeSelf());
    w.Run(0.1);
    EXPECT_TRUE(summon->EndPanel->activeSelf());   // 0.75 s after the cells
    EXPECT_EQ(Entry(0, 7).itemCount, 152);
    EXPECT_EQ(Entry(0, 5).itemCount, 120);
    EXPECT_EQ(Entry(0, 9).itemCount, 30);
    EXPECT_EQ(Record().gatchaLevels[0], 3);
}

TEST_F(Summon, TheReplysExperienceReplacesTheStoredOneAndTheRepeatStopsWhenRubiesRunOut) {
    Open(2);
    // The server's figure wins even when lower, so 5000 becomes 4. The 1000 rubies pay for two
    // batches with ten of item 1 in each, hence 20 copies; a third cannot be paid, which switches
    // the repeat off and shows the end panel without another request.
    Reply(Body(std::vector<int>(10, 1), 4, 25));   // lower than the 5000 stored
    Record().gatchaExps[2] = 5000;
    Record().gemData.ruby = 1000;                  // two batches
    Record().isSkipGatcha = true;
    summon->RepeatToggle->SetIsOn(true);
    summon->Gatcha(2, 10, 500, false);
    ASSERT_TRUE(RunUntil([&] { return !summon->drawing(); }, 10));
    EXPECT_EQ(Requests(), 2);
    EXPECT_EQ(Record().gatchaExps[2], 4);
    EXPECT_EQ(Record().gemData.ruby, 0);
    EXPECT_FALSE(summon->RepeatToggle->isOn());
    EXPECT_TRUE(summon->EndPanel->activeSelf());
    EXPECT_EQ(Entry(2, 1).itemCount, 20);
    // Level 25 reported: the 30,000 button shows on that kind's page.
    auto* buttons = summon->TypePages[2]->GetComponent<GatchaButton>();
    EXPECT_TRUE(buttons->Gatcha30000Button->activeSelf());
    EXPECT_FALSE(summon->TypePages[3]->GetComponent<GatchaButton>()->Gatcha30000Button->activeSelf());
}

TEST_F(Summon, TheButtonsPayWithTicketsOnlyWhileEnoughAreHeld) {
    Open(0);
    auto* buttons = summon->TypePages[0]->GetComponent<GatchaButton>();
    // Ten draws cost one ticket. Two tickets cover the first button but not the three for 30
    // draws, so that one is priced wholly in rubies, and with no rubies it is refused and the
    // tickets stay.
    Record().gemData.staffGatchaTicket = 2;
    buttons->SetInfo();
    EXPECT_EQ(Text(buttons->PriceTexts[0]), "1");
    EXPECT_EQ(Sprite(buttons->PriceIcons[0]), "Gems/ticket/staff");
    EXPECT_EQ(Text(buttons->PriceTexts[1]), "1500");   // 30 draws need 3 tickets
    EXPECT_EQ(Sprite(buttons->PriceIcons[1]), "Gems/Gem/ruby");
    Record().gemData.ruby = 0;
    ClearToast();
    buttons->Gatcha30();
    EXPECT_EQ(LastToast(), "루비가 부족합니다.");
    buttons->Gatcha10();
    ASSERT_TRUE(Ended());
    EXPECT_EQ(Record().gemData.staffGatchaTicket, 1);
}

TEST_F(Summon, LevelsAreReadOffTheKindsTable) {
    Open(2);
    struct Case {
        int kind, exp, level;
        std::string text;
    };
    // The text gives the experience inside the current level over what that level needs: 30
    // completes level 0 and starts level 1 at 0 of 200. At 614230 a hat is at its last level,
    // while a staff goes on with 50000 to the next. A stored -1 counts as level 0 and is shown as
    // it is.
    const Case cases[] = {
        {2, 0, 0, "0 / 30"},        {2, 29, 0, "29 / 30"},   {2, 30, 1, "0 / 200"},
        {2, 614230, 25, "MAX"},     {0, 614230, 25, "0 / 50000"}, {2, -1, 0, "-1 / 30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exp);
        Record().gatchaExps[static_cast<std::size_t>(c.kind)] = c.exp;
        summon->OnClickTab(c.kind);
        EXPECT_EQ(Text(summon->LevelTexts[0]), std::to_string(c.level));
        EXPECT_EQ(Text(summon->ExpTexts[0]), c.text);
    }
}

TEST_F(Summon, ABlockedExperienceSendsNothing) {
    Open(0);
    // Negative experience blocks the summon even with the price in hand, and the window is left
    // without an end panel.
    Record().gatchaExps[0] = -1;
    Record().gemData.ruby = 500;
    summon->Gatcha(0, 10, 500, false);
    w.Run(0.3);
    EXPECT_EQ(Requests(), 0);
    EXPECT_EQ(Record().gemData.ruby, 500);
    EXPECT_TRUE(summon->GatchaPanel->activeSelf());
    EXPECT_FALSE(summon->EndPanel->activeSelf());
}

// The summon window after a 300-draw reveal, drawn offscreen; to $SCREENSHOT_DIR when set.
TEST_F(Summon, TheWindowAfterAThreeHundredDrawRevealIsDrawn) {
    if (!engine::FontCache::FindKoreanFont()) GTEST_SKIP() << "no Korean font installed";
    Open(0);
    auto& screen_ = engine::Renderer::Attach(w.world(), {engine::RenderOptions::Mode::Offscreen});
    if (screen_.mode() != engine::RenderOptions::Mode::Offscreen) GTEST_SKIP() << "no offscreen renderer";
    Record().gemData.ruby = 15000;
    Record().isSkipGatcha = true;
    summon->Gatcha(0, 300, 15000, false);
    ASSERT_TRUE(Ended());
    w.Step(2);
    const char* dir = std::getenv("SCREENSHOT_DIR");
    const auto file = (dir && *dir ? std::filesystem::path(dir) : w.dataDir()) / "summon_300.png";
    ASSERT_TRUE(screen_.SaveScreenshot(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}


// ---- level rewards

// Experience that reaches summon level `level` exactly on a kind's table.
int ExpOfLevel(int level, bool staffOrBook) {
    // Adds up the first entries of the table, one for each level passed: on the shorter table
    // level 1 is 30, level 2 is 30 + 200 = 230 and level 0 is 0. The level must not exceed the
    // table's length, since the range is not checked.
    const auto& t = staffOrBook ? GatchaManager::levelExps_2 : GatchaManager::levelExps;
    return std::accumulate(t.begin(), t.begin() + level, 0);
}

TEST_F(Summon, TheItemTrackOffersEachLevelsItemLockedUntilTheLevelIsReached) {
    Open(2);
    struct Case {
        int kind, claimed, level;
        bool shown;
        int item;
        std::string title;
        bool locked;
    };
    // The number of claims decides the offer: after 24 claims it is level 25. Hats run out after
    // 25 claims and staffs after 50, and the cell is then hidden. With 40 claims at level 30, the
    // item of level 41 is shown but locked.
    const Case cases[] = {
        {2, 0, 0, true, 16, "Lv.1\n달성 보상", true},   {2, 0, 1, true, 16, "Lv.1\n달성 보상", false},
        {2, 24, 25, true, 39, "Lv.25\n달성 보상", false}, {2, 25, 25, false, 0, "", false},
        {0, 30, 31, true, 40, "Lv.31\n달성 보상", false}, {0, 40, 30, true, 41, "Lv.41\n달성 보상", true},
        {0, 49, 50, true, 41, "Lv.50\n달성 보상", false}, {0, 50, 50, false, 0, "", false},
        {2, -3, 5, false, 0, "", false},   // a corrupt counter offers nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " claimed " + std::to_string(c.claimed));
        Record().getGatchaRewardLevels[static_cast<std::size_t>(c.kind)] = c.claimed;
        Record().gatchaExps[static_cast<std::size_t>(c.kind)] = ExpOfLevel(c.level, c.kind <= 1);
        summon->OnClickTab(c.kind);
        GatchaRewardItem& cell = *summon->RewardItem;
        ASSERT_EQ(cell.gameObject().activeSelf(), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(Text(summon->RewardTitle), c.title);
        EXPECT_EQ(Sprite(cell.IconImage), "UI/SmallEquip/" + cell.typeString + "/" + std::to_string(EquipBand::Icon(c.item)));
        EXPECT_EQ(cell.equipGrade, EquipBand::Grade(c.item));
        EXPECT_EQ(cell.LockPanel->activeSelf(), c.locked);
        EXPECT_EQ(cell.Finger->activeSelf(), !c.locked);
    }
    // The last case left the hats open. By the picture numbering, 14 and 17 belong to items 32 and
    // 35.
    EXPECT_EQ(Sprite(summon->BubbleIcons[0]), "UI/Equip/hat/14");
    EXPECT_EQ(Sprite(summon->BubbleIcons[3]), "UI/Equip/hat/17");
}

TEST_F(Summon, AnItemClaimGrantsTheItemOnceAndWaitsForTheNextLevel) {
    Open(2);
    // Kind 5 stays closed until its crit rate is maxed, so this has to come before the loop opens
    // it.
    MaxCriRates();
    for (int kind : {2, 5}) {   // a hat, and a ring (which reports no guide progress)
        SCOPED_TRACE(kind);
        Record().gatchaExps[static_cast<std::size_t>(kind)] = ExpOfLevel(1, false);
        summon->OnClickTab(kind);
        ASSERT_EQ(summon->typeIndex, kind);
        ClearToast();
        EXPECT_TRUE(summon->RewardItem->gameObject().GetComponent<engine::Button>()->Press());
        EXPECT_EQ(Record().getGatchaRewardLevels[static_cast<std::size_t>(kind)], 1);
        EXPECT_TRUE(Entry(kind, 16).isOwn);
        EXPECT_EQ(Entry(kind, 16).itemCount, 1);
        ASSERT_EQ(Rewards().size(), 1u);
        EXPECT_EQ(Rewards()[0].itemType, EnumManager::RewardItem::EquipItem);
        EXPECT_EQ(Rewards()[0].equipType, EquipBand::TypeWord(kind));
        EXPECT_EQ(Rewards()[0].equipIndex, 16);
        EXPECT_EQ(Text(summon->RewardTitle), "Lv.2\n달성 보상");
        EXPECT_TRUE(summon->RewardItem->LockPanel->activeSelf());

        summon->OnClickGetItem();   // level 2 not reached
        EXPECT_EQ(LastToast(), "소환 레벨이 부족합니다.");
        EXPECT_EQ(Record().getGatchaRewardLevels[static_cast<std::size_t>(kind)], 1);
        EXPECT_EQ(Entry(kind, 20).itemCount, 0);
    }
    ASSERT_TRUE(RunUntil([&] { return server.UploadTags().size() >= 2; }));
    EXPECT_EQ(server.UploadTags().back(), "getGatchaReward");
}

TEST_F(Summon, TicketClaimsPayTheTrackInTurnAndTheSavedRecordCannotPayOneTwice) {
    Open(2);
    Record().gatchaExps[2] = ExpOfLevel(5, false);
    summon->OnClickTab(2);
    int tickets = 0;
    // Level 5 is reached, so five claims pay 10 + 25 + 50 + 100 + 125 = 310 in turn. The sixth is
    // refused and leaves the tickets and the counter as they were.
    for (int expected : {10, 25, 50, 100, 125}) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(Text(summon->RewardItem2->CountText), std::to_string(expected));
        summon->RewardItem2->gameObject().GetComponent<engine::Button>()->Press();
        tickets += expected;
        EXPECT_EQ(Record().gemData.HatGatchaTicket, tickets);
    }
    EXPECT_EQ(Text(summon->RewardTitle2), "Lv.6\n달성 보너스");
    EXPECT_TRUE(summon->RewardItem2->LockPanel->activeSelf());
    ClearToast();
    summon->OnClickGetItem2();
    EXPECT_EQ(LastToast(), "소환 레벨이 부족합니다.");
    EXPECT_EQ(Record().gemData.HatGatchaTicket, 310);
    EXPECT_EQ(Record().getGatchaRewardLevels2[2], 5);
    // The draw buttons priced on the new tickets.
    auto* buttons = summon->TypePages[2]->GetComponent<GatchaButton>();
    EXPECT_EQ(Text(buttons->PriceTexts[3]), "300");

    // Each popup save carries its claim's step with its tickets.
    ASSERT_TRUE(RunUntil([&] {
        auto json = server.StoredRecordJson("equip01");
        if (!json) return false;
        auto record = nlohmann::json::parse(*json, nullptr, false);
        return !record.is_discarded() && record["gemData"]["HatGatchaTicket"] == 310;
    }));
    auto record = nlohmann::json::parse(*server.StoredRecordJson("equip01"));
    EXPECT_EQ(record["getGatchaRewardLevels2"][2], 5);
}

TEST_F(Summon, AStaffsTicketTrackEndsAfterTwentyFiveClaims) {
    Open(0);
    Record().gatchaExps[0] = ExpOfLevel(50, true);
    // Level 50 is more than enough, so the count of claims is what ends this track. The 25th pays
    // 2000 and hides the cell, and a further click changes neither tickets nor counter.
    Record().getGatchaRewardLevels2[0] = 24;
    summon->OnClickTab(0);
    EXPECT_EQ(Text(summon->RewardItem2->CountText), "2,000");
    summon->OnClickGetItem2();
    EXPECT_EQ(Record().gemData.staffGatchaTicket, 2000);
    EXPECT_FALSE(summon->RewardItem2->gameObject().activeSelf());
    summon->OnClickGetItem2();
    EXPECT_EQ(Record().gemData.staffGatchaTicket, 2000);
    EXPECT_EQ(Record().getGatchaRewardLevels2[0], 25);
}

}  // namespace
