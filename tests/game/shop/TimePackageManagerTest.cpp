#include "support/InterfaceWorld.h"

#include "core/DateTime.h"
#include "core/TimeManager.h"
#include "shop/TimePackageManager.h"

#include "engine/ui/Text.h"

namespace {

// The time store on the stage screen, with the clock's server time set by the test.
class TimeStore : public InterfaceWorld {
protected:
    void SetUp() override {
        InterfaceWorld::SetUp();
        TimeManager::Instance()->currentTime = DateTime::Parse("2026-12-21 12:00:00");
    }
    TimePackageManager& store() { return *TimePackageManager::Instance(); }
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
    // The dice rows: first goal 5000, then +2500, +5000, +7500, ... by tier.
    for (const Case& c : {Case{4999, 0, 0, 0}, Case{5000, 0, 1, 1}, Case{5000 + 2500 + 5000, 0, 3, 3},
                          Case{1e6, 8, 0, 9}}) {
        offers().clear();
        record().diceTimePackData = {};
        record().diceTimePackData.progress = c.progress;
        if (c.startLevel) {
            // A track already at its last tiers: the goal is far behind, each offer adds the last row's step.
            record().diceTimePackData.type = "dice";
            record().diceTimePackData.goal = 1e6 - 25000;
            record().diceTimePackData.activateLevel = c.startLevel;
        }
        const int before = Uploads("GetTimePackage");
        store().CheckAll();
        if (c.startLevel) {
            EXPECT_EQ(offers().size(), 2u);   // the goals 975000 and 997500 are reached
        } else {
            EXPECT_EQ(offers().size(), c.offers) << c.progress;
        }
        EXPECT_EQ(record().diceTimePackData.activateLevel, c.level) << c.progress;
        const bool saved = !offers().empty();
        if (saved) {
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
    EXPECT_EQ(store().ItemCountText->text, "2");
    EXPECT_EQ(store().LimitTimeText->text, "10시간29분");

    TimeManager::Instance()->currentTime = DateTime::Parse("2026-12-22 00:00:00");   // the end time itself
    store().CheckTimePackageIcon();
    EXPECT_EQ(offers().size(), 3u);
    TimeManager::Instance()->currentTime = DateTime::Parse("2026-12-22 00:00:01");
    store().CheckTimePackageIcon();
    EXPECT_TRUE(offers().empty());
    EXPECT_FALSE(Shown("TimePackageIcon"));
    EXPECT_EQ(record().timePackageDataJson, R"({"datas":[]})");
}

TEST_F(TimeStore, OutsideTheStageOrWhileLockedTheIconHidesAndKeepsTheOffers) {
    store().AddTimePackage("dice", "주사위 패키지");
    TimeManager::Instance()->currentTime = DateTime::Parse("2026-12-23 00:00:00");   // long ended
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
    offers().clear();
    store().gameObject().SetActive(false);
    store().gameObject().SetActive(true);
    ASSERT_EQ(offers().size(), 1u);
    EXPECT_EQ(offers()[0].name, "주사위 패키지");
    record().timePackageDataJson = "{not json";
    store().gameObject().SetActive(false);
    store().gameObject().SetActive(true);
    EXPECT_TRUE(offers().empty());
}

}  // namespace
