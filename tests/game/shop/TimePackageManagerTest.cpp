/*
 * Checks the time-limited package offers from their making to their sale. Progress on a track
 * passes goals, CheckAll turns each goal reached into an offer, and the icon, the list and the
 * one-offer panel show the offers until they are bought or their time ends. The tests set the
 * track data in the player record and the server time by hand, then call the store's methods
 * directly. Offers live twice, as the list in memory and as JSON in the record; switching the
 * store's object off and on makes it read the JSON again, which stands for a restart.
 */
#include "support/InterfaceWorld.h"

#include "core/DateTime.h"
#include "core/TimeManager.h"
#include "shop/TimePackageManager.h"

#include "core/sheets/MissionSheets.h"
#include "shop/PurchaseManager.h"
#include "startup/RewardManager.h"

#include "support/ToastWatch.h"

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"

#include <cstdlib>
#include <filesystem>

#include <algorithm>

namespace {

// The time store on the stage screen, with the clock's server time set by the test.
class TimeStore : public InterfaceWorld {
protected:
    // The clock is set after the base SetUp, once the TimeManager exists. Offers made at this noon
    // end at the next midnight, so they start with twelve hours left.
    void SetUp() override {
        InterfaceWorld::SetUp();
        TimeManager::Instance()->currentTime = DateTime::Parse("2026-12-21 12:00:00");
    }
    TimePackageManager& store() { return *TimePackageManager::Instance(); }
    // The list in memory. Clearing it leaves timePackageDataJson in the record alone, and several
    // tests use that to prove that the offers come back from the stored text.
    std::vector<OwnTimePackage>& offers() { return DataController::timePackageData().datas; }
    PlayerData& record() { return DataController::playerData(); }
};

TEST_F(TimeStore, EachGoalReachedMakesOneOfferAndOneSaveFollows) {
    struct Case {
        double progress;
        int startLevel;
        std::size_t offers;
        int level;   // activateLevel afterwards
    };
    // The dice rows: first goal 500, then +2500, +5000, +7500, ... by tier.
    for (const Case& c : {Case{499, 0, 0, 0}, Case{500, 0, 1, 1}, Case{500 + 2500 + 5000, 0, 3, 3},
                          Case{1e6, 8, 0, 9}}) {
        // The rows share one world, so the offers and the track are reset for each. Reaching a
        // goal exactly counts: 499 gives nothing and 500 one offer, while 8000 meets the goals
        // 500, 3000 and 8000 and gives three.
        offers().clear();
        record().diceTimePackData = {};
        record().diceTimePackData.progress = c.progress;
        if (c.startLevel) {
            // A track already at its last tiers: the goal is far behind, each offer adds the last row's step.
            record().diceTimePackData.type = "dice";
            record().diceTimePackData.goal = 1e6 - 25000;
            record().diceTimePackData.activateLevel = c.startLevel;
        }
        // Uploads add up over the rows, so the save is recognised as one more than before.
        const int before = Uploads("GetTimePackage");
        store().CheckAll();
        if (c.startLevel) {
            // 975000 plus a step of 22500 is 997500, still within the progress of 1000000. Two
            // offers result, yet the level rises only from 8 to 9, where it stops.
            EXPECT_EQ(offers().size(), 2u);   // the goals 975000 and 997500 are reached
        } else {
            EXPECT_EQ(offers().size(), c.offers) << c.progress;
        }
        EXPECT_EQ(record().diceTimePackData.activateLevel, c.level) << c.progress;
        const bool saved = !offers().empty();
        if (saved) {
            // The save reaches the server some frames after CheckAll returns, so the test steps
            // until it is seen. The row without an offer has no save to wait for.
            EXPECT_TRUE(StepUntil([&] { return Uploads("GetTimePackage") == before + 1; })) << c.progress;
            EXPECT_EQ(offers().back().type, "dice");
            EXPECT_EQ(offers().back().limitTime, "2026-12-22 00:00:00");
        }
    }
}

TEST_F(TimeStore, TheIconCountsKindsShowsTheTimeLeftAndDropsEndedOffers) {
    store().AddTimePackage("dice", "주사위 패키지");
    store().AddTimePackage("dice", "주사위 패키지");
    store().AddTimePackage("hextech_potion", "헥스텍 패키지");
    EXPECT_EQ(record().timePackageIndex, 3);
    TimeManager::Instance()->currentTime = DateTime::Parse("2026-12-21 13:30:20");
    store().CheckTimePackageIcon();
    EXPECT_TRUE(Shown("TimePackageIcon"));
    // Three offers but two kinds: the icon counts distinct types, while timePackageIndex counts
    // offers made.
    EXPECT_EQ(store().ItemCountText->text, "2");
    // From 13:30:20 to midnight are 10 hours, 29 minutes and 40 seconds; the seconds are cut off,
    // not rounded.
    EXPECT_EQ(store().LimitTimeText->text, "10시간29분");

    TimeManager::Instance()->currentTime = DateTime::Parse("2026-12-22 00:00:00");   // the end time itself
    store().CheckTimePackageIcon();
    // An offer is still valid at its end time and is dropped one second later.
    EXPECT_EQ(offers().size(), 3u);
    TimeManager::Instance()->currentTime = DateTime::Parse("2026-12-22 00:00:01");
    store().CheckTimePackageIcon();
    EXPECT_TRUE(offers().empty());
    EXPECT_FALSE(Shown("TimePackageIcon"));
    // Ended offers leave the stored text as well; otherwise the next opening of the store would
    // bring them back.
    EXPECT_EQ(record().timePackageDataJson, R"({"datas":[]})");
}

TEST_F(TimeStore, OutsideTheStageOrWhileLockedTheIconHidesAndKeepsTheOffers) {
    store().AddTimePackage("dice", "주사위 패키지");
    TimeManager::Instance()->currentTime = DateTime::Parse("2026-12-23 00:00:00");   // long ended
    // The lock and the foreign map are tried one after the other, each alone. Both stop the check
    // before it removes ended offers, so the offer stays although its time ran out the day before.
    gc->menuLock = {"timestore"};
    store().CheckTimePackageIcon();
    EXPECT_FALSE(Shown("TimePackageIcon"));
    EXPECT_EQ(offers().size(), 1u);
    gc->menuLock.clear();
    gc->nowMap = EnumManager::Maps::InfinityTower;
    store().CheckTimePackageIcon();
    EXPECT_EQ(offers().size(), 1u);
}

TEST_F(TimeStore, TheStoredListIsReadWhenTheStoreOpensAndABrokenOneStartsEmpty) {
    store().AddTimePackage("dice", "주사위 패키지");
    const std::string stored = record().timePackageDataJson;
    // Empties only the memory, so the offer found after the object is switched on again must come
    // from the stored text.
    offers().clear();
    store().gameObject().SetActive(false);
    store().gameObject().SetActive(true);
    ASSERT_EQ(offers().size(), 1u);
    EXPECT_EQ(offers()[0].name, "주사위 패키지");
    // The list still holds an offer at this point; finding it empty afterwards shows that
    // unreadable text replaces the old list instead of leaving it in place.
    record().timePackageDataJson = "{not json";
    store().gameObject().SetActive(false);
    store().gameObject().SetActive(true);
    EXPECT_TRUE(offers().empty());
}

// The track is first checked and reaches three goals in one go: three offers, each opening a tier,
// the one-offer panel on the last, one forced save.
TEST_F(TimeStore, ThreeGoalsPassedInOneCheckOpenThreeTiersAndSaveOnce) {
    TimePackageInfo& dice = record().diceTimePackData;
    dice.type = "dice";
    dice.activateLevel = 5;
    dice.goal = 1000;
    // Positions 5, 6 and 7 add 15000, 17500 and 20000.
    dice.progress = 1000 + 15000 + 17500;
    const int before = Uploads("GetTimePackage");
    store().CheckAll();
    EXPECT_EQ(offers().size(), 3u);
    EXPECT_EQ(dice.activateLevel, 8);
    // The goals 1000, 16000 and 33500 are passed, the last one exactly, and the next stands at
    // 53500.
    EXPECT_EQ(dice.goal, 1000 + 15000 + 17500 + 20000);
    EXPECT_TRUE(store().one.Panel->activeSelf());
    // The index of the offer made last, not a count.
    EXPECT_EQ(store().SelectedTimePackageData, 2);
    EXPECT_TRUE(StepUntil([&] { return Uploads("GetTimePackage") == before + 1; }));
    // Runs on for a second, so that a second save, one per offer for instance, would have time to
    // show up.
    w.Run(1.0);
    EXPECT_EQ(Uploads("GetTimePackage"), before + 1);
}

TEST_F(TimeStore, TheRepairRunsOnceAndOnlyPastItsMark) {
    struct Case {
        double progress, goal;
        double progressAfter, goalAfter;
    };
    // Position 9 of the reinforce-stone track adds 250000.
    for (const Case& c : {Case{500000000, 1, 440000000, 440000000 + 250000}, Case{440000000, 7, 440000000, 7}}) {
        record().timePackageChangeIndex = 0;
        record().reinforceStoneTimePackData.progress = c.progress;
        record().reinforceStoneTimePackData.goal = c.goal;
        store().gameObject().SetActive(false);
        store().gameObject().SetActive(true);
        // The index is set to 1 even when there was nothing to repair, so the repair is not tried
        // again.
        EXPECT_EQ(record().timePackageChangeIndex, 1);
        EXPECT_EQ(record().reinforceStoneTimePackData.progress, c.progressAfter);
        EXPECT_EQ(record().reinforceStoneTimePackData.goal, c.goalAfter);
    }
    // The index is still 1 from the last row, so the same progress that was cut back above now
    // stays as it is.
    record().reinforceStoneTimePackData.progress = 500000000;
    store().gameObject().SetActive(false);
    store().gameObject().SetActive(true);
    EXPECT_EQ(record().reinforceStoneTimePackData.progress, 500000000);
}

// The one-offer panel on a dice offer with three tiers open.
class TimeStoreBuy : public TimeStore {
protected:
    ToastWatch toasts;
    // Level 3 opens the paid tiers 0, 1 and 2, and the goal of 1e9 is too far away for a check to
    // add offers. Toasts from the preparation are dropped at the end.
    void SetUp() override {
        TimeStore::SetUp();
        TimePackageInfo& dice = record().diceTimePackData;
        dice = {};
        dice.type = "dice";
        dice.activateLevel = 3;
        dice.goal = 1e9;
        store().AddTimePackage("dice", "주사위 패키지");
        // With -1 as the tier the panel opens on tier 0 here.
        store().SetOnePackagePanel("dice", -1);
        toasts.seen.clear();
    }
    // Hands over the toasts and empties the record in one go, so each call returns only those
    // shown since the last one.
    std::vector<std::string> Toasts() {
        toasts.Look();
        return std::exchange(toasts.seen, {});
    }
    const std::vector<RewardItemData>& popup() { return RewardManager::Instance()->RewardItemDatas; }
    std::string Title() { return store().one.TitleText->text; }
};

// Walks the tiers of one offer: 0 to 2 are paid and open, 9 is the free one, and the closed tiers
// between them are skipped in both directions.
TEST_F(TimeStoreBuy, TiersStepAndTheFreeTierIsTakenOnce) {
    EXPECT_EQ(store().selectIndex, 0);
    EXPECT_EQ(Title(), "주사위 패키지 1");
    EXPECT_TRUE(store().one.OnToggles[0]->activeSelf());
    EXPECT_TRUE(store().one.OffToggles[2]->activeSelf());
    EXPECT_FALSE(store().one.OffToggles[3]->activeSelf());   // not open
    EXPECT_EQ(store().one.ItemInfos.size(), 2u);
    store().PrevOnePack();                                   // at 0: nothing
    EXPECT_EQ(store().selectIndex, 0);
    store().NextOnePack();
    store().NextOnePack();
    store().NextOnePack();                                   // past the last open tier: the free one
    EXPECT_EQ(store().selectIndex, 9);
    EXPECT_EQ(Title(), "주사위 패키지");
    store().NextOnePack();                                   // at the free tier: nothing
    EXPECT_EQ(store().selectIndex, 9);
    store().PrevOnePack();                                   // back to the last open paid tier
    EXPECT_EQ(store().selectIndex, 2);
    store().NextOnePack();

    // The free tier grants 500 rubies once, reports what it granted and keeps the offer.
    const double ruby = record().gemData.ruby;
    // Without any cash, a grant proves that the free tier costs nothing.
    record().gemData.dia = 0;
    store().OneBuyButton();
    EXPECT_EQ(record().gemData.ruby, ruby + 500);
    ASSERT_EQ(offers().size(), 1u);
    EXPECT_TRUE(offers()[0].isGetFreeRuby);
    EXPECT_TRUE(StepUntil([&] { return !RequestsTo("shop_log.php").empty(); }));
    const std::string log = RequestsTo("shop_log.php").back().body;
    // Goods and counts each end in a comma, which the request body carries as %2C.
    EXPECT_NE(log.find("item_idx=130&use_goods=dia&goods_types=ruby%2C&goods_counts=500%2C&now_count=0&limit_count=0"),
              std::string::npos) << log;
    EXPECT_TRUE(StepUntil([&] { return Uploads("buy_timepack_code%20%3A%20130") == 1; }));

    // A second press grants nothing; the flag is in the stored list, so it survives a restart.
    store().SetOnePackagePanel("dice", 9);
    store().OneBuyButton();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"이미 수령한 상품입니다."});
    EXPECT_EQ(record().gemData.ruby, ruby + 500);
    // Drops the offer from memory, so the flag checked below can only come from the stored text.
    offers().clear();
    store().gameObject().SetActive(false);
    store().gameObject().SetActive(true);
    ASSERT_EQ(offers().size(), 1u);
    EXPECT_TRUE(offers()[0].isGetFreeRuby);
    // The list was rebuilt, so the offer is selected again before the panel is opened on it.
    store().SelectedTimePackageData = 0;
    store().SetOnePackagePanel("dice", 2);
    // Once the free tier is taken its toggle is hidden, like that of a tier that is not open.
    EXPECT_FALSE(store().one.OffToggles[9]->activeSelf());
    store().NextOnePack();                                   // the free tier is taken: nothing
    EXPECT_EQ(store().selectIndex, 2);

    // A paid tier after the free one grants its items only and ends the offer.
    record().gemData.dia = 900;
    // Tier 2 costs 900. Its two items come alone, because the free rubies were already taken from
    // this offer.
    store().OneBuyButton();
    ASSERT_EQ(popup().size(), 2u);
    EXPECT_EQ(popup()[0].gemType, "dice");
    EXPECT_EQ(popup()[0].count, 1510);
    EXPECT_TRUE(offers().empty());
    // The level is the tier's index plus one, so tier 2 gives 3.
    EXPECT_EQ(record().diceTimePackData.purchaseLevel, 3);
    EXPECT_EQ(record().diceTimePackData.purchasePrice, 900);
    EXPECT_FALSE(store().one.Panel->activeSelf());
}

TEST_F(TimeStoreBuy, APaidTierGrantsTheFreeRubiesTooAndRefusalsChangeNothing) {
    // 121 is the row of dice tier 0. The lock is tested first, with cash in plenty, so the refusal
    // can only come from the lock.
    gc->storeLock = {"121"};
    gc->lockMessages = {"잠긴 메뉴입니다.", "판매가 중지된 상품입니다."};
    record().gemData.dia = 10000;
    store().OneBuyButton();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"판매가 중지된 상품입니다."});
    gc->storeLock.clear();
    // One short of the price of 300.
    record().gemData.dia = 299;
    store().OneBuyButton();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"캐시가 부족합니다."});
    EXPECT_EQ(offers().size(), 1u);
    EXPECT_TRUE(store().one.Panel->activeSelf());

    // Buying tier 0 would give level 1; starting from 5 shows that the higher of the two is kept.
    record().diceTimePackData.purchaseLevel = 5;
    record().gemData.dia = 300;
    store().OneBuyButton();
    // The two items of the tier, then the 500 free rubies, which this offer had not given out yet.
    ASSERT_EQ(popup().size(), 3u);
    EXPECT_EQ(popup()[2].gemType, "ruby");
    EXPECT_EQ(popup()[2].count, 500);
    EXPECT_EQ(record().gemData.dia, 0);
    EXPECT_TRUE(offers().empty());
    EXPECT_EQ(record().diceTimePackData.purchaseLevel, 5);   // never lowered
    EXPECT_EQ(record().diceTimePackData.purchasePrice, 300);
    EXPECT_TRUE(StepUntil([&] { return Uploads("buy_timepack_code%20%3A%20121") == 1; }));
}

TEST_F(TimeStoreBuy, TheLastTierCountsAsEightAndAPricedFreeTierNeedsNoCash) {
    record().diceTimePackData.activateLevel = 9;
    store().SetOnePackagePanel("dice", 8);
    record().gemData.dia = 2700;
    store().OneBuyButton();
    // Index plus one would give 9 for the last paid tier, but the level stops at 8.
    EXPECT_EQ(record().diceTimePackData.purchaseLevel, 8);

    // A free tier whose row names a price is still free.
    store().AddTimePackage("dice", "주사위 패키지");
    // Buying tier 8 ended the first offer, so a new one was added for the free tier.
    store().SetOnePackagePanel("dice", 9);
    // A copy, so the price is changed for this test without touching the row of the sheet.
    TimePackageObj priced = *store().SelectedTimePackageInfo;
    priced.price = 100;
    store().SelectedTimePackageInfo = &priced;
    record().gemData.dia = 0;
    const double ruby = record().gemData.ruby;
    store().OneBuyButton();
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(record().gemData.ruby, ruby + 500);
}

// The list groups offers by track: two dice offers share one cell with the number in its title,
// and the potion offer has its own.
TEST_F(TimeStoreBuy, TheListHoldsOneCellATrackAndClosesWhenEverythingEnded) {
    store().AddTimePackage("dice", "주사위 패키지");
    TimePackageInfo& potion = record().hextechPotionTimePackData;
    potion.type = "hextech_potion";
    potion.activateLevel = 1;
    store().AddTimePackage("hextech_potion", "헥스텍 포션 패키지");
    store().OpenTimePackagePanel();
    ASSERT_EQ(store().TimePackageList.size(), 2u);
    EXPECT_EQ(store().TimePackageList[0]->TitleText->text, "주사위 패키지(2)");
    EXPECT_EQ(store().TimePackageList[0]->TimeText->text, "12시간00분");
    EXPECT_EQ(store().TimePackageList[1]->TitleText->text, store().TimePackageList[1]->timeData.name);
    EXPECT_EQ(store().nowType, "dice");
    EXPECT_EQ(store().SelectedTimePackageData, 0);

    record().gemData.dia = 300;
    // Uses up one of the two dice offers. The cell stays for the other, its title loses the
    // number, and the panel remains open because offers are left.
    store().BuyButton();
    ASSERT_EQ(offers().size(), 2u);
    ASSERT_EQ(store().TimePackageList.size(), 2u);
    EXPECT_EQ(store().TimePackageList[0]->TitleText->text, "주사위 패키지");
    EXPECT_TRUE(store().store.Panel->activeSelf());

    TimeManager::Instance()->currentTime = DateTime::Parse("2026-12-22 00:00:01");
    // One second past the end time the refresh removes both remaining offers, and with nothing
    // left to list the panel closes.
    store().RefreshTimePackageList();
    EXPECT_TRUE(offers().empty());
    EXPECT_FALSE(store().store.Panel->activeSelf());
}

// The one-offer panel on a paid tier and the time store's list, drawn offscreen. The pictures go
// to $SCREENSHOT_DIR when it is set (to look at them), else to the test's own folder.
TEST_F(TimeStoreBuy, ThePanelsAreDrawn) {
    if (!engine::FontCache::FindKoreanFont()) GTEST_SKIP() << "no Korean font installed";
    auto& screen = engine::Renderer::Attach(w.world(), {engine::RenderOptions::Mode::Offscreen});
    if (screen.mode() != engine::RenderOptions::Mode::Offscreen) GTEST_SKIP() << "no offscreen renderer";
    const char* dir = std::getenv("SCREENSHOT_DIR");
    const auto folder = dir && *dir ? std::filesystem::path(dir) : w.dataDir();
    // Steps a frame first so that the picture shows the current state. An ASSERT in here leaves
    // only the lambda, so the second picture is still attempted after the first fails.
    auto shoot = [&](const char* name) {
        w.Step();
        ASSERT_TRUE(screen.ReadPixels());
        ASSERT_TRUE(screen.SaveScreenshot(folder / name));
        EXPECT_GT(std::filesystem::file_size(folder / name), 1000u);
    };
    EXPECT_EQ(Title(), "주사위 패키지 1");
    shoot("time_offer_panel.png");
    // Hidden so that it does not appear in the picture of the list.
    store().one.Panel->SetActive(false);
    store().AddTimePackage("hextech_potion", "헥스텍 포션 패키지");
    store().OpenTimePackagePanel();
    shoot("time_store_list.png");
}

}  // namespace

