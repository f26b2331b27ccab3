/*
 * Runs aura and pet summons against a test game server and checks payment, reveal, grants, levels
 * and rewards. A test writes the player record, presses a button or calls Gatcha, then waits with
 * Ended until the manager stops drawing. The request goes to the draw script named in the
 * manager's spec, whose answer Reply can replace. Both kinds are driven through their common base,
 * and the spec says which record fields belong to each. Open has to run first, since it finds the
 * managers, and a directly changed record needs a refresh such as SetInfo or SetGatchaLevel before
 * labels are read.
 */
#include "CompanionFixture.h"

#include "companions/AuraGatchaManager.h"
#include "companions/CompanionGatchaButton.h"
#include "companions/CompanionGatchaCells.h"
#include "companions/PetGatchaManager.h"
#include "core/EventManager.h"

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Toggle.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <numeric>

namespace {

// The aura and pet summons on the shop's second page, against the stand-in's draw scripts (or
// their fault switches for exact replies).
class CompanionSummon : public CompanionFixture {
protected:
    // Switches on both managers and every ancestor up to the root, because an object below a
    // switched-off parent does not count as active. The skip option is set both in the record and
    // on the toggle, the latter without notifying, so no toggle handler runs during setup.
    void Open() {
        Build();
        aura = w.world().FindObjectOfType<AuraGatchaManager>(true);
        pet = w.world().FindObjectOfType<PetGatchaManager>(true);
        ASSERT_TRUE(aura && pet);
        Record().isSkipGatcha = true;
        for (CompanionGatcha* m : {static_cast<CompanionGatcha*>(aura), static_cast<CompanionGatcha*>(pet)}) {
            for (engine::Transform* t = &m->transform(); t; t = t->parent()) t->gameObject().SetActive(true);
            m->SkipToggle->SetIsOnWithoutNotify(true);
        }
        w.Step();
    }
    static CompanionGatchaButton* ButtonsOf(CompanionGatcha* m) { return m->gameObject().GetComponentInChildren<CompanionGatchaButton>(true); }
    static const char* Script(CompanionGatcha* m) { return m->spec.drawScript; }
    // Makes the manager's draw script answer with exactly this body and status 200, so that a
    // malformed body reaches the manager's own checks instead of being dropped as a failed
    // request.
    void Reply(CompanionGatcha* m, std::string body) {
        gameserver::Fault f;
        f.status = 200;
        f.body = std::move(body);
        server.SetFault(Script(m), f);
    }
    static std::string Body(const std::vector<int>& draw, int exp, int level) {
        return nlohmann::json{{"draw", draw}, {"draw_exp", exp}, {"level", level}}.dump();
    }
    // Gives up after 15 and returns false, which the callers assert on, so a batch that hangs
    // fails the test instead of blocking it.
    bool Ended(CompanionGatcha* m) { return RunUntil([&] { return !m->drawing(); }, 15); }
    // The count runs from the start of the test, so a later check includes the earlier batches.
    int Requests(CompanionGatcha* m) { return server.RequestCount(Script(m)); }
    // Adds up copies, not different items: ten draws of one aura count as 10. Pets need their own
    // overload because the two lists are vectors of different types.
    static int Copies(const std::vector<AuraData>& d) {
        return std::accumulate(d.begin(), d.end(), 0, [](int n, const LadderEntry& e) { return n + e.itemCount; });
    }
    static int Copies(const std::vector<PetData>& d) {
        return std::accumulate(d.begin(), d.end(), 0, [](int n, const LadderEntry& e) { return n + e.itemCount; });
    }
    // Total experience that reaches a level from zero, the sum of that many steps from the start
    // of the table. For auras level 2 takes 30 + 500 = 530. The level must not exceed the number
    // of steps, or the sum would read past the table.
    static int ExpOf(const GatchaSpec& s, int level) {
        return std::accumulate(s.levelExps.begin(), s.levelExps.begin() + level, 0);
    }
    // Looks at each cell's own active flag, so the result does not depend on whether the panel
    // around the cells is showing.
    int ShownCells(CompanionGatcha* m) const {
        return static_cast<int>(std::count_if(m->Items.begin(), m->Items.end(), [](auto* c) { return c->gameObject().activeSelf(); }));
    }

    // Hides the base fixture's member of the same name: in these tests aura is the summon manager,
    // not the aura screen.
    AuraGatchaManager* aura = nullptr;
    PetGatchaManager* pet = nullptr;
};

// Tickets pay for a batch completely or not at all. Thirty draws cost three, so with two held the
// third case pays 4500 rubies and keeps both tickets. Rubies are put back to 100000 for each case,
// which makes the remainder show the price directly.
TEST_F(CompanionSummon, TheButtonsPayInTicketsWhileEnoughAreHeldElseInRubiesAndNeverMixed) {
    struct Case {
        const char* what;
        bool isPet;
        int tickets, press;   // press: 0 ten draws, 1 thirty
        int ticketsAfter;
        double rubiesAfter;
    };
    const Case cases[] = {
        {"10 auras, no ticket", false, 0, 0, 0, 100000 - 1500},
        {"10 auras, one ticket", false, 1, 0, 0, 100000},
        {"30 auras, two tickets", false, 2, 1, 2, 100000 - 4500},
        {"10 pets, no ticket", true, 0, 0, 0, 100000 - 2000},
        {"30 pets, three tickets", true, 3, 1, 0, 100000},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CompanionGatcha* m = c.isPet ? static_cast<CompanionGatcha*>(pet) : aura;
        Record().gemData.ruby = 100000;
        // The spec holds a pointer to a member of gemData, so one line serves both kinds of
        // ticket. The arrow binds tighter than the member-pointer operator, which is why no
        // parentheses are needed.
        Record().gemData.*m->spec.tickets = c.tickets;
        CompanionGatchaButton* buttons = ButtonsOf(m);
        // The record was changed without the buttons hearing of it, so they are refreshed before
        // their currency picture is read.
        buttons->SetInfo();
        const bool ticket = c.tickets >= CompanionGatcha::kTickets[static_cast<std::size_t>(c.press)];
        EXPECT_EQ(Sprite(buttons->GemImages[static_cast<std::size_t>(c.press)]), ticket ? m->spec.ticketSprite : "Gems/Gem/ruby");
        c.press == 0 ? buttons->Gatcha10() : buttons->Gatcha30();
        EXPECT_EQ(Record().gemData.ruby, 100000);   // nothing taken before the reply
        ASSERT_TRUE(Ended(m));
        EXPECT_TRUE(m->EndPanel->activeSelf());
        EXPECT_EQ(Record().gemData.*m->spec.tickets, c.ticketsAfter);
        EXPECT_EQ(Record().gemData.ruby, c.rubiesAfter);
    }
    // The table draws 10 + 10 + 30 = 50 auras and 10 + 30 = 40 pets. Aura experience and the
    // progress of both time packs rise by one a draw, whichever currency paid.
    EXPECT_EQ(Copies(Record().AuraDatas), 50);
    EXPECT_EQ(Copies(Record().PetDatas), 40);
    EXPECT_EQ(Record().auraGatchaExp, 50);
    EXPECT_EQ(Record().auraTimePackData.progress, 50);
    EXPECT_EQ(Record().petTimePackData.progress, 40);
    // This counter is static and may already hold draws of earlier tests in the same process, so a
    // lower bound is all that can be checked.
    EXPECT_GE(CompanionGatcha::grantedDraws, 90);
    // The ruby labels are written without separators.
    Record().gemData.AuraGatchaTicket = 0;
    ButtonsOf(aura)->SetInfo();
    EXPECT_EQ(Text(ButtonsOf(aura)->PriceTexts[3]), "450000");
    ClearToast();
    Record().gemData.ruby = 1499;
    ButtonsOf(aura)->Gatcha10();
    EXPECT_EQ(LastToast(), "루비가 부족합니다.");
    // The last argument asks for payment in tickets. With none held the call is refused, and it
    // does not fall back on the 1499 rubies that would cover a price of 1.
    aura->Gatcha(10, 1, true);
    EXPECT_EQ(LastToast(), "티켓이 부족합니다.");
    // Leaves time for an unwanted request to arrive. The three expected are the aura batches of
    // the table, so the two refused calls sent nothing.
    w.Run(0.2);
    EXPECT_EQ(Requests(aura), 3);
}

// The button needs level 20 for auras and 10 for pets. Each case starts one below, at 19 or 9, and
// lets a single reply carry the level over the threshold.
TEST_F(CompanionSummon, TheThirtyThousandButtonFollowsTheStoredLevelFromTheBarsNextRefresh) {
    Open();
    struct Case {
        CompanionGatcha* m;
        int below;
    };
    for (const Case& c : {Case{aura, 19}, Case{pet, 9}}) {
        SCOPED_TRACE(c.m->spec.drawScript);
        CompanionGatchaButton* buttons = ButtonsOf(c.m);
        Record().*c.m->spec.level = c.below;
        buttons->SetInfo();
        EXPECT_FALSE(buttons->Gatcha30000Button->activeSelf());
        Record().gemData.ruby = 100000;
        // Which items are drawn does not matter here, but there must be ten of them, because a
        // reply with a different count than was asked for is refused.
        Reply(c.m, Body(std::vector<int>(10, 2), 10, c.below + 1));
        buttons->Gatcha10();
        ASSERT_TRUE(Ended(c.m));
        EXPECT_EQ(Record().*c.m->spec.level, c.below + 1);
        EXPECT_FALSE(buttons->Gatcha30000Button->activeSelf());   // repriced before the level was stored
        EventManager::Instance().Gatcha();
        EXPECT_TRUE(buttons->Gatcha30000Button->activeSelf());
    }
}

// The first reply repeats indexes 0 to 6 over thirty draws, and equal items still get separate
// cells with an empty count. The larger batch groups equal pets, so 300 draws fit into 32 cells.
TEST_F(CompanionSummon, UpToThirtyDrawsRevealACellEachLargerBatchesACellPerItemMostDrawnFirst) {
    Open();
    Record().gemData.ruby = 1e7;
    std::vector<int> thirty(30);
    for (int i = 0; i < 30; ++i) thirty[static_cast<std::size_t>(i)] = i % 7;
    Reply(aura, Body(thirty, 30, 1));
    aura->Gatcha(30, 4500, false);
    ASSERT_TRUE(Ended(aura));
    EXPECT_EQ(ShownCells(aura), 30);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(Text(aura->Items[static_cast<std::size_t>(i)]->CountText), "");
    EXPECT_EQ(Sprite(aura->Items[6]->IconImage), "UI/Aura/6");

    // 300 draws over all 32 pets: 31 once each, pet 3 and pet 20 most, 20 seen first on a tie.
    std::vector<int> many;
    // One of each pet makes 32 draws and the two blocks add 268, which gives 300. Pets 3 and 20
    // both reach 1 + 134 = 135. The block of 20 stands before the block of 3, so the result tells
    // first appearance in the whole list apart from the order of the blocks.
    for (int i = 0; i < 32; ++i) many.push_back(i);
    many.insert(many.end(), 134, 20);
    many.insert(many.end(), 134, 3);
    Reply(pet, Body(many, 300, 2));
    pet->Gatcha(300, 60000, false);
    ASSERT_TRUE(Ended(pet));
    EXPECT_EQ(ShownCells(pet), 32);
    EXPECT_EQ(Text(pet->Items[0]->CountText), "135");
    EXPECT_EQ(Sprite(pet->Items[0]->IconImage), "UI/Pet/0");   // pet 3, first seen before 20
    EXPECT_EQ(Sprite(pet->Items[1]->IconImage), "UI/Pet/8");   // pet 20's picture
    EXPECT_EQ(LitStars(pet->Items[1]->Stars), 1);
    EXPECT_EQ(Text(pet->Items[2]->CountText), "1");
    // The record receives the full number of draws, although the pet took up a single cell.
    EXPECT_EQ(Record().PetDatas[20].itemCount, 135);
    EXPECT_TRUE(Record().PetDatas[31].isOwn);
}

// Experience reaching 10 is the sign that the reply has been applied, and the wait is measured
// from there: after 0.7 seconds the panel is still closed, after 0.8 it is open. The 1500 rubies
// are exactly the price, so holding just enough is accepted.
TEST_F(CompanionSummon, WithSkipOnTheEndPanelShowsThreeQuartersOfASecondAfterTheSave) {
    Open();
    Record().gemData.ruby = 1500;
    aura->Gatcha(10, 1500, false);
    ASSERT_TRUE(RunUntil([&] { return Record().auraGatchaExp == 10; }));
    EXPECT_EQ(ShownCells(aura), 10);
    w.Run(0.7);
    EXPECT_FALSE(aura->EndPanel->activeSelf());
    w.Run(0.1);
    EXPECT_TRUE(aura->EndPanel->activeSelf());
}

// A reply is accepted or refused as a whole, before tickets, rubies, experience or items are
// touched. Indexes run from 0 to 31, so 32 is one past the end, and that single entry also rejects
// the nine good draws beside it.
TEST_F(CompanionSummon, ARefusedReplyChargesGrantsAndStoresNothingAndEndsTheRepeat) {
    std::vector<int> nine(9, 1), out(10, 1), ten(10, 1);
    out.back() = 32;
    struct Case {
        const char* what;
        std::string body;
    };
    const Case cases[] = {
        {"empty", ""},
        {"not JSON", "<html>busy</html>"},
        {"9 indexes for 10", Body(nine, 10, 0)},
        {"index 32", Body(out, 10, 0)},
        {"negative experience", Body(ten, -1, 0)},
        {"negative level", Body(ten, 10, -1)},
        {"not an object", "[1,2,3]"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (CompanionGatcha* m : {static_cast<CompanionGatcha*>(aura), static_cast<CompanionGatcha*>(pet)}) {
            Reply(m, c.body);
            Record().gemData.ruby = 100000;
            Record().gemData.*m->spec.tickets = 5;
            // A value other than zero, so that a reset of the experience would be noticed as well
            // as an addition.
            Record().*m->spec.exp = 7;
            // The refusal has to switch the repeat off, otherwise the manager would go on to
            // another batch instead of coming to rest.
            m->RepeatToggle->SetIsOn(true);
            ClearToast();
            m->Gatcha(10, 1, true);
            ASSERT_TRUE(Ended(m));
            EXPECT_EQ(LastToast(), "인터넷 연결 상태를 확인하세요.");
            EXPECT_TRUE(m->EndPanel->activeSelf());
            EXPECT_FALSE(m->RepeatToggle->isOn());
            EXPECT_EQ(Record().gemData.*m->spec.tickets, 5);
            EXPECT_EQ(Record().gemData.ruby, 100000);
            EXPECT_EQ(Record().*m->spec.exp, 7);
        }
        EXPECT_EQ(Copies(Record().AuraDatas), 0);
        EXPECT_EQ(Copies(Record().PetDatas), 0);
    }
}

// Two tickets pay for two batches of ten, which gives 20 auras. The repeat then ends instead of
// changing to rubies, although 100000 would cover many more batches. The single wait spans both
// batches.
TEST_F(CompanionSummon, TheRepeatKeepsPayingInTicketsAndStopsWhenTheyRunOut) {
    Open();
    Record().gemData.AuraGatchaTicket = 2;
    Record().gemData.ruby = 100000;
    aura->RepeatToggle->SetIsOn(true);
    ButtonsOf(aura)->Gatcha10();
    ASSERT_TRUE(Ended(aura));
    EXPECT_EQ(Requests(aura), 2);
    EXPECT_EQ(Record().gemData.AuraGatchaTicket, 0);
    EXPECT_EQ(Record().gemData.ruby, 100000);
    EXPECT_EQ(Copies(Record().AuraDatas), 20);
    EXPECT_TRUE(aura->EndPanel->activeSelf());
    EXPECT_FALSE(aura->RepeatToggle->isOn());
}

// A stored experience of -1 stops the summon before a request is made, although the 2000 rubies
// would pay for it. The window still opens with its end panel and no cells, and its close button
// works, so the player is not stuck there.
TEST_F(CompanionSummon, ABlockedExperienceSendsAndChargesNothingAndLetsThePlayerLeave) {
    Open();
    Record().petGatchaExp = -1;
    Record().gemData.ruby = 2000;
    pet->Gatcha(10, 2000, false);
    w.Run(0.3);
    EXPECT_EQ(Requests(pet), 0);
    EXPECT_EQ(Record().gemData.ruby, 2000);
    EXPECT_TRUE(pet->GatchaPanel->activeSelf());
    EXPECT_TRUE(pet->EndPanel->activeSelf());
    EXPECT_EQ(ShownCells(pet), 0);
    Below(&pet->transform(), "PetGatchaCloseButton")->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(pet->GatchaPanel->activeSelf());
}

// The delay of 400 milliseconds keeps the first reply out while the second call and the again
// button follow at once. Both are dropped rather than queued: when the batch ends there is one
// request and one charge of 1500.
TEST_F(CompanionSummon, APressWhileABatchIsOutSendsNothing) {
    Open();
    gameserver::Fault slow;
    slow.delay = std::chrono::milliseconds(400);
    server.SetFault(Script(aura), slow);
    Record().gemData.ruby = 100000;
    aura->Gatcha(10, 1500, false);
    aura->Gatcha(10, 1500, false);
    aura->AgainButton->Press();
    ASSERT_TRUE(Ended(aura));
    EXPECT_EQ(Requests(aura), 1);
    EXPECT_EQ(Record().gemData.ruby, 100000 - 1500);
}

// Experience is stored as a running total, and the level comes from taking the table's steps off
// it one after another: 30 auras leave 0 of the next 500 at level 1. One short of the full total
// still shows 209999 of the last 210000. From the total upward the bar reads MAX, as the pet row
// with the larger aura total shows.
TEST_F(CompanionSummon, LevelsAreReadOffEachKindsTableOnBothBars) {
    Open();
    struct Case {
        CompanionGatcha* m;
        int exp;
        std::string level, text;
    };
    const int auraAll = ExpOf(AuraGatchaManager::kSpec, 40), petAll = ExpOf(PetGatchaManager::kSpec, 25);
    EXPECT_EQ(auraAll, 3419530);
    EXPECT_EQ(petAll, 1559530);
    const Case cases[] = {
        {aura, 29, "0", "29 / 30"},     {aura, 30, "1", "0 / 500"},
        {aura, auraAll - 1, "39", "209999 / 210000"}, {aura, auraAll, "40", "MAX"}, {pet, auraAll, "25", "MAX"},
        {pet, petAll, "25", "MAX"},     {pet, petAll - 1, "24", "149999 / 150000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.m->spec.drawScript) + " " + std::to_string(c.exp));
        Record().*c.m->spec.exp = c.exp;
        c.m->SetGatchaLevel();
        EXPECT_EQ(Text(c.m->LevelText), c.level);
        EXPECT_EQ(Text(c.m->GatchaLevelText), c.level);
        EXPECT_EQ(Text(c.m->ExpText), c.text);
        EXPECT_EQ(Text(c.m->GatchaExpText), c.text);
    }
}

// The counter in the record is the last level claimed, so the next reward belongs to the level
// after it. It cannot pass the level that the experience gives: twenty presses bring it to 20, and
// the reward of level 21 is shown locked.
TEST_F(CompanionSummon, ItemRewardsAreClaimedStrictlyInOrderUpToTheReachedLevel) {
    Open();
    Record().auraGatchaExp = ExpOf(AuraGatchaManager::kSpec, 20);
    aura->SetRewarwdItem();
    EXPECT_EQ(Text(aura->GatchaRewardText), "Lv.1\n달성 보상");
    EXPECT_FALSE(aura->RewardItem->LockPanel->activeSelf());
    for (int k = 0; k < 20; ++k) aura->RewardItem->gameObject().GetComponent<engine::Button>()->Press();
    EXPECT_EQ(Record().getAuraGatchaRewardLevel, 20);
    EXPECT_EQ(Record().AuraDatas[24].itemCount, 11);   // levels 10 to 20
    EXPECT_EQ(Record().AuraDatas[15].itemCount, 1);
    EXPECT_TRUE(Record().AuraDatas[24].isOwn);
    // The reward list holds the latest claim, not the sum of the twenty.
    EXPECT_EQ(Rewards().size(), 1u);
    EXPECT_EQ(Rewards()[0].itemType, EnumManager::RewardItem::AuraItem);
    EXPECT_EQ(Text(aura->GatchaRewardText), "Lv.21\n달성 보상");
    EXPECT_TRUE(aura->RewardItem->LockPanel->activeSelf());
    EXPECT_EQ(Text(aura->RewardItem->GradeText), "초월");   // aura 25
    ClearToast();
    aura->OnClickGetItem();
    EXPECT_EQ(LastToast(), "소환 레벨이 부족합니다.");
    EXPECT_EQ(Record().getAuraGatchaRewardLevel, 20);
    EXPECT_EQ(Record().AuraDatas[25].itemCount, 0);

    // A pet cell shows its picture and stars; the whole track ends with its cell hidden.
    Record().petGatchaExp = ExpOf(PetGatchaManager::kSpec, 25);
    // With 24 of the 25 pet levels claimed, the next claim is the last of the track.
    Record().getPetGatchaRewardLevel = 24;
    pet->SetRewarwdItem();
    EXPECT_EQ(Sprite(pet->RewardItem->IconImage), "UI/Pet/19");
    EXPECT_EQ(LitStars(pet->RewardItem->Stars), 4);
    pet->OnClickGetItem();
    EXPECT_EQ(Record().PetDatas[31].itemCount, 1);
    EXPECT_EQ(Rewards()[0].itemType, EnumManager::RewardItem::PetItem);
    EXPECT_FALSE(pet->RewardItem->gameObject().activeSelf());
    EXPECT_FALSE(pet->FingerObject->activeSelf());
}

// Level 25 would allow 25 claims, but this track has twenty bonuses, so the last five calls change
// nothing. Seven rising amounts and thirteen times 2000 come to 29475 tickets.
TEST_F(CompanionSummon, TicketRewardsPayTwentyBonusesThenTheCellAndPointerStayHidden) {
    Open();
    Record().petGatchaExp = ExpOf(PetGatchaManager::kSpec, 25);
    pet->SetRewarwdItem2();
    EXPECT_EQ(Text(pet->RewardItem2->CountText), "25");
    EXPECT_EQ(Text(pet->GatchaRewardText2), "Lv.1\n달성 보너스");
    for (int k = 0; k < 25; ++k) pet->OnClickGetItem2();
    EXPECT_EQ(Record().getPetGatchaRewardLevel2, 20);
    EXPECT_EQ(Record().gemData.PetGatchaTicket, 25 + 50 + 150 + 250 + 500 + 1000 + 1500 + 2000 * 13);
    EXPECT_FALSE(pet->RewardItem2->gameObject().activeSelf());
    EXPECT_FALSE(pet->FingerObject2->activeSelf());
    EXPECT_TRUE(pet->RewardItem->gameObject().activeSelf());   // the item track goes on
    // The buttons show the new ticket prices.
    EXPECT_EQ(Text(ButtonsOf(pet)->PriceTexts[4]), "3000");

    // Below the level: refused, and the ticket cell is drawn locked.
    Record().auraGatchaExp = 29;
    // An experience of 29 is one short of the 30 that the first level takes.
    aura->SetRewarwdItem2();
    EXPECT_TRUE(aura->RewardItem2->LockPanel->activeSelf());
    EXPECT_FALSE(aura->RewardItem2->Finger->activeSelf());
    ClearToast();
    aura->OnClickGetItem2();
    EXPECT_EQ(LastToast(), "소환 레벨이 부족합니다.");
    EXPECT_EQ(Record().gemData.AuraGatchaTicket, 0);
    // Each popup save carries its claim's step.
    ASSERT_TRUE(RunUntil([&] {
        auto json = server.StoredRecordJson("equip01");
        if (!json) return false;
        // Parsing without exceptions turns broken text into a discarded value, which counts as not
        // stored yet and is polled again. Once the stored tickets match those in memory, the last
        // save has arrived and the claim counter can be read.
        auto record = nlohmann::json::parse(*json, nullptr, false);
        return !record.is_discarded() && record["gemData"]["PetGatchaTicket"] == Record().gemData.PetGatchaTicket;
    }));
    EXPECT_EQ(nlohmann::json::parse(*server.StoredRecordJson("equip01"))["getPetGatchaRewardLevel2"], 20);
}

// The aura summon window after a 30-draw reveal, drawn offscreen, with its end panel and level
// bar; to $SCREENSHOT_DIR when set, else to the test's own folder.
TEST_F(CompanionSummon, TheAuraWindowAfterAThirtyDrawRevealIsDrawn) {
    if (!engine::FontCache::FindKoreanFont()) GTEST_SKIP() << "no Korean font installed";
    Open();
    // The renderer may end up in another mode than the one asked for, so the mode is checked
    // before pixels are expected from it.
    auto& screen_ = engine::Renderer::Attach(w.world(), {engine::RenderOptions::Mode::Offscreen});
    if (screen_.mode() != engine::RenderOptions::Mode::Offscreen) GTEST_SKIP() << "no offscreen renderer";
    pet->gameObject().SetActive(false);   // the 오라 소환 tab
    Record().gemData.ruby = 4500;
    Record().auraGatchaExp = 500;
    ButtonsOf(aura)->Gatcha30();
    ASSERT_TRUE(Ended(aura));
    w.Run(2.0);   // the power popup of the recomputation has gone
    EXPECT_TRUE(aura->EndPanel->activeSelf());
    EXPECT_EQ(ShownCells(aura), 30);
    EXPECT_EQ(Text(aura->GatchaExpText), "0 / 1000");   // 530: level 2
    auto pixels = screen_.ReadPixels();
    ASSERT_TRUE(pixels);
    const char* dir = std::getenv("SCREENSHOT_DIR");
    const auto file = (dir && *dir ? std::filesystem::path(dir) : w.dataDir()) / "aura_summon.png";
    ASSERT_TRUE(screen_.SaveScreenshot(file));
    // The size rules out an empty or broken-off file; it says nothing about what the picture
    // shows.
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
