// The roulette window on the battle interface: spins, their ad, the drawn slot and its prize.

#include "support/InterfaceWorld.h"

#include "community/Roulette.h"
#include "core/EventManager.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"

#include <string>
#include <vector>

namespace {

// Runs against the real draw, so the slot is not known beforehand. The tests read rewardIndex
// after the press and work out the expected prize from it.
class RouletteTest : public InterfaceWorld {
protected:
    void SetUp() override {
        InterfaceWorld::SetUp();
        // Past its first time check today: no new-day reset refills the spins meanwhile.
        Record().lastYoil = 1;
        Record().lastResetDate = "2026-12-21";
        Record().rouletteCount = 7;
        ASSERT_TRUE(Press("Roulette"));
        w.Step();
        wheel = Get("RoulettePanel").GetComponent<Roulette>();
        ASSERT_NE(wheel, nullptr);
    }
    static PlayerData& Record() { return DataController::playerData(); }
    bool AdMark() { return Get("AdsIcon").activeSelf(); }
    // Ruby and dice are summed so that one comparison holds whichever of the two the drawn slot
    // pays.
    double Goods() { return Record().gemData.ruby + Record().gemData.dice; }
    // The prize of the running spin, once credited.
    double Prize() { return wheel->itemCounts[static_cast<std::size_t>(wheel->rewardIndex)]; }
    // Does no press when the popup is not up, but still steps a frame.
    void Confirm() {
        engine::GameObject& popup = Get("RewardPopup");
        if (popup.activeInHierarchy()) Below(popup, "ConfirmButton")->GetComponent<engine::Button>()->Press();
        w.Step();
    }

    Roulette* wheel = nullptr;
};

TEST(RouletteSlots, ThePairOfADrawAndTheSlotOfTheCoin) {
    struct Case {
        int a, coin, slot;
    };
    // The draw picks a pair with cuts at 35, 80 and 95, and the coin picks the slot within it:
    // pair * 2 + coin. So 79 falls in pair 1 and with coin 1 gives slot 3, while 80 with coin 0
    // opens pair 2 at slot 4. Both sides of each cut are listed.
    for (const Case& c : std::vector<Case>{{0, 0, 0}, {34, 1, 1}, {35, 0, 2}, {79, 1, 3}, {80, 0, 4}, {94, 1, 5}, {95, 0, 6}, {99, 1, 7}})
        EXPECT_EQ(Roulette::SlotOf(c.a, c.coin), c.slot) << c.a << " " << c.coin;
}

TEST_F(RouletteTest, TheFirstSpinIsFreeTheNextWaitsForItsAdAndTheLastEmptiesTheWheel) {
    EXPECT_EQ(wheel->CountText->text, "7 / 7");
    EXPECT_FALSE(AdMark());
    EXPECT_EQ(wheel->ItemImages[2]->sprite, "Gems/Gem/ruby");
    EXPECT_EQ(wheel->ItemCountTexts[7]->text, "50,000");
    double goods = Goods();
    ASSERT_TRUE(Press("SpinButton"));
    // The slot is settled at the press. The animation only plays towards it, which is why the
    // prize can be computed before it is credited.
    EXPECT_EQ(wheel->Ani->currentState(), "Result" + std::to_string(wheel->rewardIndex));
    ASSERT_TRUE(Press("SpinButton"));   // a spin runs: ignored
    w.Run(1.5);
    EXPECT_EQ(Record().rouletteCount, 7);   // spent only with the prize
    // 2.1 seconds have now passed since the press, and the prize and the count change together.
    w.Run(0.6);
    EXPECT_EQ(Goods(), goods + Prize());
    EXPECT_EQ(wheel->CountText->text, "6 / 7");
    EXPECT_TRUE(AdMark());
    Confirm();
    EXPECT_TRUE(StepUntil([&] { return Uploads("roulette") == 1; }));

    // The second spin plays the stand-in ad and starts when its reward is heard.
    goods = Goods();
    Record().noAdsCount = 5;
    ASSERT_TRUE(Press("SpinButton"));
    // isReady still being true means the press has only asked for the ad and no spin runs yet.
    EXPECT_TRUE(wheel->isReady);
    ASSERT_TRUE(StepUntil([&] { return !wheel->isReady; }));
    w.Run(2.1);
    EXPECT_EQ(Goods(), goods + Prize());
    EXPECT_EQ(Record().rouletteCount, 5);
    Confirm();

    Record().rouletteCount = 0;
    // Writing the record does not redraw the window, so the count and the ad mark are refreshed by
    // hand.
    wheel->SetRouletteCount();
    EXPECT_FALSE(AdMark());
    // The button still takes the press at zero spins. The refusal is the toast, and isReady stays
    // true.
    ASSERT_TRUE(Press("SpinButton"));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"잔여 횟수가 없습니다."});
    EXPECT_TRUE(wheel->isReady);
}

TEST_F(RouletteTest, AdRemovalStartsEverySpinAtOnce) {
    // With 5 of 7 left this is not the free first spin, so only isAdFree can make it start without
    // an ad.
    Record().rouletteCount = 5;
    Record().isAdFree = true;
    ASSERT_TRUE(Press("SpinButton"));
    EXPECT_FALSE(wheel->isReady);
    w.Run(2.1);
    EXPECT_EQ(Record().rouletteCount, 4);
}

TEST_F(RouletteTest, ASpinLeftBeforeItsResultCostsNothing) {
    const double goods = Goods();
    ASSERT_TRUE(Press("SpinButton"));
    ASSERT_TRUE(Below(Get("RoulettePanel"), "CloseButton")->GetComponent<engine::Button>()->Press());
    // Three seconds is longer than a whole spin, so a prize still pending after the close would
    // have been credited by now.
    w.Run(3);
    EXPECT_EQ(Record().rouletteCount, 7);
    EXPECT_EQ(Goods(), goods);
    EXPECT_FALSE(Shown("RewardPopup"));
    EventManager::Instance().RouletteAdReward();   // an ad reward heard while closed starts nothing
    w.Run(3);
    EXPECT_EQ(Record().rouletteCount, 7);
}

TEST_F(RouletteTest, TheLockToastsAndSpinsNothing) {
    gc->menuLock = {"roulette"};
    gc->lockMessages = {"점검 중입니다."};
    ASSERT_TRUE(Press("SpinButton"));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"점검 중입니다."});
    EXPECT_TRUE(wheel->isReady);
}

}  // namespace
