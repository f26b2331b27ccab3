/*
 * Checks event packages, which are chains of steps sold one after the other, and the reset items
 * that make them buyable again. How far a chain has come is a saved index, the number of steps
 * bought, while a counter row for each step holds how many buys are left. A buy needs the right
 * step, a remaining count and enough currency; it then moves the index and redraws both the shop
 * row and the open panel. Resets work on the same index and counters, so the tests compare both
 * before and after.
 */
#include "shop/EventShopItem.h"
#include "shop/PurchaseManager.h"
#include "shop/ResetEventItem.h"
#include "shop/ShopData.h"
#include "shop/ShopItem.h"

#include "core/ConfigData.h"
#include "core/EventManager.h"
#include "core/sheets/MissionSheets.h"
#include "startup/NavManager.h"

#include "support/ShopFixture.h"

#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// The shop's event package chains and reset packages on the stand-in.
class EventPackages : public ShopFixture {
protected:
    template <class Row> Row& Chain(const std::string& code) {
        // The chain is looked up by its item code, and a missing one throws, since the caller gets
        // a reference and a null could not be reported.
        for (Row* row : f.tw.world().FindObjectsOfType<Row>(true))
            if (row->itemCode == code) return *row;
        throw std::runtime_error("no chain " + code);
    }
};

TEST_F(EventPackages, AChainSellsItsStepsStrictlyInOrder) {
    record().gemData.dia = 10000;
    Open("shop,9");   // the package page
    EventShopItem& chain = Chain<EventShopItem>("growth_chain");
    ASSERT_EQ(chain.itemInfo.size(), 3u);
    EXPECT_EQ(Text(chain.TitleText), "성장 패키지 1");
    EXPECT_EQ(Text(chain.PriceText), "1,000");
    EXPECT_FALSE(chain.LimitCountPanel->activeSelf());
    EXPECT_FALSE(chain.LockPanel->activeSelf());

    // The panel opens on the first step not yet bought. Its toggles mark the selected step: On is
    // lit for step 1, Off for the others.
    chain.SetPackagePanel();
    ASSERT_TRUE(chain.PackagePanel->activeSelf());
    EXPECT_EQ(Text(chain.PackageLimitCountText), "한정 1/1");
    EXPECT_TRUE(chain.OnToggles[0]->activeSelf());
    EXPECT_FALSE(chain.OffToggles[0]->activeSelf());
    EXPECT_TRUE(chain.OffToggles[2]->activeSelf());
    ASSERT_EQ(chain.ItemInfos.size(), 2u);

    // Step 1 bought: the row and the open panel move to step 2.
    chain.OnClickPurchase();
    f.Settle();
    // The index counts bought steps, so it also points at the next one to sell: 1 means step 2.
    // The price of 1,000 takes the cash from 10000 to 9000.
    EXPECT_EQ(record().event_package_buy_indexes[0], 1);
    EXPECT_EQ(record().gemData.dia, 9000);
    EXPECT_EQ(Text(chain.TitleText), "성장 패키지 2");
    EXPECT_EQ(Text(chain.PackageTitleText), "성장 패키지 2");
    EXPECT_TRUE(chain.OnToggles[1]->activeSelf());

    // Browsing moves selectedIndex only and leaves the saved index alone, so steps 3 and 1 can be
    // looked at while step 2 is the one for sale.
    chain.NextButton();
    chain.NextButton();   // at the end: stays on step 3
    EXPECT_EQ(chain.selectedIndex, 2);
    chain.OnClickPurchase();
    chain.PrevButton();
    chain.PrevButton();
    chain.PrevButton();   // at the start: stays on step 1
    chain.OnClickPurchase();
    // Step 3 was refused because step 2 is still unbought, step 1 because it is already bought.
    // Neither attempt took any cash.
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"이전 패키지 구매 후 구매할 수 있습니다.", "이미 구매한 상품입니다."}));
    EXPECT_EQ(record().gemData.dia, 9000);

    chain.NextButton();
    // The panel was on step 1, so the single move above selects step 2. Buying it moves the panel
    // on to step 3, which is why the second press needs no move.
    chain.OnClickPurchase();
    f.Settle();
    chain.OnClickPurchase();
    f.Settle();
    EXPECT_EQ(record().event_package_buy_indexes[0], 3);
    // With the index equal to the number of steps nothing is left to sell: the row locks, the
    // panel closes, and the title stays on the last step instead of reading past the end.
    EXPECT_TRUE(chain.LockPanel->activeSelf());
    EXPECT_FALSE(chain.PackagePanel->activeSelf());
    EXPECT_EQ(Text(chain.TitleText), "성장 패키지 3");
    chain.SetPackagePanel();
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"잔여 횟수가 부족합니다."}));
    EXPECT_FALSE(chain.PackagePanel->activeSelf());

    EXPECT_EQ(f.Uploads("get_shop_code : growth_chain_1"), 1);
    const auto logs = f.server().ShopLogs();
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_EQ(logs[0].itemIdx, 811);
    // The goods of a step are joined into one string with a comma after every entry, the last one
    // included. Types and counts match by position: 5000 dice and 1000 dragonExtract.
    EXPECT_EQ(logs[0].goodsTypes, "dice,dragonExtract,");
    EXPECT_EQ(logs[0].goodsCounts, "5000,1000,");
    // This is the count left after the buy: the step allowed one and it is used up.
    EXPECT_EQ(logs[0].nowCount, "0");
    EXPECT_EQ(logs[0].limitCount, "1");
}

TEST_F(EventPackages, AStepShortOfCashOrOfPurchasesIsRefused) {
    record().gemData.dia = 100;
    Open("shop,9");
    EventShopItem& chain = Chain<EventShopItem>("growth_chain");
    chain.SetPackagePanel();
    chain.OnClickPurchase();
    // buy_count is the number of buys left, so 0 refuses the step although the cash now suffices.
    // The two toasts below come from the two different checks, cash first.
    counter(811).buy_count = 0;
    record().gemData.dia = 5000;
    chain.OnClickPurchase();
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"캐시가 부족합니다.", "잔여횟수가 부족합니다."}));
    EXPECT_EQ(record().event_package_buy_indexes[0], 0);
    EXPECT_EQ(record().gemData.dia, 5000);

    // The lock stops the panel from opening, not a buy from a panel already open.
    counter(811).buy_count = 1;
    GameController::Instance()->storeLock = {"growth_chain"};
    GameController::Instance()->lockMessages = {"메뉴 잠금", "상품 잠금"};
    chain.OnClickPurchase();
    EXPECT_EQ(record().event_package_buy_indexes[0], 1);
    // The buy itself went through, and the toast comes from opening the panel again for the next
    // step. Its text is the second entry of lockMessages.
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"상품 잠금"}));   // the panel's redraw is locked
    chain.ClosePanel();
    chain.SetPackagePanel();
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"상품 잠금"}));
    EXPECT_FALSE(chain.PackagePanel->activeSelf());
}

TEST_F(EventPackages, TheSecondVariantCountsDownAndStillSellsOnceTheEventIsOver) {
    struct Case {
        long long seconds;
        const char* text;
    };
    // From a day upwards only whole days are named: 27 hours give 1 day and the 3 hours are
    // dropped. Below a day hours and minutes have two digits, and seconds are cut off, so 59 s
    // read as 00 hours 00 minutes.
    for (const Case& c : std::vector<Case>{{27 * 3600, "이벤트 종료까지 1일"},
                                          {3 * 3600 + 5 * 60, "이벤트 종료까지 03시간 05분"},
                                          {59, "이벤트 종료까지 00시간 00분"},
                                          {-61, "종료된 이벤트입니다."}})
        EXPECT_EQ(EventShopItem2::DateText(c.seconds), c.text) << c.seconds;

    ASSERT_TRUE(GameController::Instance()->configData && TimeManager::Instance()->currentTime);
    // The event's end is put one hour before the game's present time, and this has to happen
    // before the page opens and the row writes its date text.
    GameController::Instance()->configData->event_3 = TimeManager::Instance()->currentTime->AddSeconds(-3600);
    record().gemData.dia = 1000;
    Open("shop,13");
    EventShopItem2& chain = Chain<EventShopItem2>("event_pack");
    EXPECT_EQ(Text(chain.EventDateText), "종료된 이벤트입니다.");
    chain.SetPackagePanel();
    chain.OnClickPurchase();
    // This variant keeps its progress in the single event_package_buy_index, apart from the array
    // used by the other chains.
    EXPECT_EQ(record().event_package_buy_index, 1);
    EXPECT_EQ(f.Uploads("get_shop_code : event_pack_1"), 1);
}

TEST_F(EventPackages, TheKeyResetRestartsTheChainAndRestoresEveryEventPack) {
    record().gemData.dia = 1000;
    record().event_package_buy_index = 4;   // the single chain at its last step
    // Counters 801 to 805 belong to the five steps of this chain. All are emptied so that each one
    // restored by the reset can be told from one left alone.
    for (int row = 801; row <= 805; ++row) counter(row).buy_count = 0;
    counter(811).buy_count = 0;             // another chain's counter is not touched
    Open("shop,13");
    EventShopItem2& chain = Chain<EventShopItem2>("event_pack");
    EXPECT_EQ(Text(chain.TitleText), "이벤트 열쇠 패키지 5");
    const int savesBefore = static_cast<int>(f.UploadTags().size());

    ResetEventItem& reset = Cell<ResetEventItem>(901);
    EXPECT_EQ(Text(reset.LimitCountText), "일일 1/1");
    EXPECT_EQ(Text(reset.ItemCountText), "0");   // a "day" row shows its first item's count
    reset.PurchaseButton();
    // PurchaseButton only opens the confirmation; payment and reset happen in ResetEventPack.
    ASSERT_TRUE(reset.ResetPanel->activeSelf());
    reset.ResetEventPack();
    EXPECT_EQ(record().event_package_buy_index, 0);
    for (int row = 801; row <= 805; ++row) EXPECT_EQ(counter(row).buy_count, 1) << row;
    EXPECT_EQ(counter(811).buy_count, 0);
    EXPECT_EQ(counter(901).buy_count, 0);
    // The reset costs 300: 1000 - 300 = 700. Its own daily counter goes from 1 to 0.
    EXPECT_EQ(record().gemData.dia, 700);
    EXPECT_EQ(Text(chain.TitleText), "이벤트 열쇠 패키지 1");
    EXPECT_FALSE(reset.ResetPanel->activeSelf());
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"이벤트 열쇠 패키지 구매 횟수가 초기화되었습니다."}));
    // No save of its own; the report goes out.
    EXPECT_EQ(static_cast<int>(f.UploadTags().size()), savesBefore);
    ASSERT_EQ(f.server().ShopLogs().size(), 1u);
    EXPECT_EQ(f.server().ShopLogs()[0].itemIdx, 901);

    // Bought today: the row refuses before the confirmation.
    reset.PurchaseButton();
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"잔여횟수가 부족합니다."}));
    EXPECT_FALSE(reset.ResetPanel->activeSelf());
}

TEST_F(EventPackages, ARefusedPaymentKeepsTheConfirmationOpenAndChangesNothing) {
    record().gemData.ruby = 100;
    record().event_package_buy_index = 3;
    Open("shop,13");
    ResetEventItem2& reset = Cell<ResetEventItem2>(902);
    reset.PurchaseButton();
    // 100 rubies are too few, so the index stays at 3 and the reset's own weekly or daily
    // allowance is not used up. The confirmation stays open, and the second try below goes through
    // without pressing the row again.
    reset.ResetEventPack();
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"루비가 부족합니다."}));
    EXPECT_TRUE(reset.ResetPanel->activeSelf());
    EXPECT_EQ(record().event_package_buy_index, 3);
    EXPECT_EQ(counter(902).buy_count, 1);

    record().gemData.ruby = 30000;
    reset.ResetEventPack();
    EXPECT_EQ(record().event_package_buy_index, 0);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"이벤트 소환 패키지 구매 횟수가 초기화되었습니다."}));
}

TEST_F(EventPackages, TheAllResetSetsTheSpecialPackagesToFiveAndSkipsAMissingCounter) {
    record().gemData.dia = 500;
    record().event_package_buy_index = 2;
    for (int row = 5128; row <= 5131; ++row) counter(row).buy_count = 0;
    // One of the four has lost its counter: the others are still reset.
    auto& counters = DataController::shopData().shopDatas;
    // All four counters are emptied first, as the loop needs every row; only then is one taken
    // out.
    std::erase_if(counters, [](const ShopDataItem& c) { return c.index == 5130; });
    Open("shop,9");
    ResetEventItemAll& reset = Cell<ResetEventItemAll>(903);
    EXPECT_EQ(Text(reset.LimitCountText), "주간 1/1");
    EXPECT_EQ(Text(reset.ItemCountText), "");   // not a "day" row
    reset.PurchaseButton();
    reset.ResetEventPack();
    // The counters come back to 5 here, not to 1 as the key reset does, and the chain index of 2
    // is left alone.
    for (int row : {5128, 5129, 5131}) EXPECT_EQ(counter(row).buy_count, 5) << row;
    EXPECT_EQ(ShopItem::FindCounter(5130), nullptr);
    EXPECT_EQ(record().event_package_buy_index, 2);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"이벤트 패키지 구매 횟수가 초기화되었습니다."}));
}

TEST_F(EventPackages, AChainWithoutRowsHidesAndOneShortOfACounterStaysLocked) {
    record().gemData.dia = 10000;
    // The object starts inactive so that the item code is set before the component first runs.
    // Once activated, the chain finds no rows for the code and switches its own object off again.
    engine::GameObject& holder = engine::GameObject::Create("GhostChain", nullptr, false);
    auto& ghost = holder.AddComponent<EventShopItem>();
    ghost.itemCode = "no_such_chain";
    holder.SetActive(true);
    EXPECT_FALSE(holder.activeSelf());
    ghost.SetPackagePanel();
    // With no step selected the buy does nothing and says nothing; the one toast below comes from
    // SetPackagePanel.
    ghost.OnClickPurchase();
    EXPECT_EQ(record().event_package_buy_indexes[0], 0);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"잔여 횟수가 부족합니다."}));

    auto& counters = DataController::shopData().shopDatas;
    std::erase_if(counters, [](const ShopDataItem& c) { return c.index == 813; });
    Open("shop,9");
    EventShopItem& chain = Chain<EventShopItem>("growth_chain");
    // One missing counter locks the whole chain, although step 1 is unbought, has its own counter
    // and could be paid for. SetItemInfo and both ways of buying must cope with the gap without a
    // change to the index or the cash.
    chain.SetItemInfo();
    EXPECT_TRUE(chain.LockPanel->activeSelf());
    chain.SetPackagePanel();
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"잔여 횟수가 부족합니다."}));
    chain.OnClickPurchase();
    EXPECT_EQ(record().event_package_buy_indexes[0], 0);
    EXPECT_EQ(record().gemData.dia, 10000);
}

}  // namespace
