#include "shop/PurchaseManager.h"
#include "shop/ShopData.h"
#include "shop/ShopItem.h"
#include "shop/ShopScreen.h"
#include "shop/ShopTab.h"
#include "shop/ShopTabManager.h"

#include "core/EventManager.h"
#include "core/sheets/MissionSheets.h"
#include "startup/NavManager.h"
#include "startup/RewardManager.h"

#include "support/ShopFixture.h"

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// The battle scene's shop on the stand-in; tester01 plays and its purchases are reported there.
class Shop : public ShopFixture {
protected:
    GemData& gems() { return f.record().gemData; }
    PurchaseManager& panel() { return *PurchaseManager::Instance(); }
    const std::vector<RewardItemData>& popup() { return RewardManager::Instance()->RewardItemDatas; }

    // A press, then frames until its save and report are answered (saves in flight coalesce).
    void Press(ShopItem& cell) {
        cell.PurchaseButton();
        toasts.Look();
        f.Settle();
    }
};

// A cell drawing a row of the test's own, so every kind of row can be shown.
PurchaseInfoObj Row(std::string buyType, int buyCount, std::string useGoods, std::vector<double> counts,
                    int price = 1000) {
    PurchaseInfoObj row;
    row.index = 9001;
    row.itemCode = "test_row";
    row.name = "시험 상품";
    row.buy_type = std::move(buyType);
    row.buy_count = buyCount;
    row.price = price;
    row.use_goods = std::move(useGoods);
    row.purchas_type = "one";
    row.itemCount = std::move(counts);
    row.itemType.assign(row.itemCount.size(), "ruby");
    return row;
}

TEST_F(Shop, RowsShowTheirLimitCountAndPrice) {
    struct Case {
        const char* what;
        PurchaseInfoObj row;
        int left;
        bool limitShown;
        std::string limit, itemCount, price;
        bool goodsShown;
    };
    const std::vector<Case> cases = {
        {"day, one item", Row("day", 3, "dia", {500}), 2, true, "일일 2/3", "500", "1,000", true},
        {"day, two items", Row("day", 3, "dia", {500, 7}), 2, true, "일일 2/3", "", "1,000", true},
        {"week, one item", Row("week", 5, "ruby", {12500}), 5, true, "주간 5/5", "12,500", "1,000", true},
        {"month", Row("month", 5, "mileage", {10}), 1, true, "월간 1/5", "", "1,000", true},
        {"limit", Row("limit", 1, "dia", {10}), 0, true, "한정 0/1", "", "1,000", true},
        {"no limit", Row("", 0, "dia", {10}, 123456), 0, false, "", "", "123,456", true},
        {"paid by an ad", Row("day", 3, "ad_free", {500}, 0), 3, true, "일일 3/3", "500", "광고 보기", false},
    };
    ShopItem& cell = Cell(101);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShopDataItem data{9001, "test_row", c.left};
        cell.itemInfo = &c.row;
        cell.itemData = &data;
        cell.UpdateUI();
        EXPECT_EQ(cell.LimitCountPanel->activeSelf(), c.limitShown);
        if (c.limitShown) {
            EXPECT_EQ(Text(cell.LimitCountText), c.limit);
        }
        EXPECT_EQ(Text(cell.ItemCountText), c.itemCount);
        EXPECT_EQ(Text(cell.PriceText), c.price);
        EXPECT_EQ(cell.GoodsImage->gameObject().activeSelf(), c.goodsShown);
    }
    cell.SetItemInfo();   // back to its own row
}

TEST_F(Shop, PaymentTestsTheBalanceThenTheCounterAndRefusalsChangeNothing) {
    struct Case {
        const char* what;
        PurchaseInfoObj row;
        int left;
        const char* refusal;   // null: paid
    };
    gems().dia = 1000;
    gems().mileage = 999;
    gems().ruby = 1000;
    record().event_goods = 5;
    gems().guild_coin = 5000;
    const std::vector<Case> cases = {
        {"dia, short", Row("day", 3, "dia", {1}, 1001), 1, "캐시가 부족합니다."},
        {"mileage, short", Row("month", 5, "mileage", {1}), 5, "마일리지가 부족합니다."},
        {"ruby, short", Row("day", 3, "ruby", {1}, 1001), 5, "루비가 부족합니다."},
        {"event goods, short", Row("limit", 3, "event_item", {1}, 6), 1, "벚꽃이 부족합니다."},
        {"guild coins on a shop row", Row("week", 5, "guild_coin", {1}, 1), 5, "잘못된 요청입니다."},
        {"short and no purchases left: the balance speaks first", Row("day", 3, "dia", {1}, 5000), 0, "캐시가 부족합니다."},
        {"no purchases left", Row("day", 3, "dia", {1}), 0, "잔여횟수가 부족합니다."},
        {"no limit: the counter is not looked at", Row("", 0, "ruby", {1}, 400), 0, nullptr},
        {"dia, enough", Row("day", 3, "dia", {1}), 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GemData before = gems();
        const int eventGoods = record().event_goods;
        ShopDataItem data{9001, "test_row", c.left};
        const bool paid = ShopItem::Pay(c.row, &data);
        const auto shown = Toasts();
        if (c.refusal) {
            EXPECT_FALSE(paid);
            EXPECT_EQ(shown, std::vector<std::string>{c.refusal});
            EXPECT_EQ(data.buy_count, c.left);
            EXPECT_EQ(gems().dia, before.dia);
            EXPECT_EQ(gems().ruby, before.ruby);
            EXPECT_EQ(gems().mileage, before.mileage);
            EXPECT_EQ(gems().guild_coin, before.guild_coin);
            EXPECT_EQ(record().event_goods, eventGoods);
        } else {
            EXPECT_TRUE(paid);
            EXPECT_TRUE(shown.empty());
            EXPECT_EQ(data.buy_count, c.row.buy_type.empty() ? c.left : c.left - 1);
        }
    }
    EXPECT_EQ(gems().dia, 0);      // the one dia purchase
    EXPECT_EQ(gems().ruby, 600);   // the unlimited ruby row
}

TEST_F(Shop, TheLastDailyPurchaseEmptiesTheCounterUntilTheNextDay) {
    ShopItem& cell = Cell(1);   // staff tickets: 300 dia, 5 a day
    Open("shop,10");
    gems().dia = 10000;
    for (int i = 0; i < 5; ++i) Press(cell);
    EXPECT_EQ(counter(1).buy_count, 0);
    EXPECT_EQ(gems().dia, 10000 - 5 * 300);
    EXPECT_EQ(Text(cell.LimitCountText), "일일 0/5");
    ASSERT_EQ(popup().size(), 1u);
    EXPECT_EQ(popup()[0].gemType, "staffTicket");
    EXPECT_EQ(popup()[0].count, 30);
    Toasts();
    Press(cell);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"잔여횟수가 부족합니다."});
    EXPECT_EQ(gems().dia, 10000 - 5 * 300);
    EXPECT_EQ(f.Uploads("get_shop_code : staff_ticket_pack"), 5);

    auto logs = f.server().ShopLogs();
    ASSERT_EQ(logs.size(), 5u);
    EXPECT_EQ(logs[0].itemIdx, 1);
    EXPECT_EQ(logs[0].useGoods, "dia");
    EXPECT_EQ(logs[0].goodsTypes, "staffTicket");
    EXPECT_EQ(logs[0].goodsCounts, "30");
    EXPECT_EQ(logs[0].nowCount, "4");
    EXPECT_EQ(logs[4].nowCount, "0");
    EXPECT_EQ(logs[4].limitCount, "5");

    TimeManager::Instance()->SetShopData("day");
    EXPECT_EQ(counter(1).buy_count, 5);
    EXPECT_EQ(counter(301).buy_count, 1);   // a "limit" row is never given back by the calendar
}

TEST_F(Shop, ALockedRowRefusesBeforeAnythingElse) {
    f.game->storeLock = {"1"};
    f.game->lockMessages = {"잠긴 메뉴입니다.", "판매가 중지된 상품입니다."};
    gems().dia = 10000;
    Press(Cell(1));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"판매가 중지된 상품입니다."});
    EXPECT_EQ(gems().dia, 10000);
    EXPECT_EQ(counter(1).buy_count, 5);
}

TEST_F(Shop, AnAdRewardGrantsOnceToTheRowThatAsked) {
    // With ad removal an ad row grants at once and still spends a purchase.
    Open("shop,10");
    record().isAdFree = true;
    const double ruby = gems().ruby;
    Press(Cell(101));
    EXPECT_EQ(counter(101).buy_count, 2);
    EXPECT_EQ(gems().ruby, ruby + 500);
    EXPECT_EQ(f.Uploads("get_shop_code : ad_ruby"), 1);

    // A second cell of the same row on screen: one reward still grants once.
    ShopItem& twin = engine::GameObject::Create("Twin", &Cell(101).gameObject()).AddComponent<ShopItem>();
    twin.index = 101;
    twin.SetItemInfo();
    EventManager::Instance().ShopAdReward(101);
    EXPECT_EQ(counter(101).buy_count, 1);
    EXPECT_EQ(gems().ruby, ruby + 1000);
    EXPECT_EQ(Text(Cell(101).LimitCountText), "일일 1/3");

    // A reward while the shop is closed is not lost either.
    NavManager::Instance()->ShopPanel->SetActive(false);
    EventManager::Instance().ShopAdReward(101);
    EXPECT_EQ(counter(101).buy_count, 0);
    EXPECT_EQ(f.Uploads("get_shop_code : ad_ruby"), 3);
    EXPECT_EQ(f.server().ShopLogs().back().useGoods, "ad_free");

    Press(Cell(101));
    EXPECT_EQ(Toasts(), std::vector<std::string>{"잔여횟수가 부족합니다."});
}

TEST_F(Shop, TheCashPanelSetsItsFlagsGrantsAndRefreshes) {
    gems().dia = 1600;
    panel().SetBuyPanel("new_level_pass_3");
    EXPECT_TRUE(panel().PackagePanel->activeSelf());
    panel().PurchaseButton();
    EXPECT_TRUE(record().isBuyLevelPass2[3]);
    EXPECT_EQ(gems().dia, 0);
    ASSERT_EQ(popup().size(), 2u);
    EXPECT_EQ(popup()[0].gemType, "pass");
    EXPECT_EQ(popup()[1].gemType, "ruby");
    EXPECT_EQ(popup()[1].count, 16000);
    EXPECT_FALSE(panel().PackagePanel->activeSelf());

    // A ruby pack grants its first item only; a refused purchase changes nothing.
    gems().dia = 499;
    const double ruby = gems().ruby;
    panel().SetBuyPanel("ruby_1");
    panel().PurchaseButton();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"캐시가 부족합니다."});
    EXPECT_EQ(gems().ruby, ruby);
    gems().dia = 500;
    panel().PurchaseButton();
    EXPECT_EQ(gems().ruby, ruby + 55000);
    ASSERT_EQ(popup().size(), 1u);

    // Ad removal while owned shows nothing.
    record().isAdFree = true;
    panel().SetBuyPanel("ad_free");
    EXPECT_FALSE(panel().PackagePanel->activeSelf());

    // Every code and count, each followed by ","; the shown row redraws at once.
    gems().dia = 800;
    Open("shop,9");
    ShopItem& cell = Cell(5128);
    panel().SetBuyPanel("special_pack_1");
    panel().PurchaseButton();
    EXPECT_EQ(Text(cell.LimitCountText), "한정 4/5");
    f.Settle();
    const auto logs = f.server().ShopLogs();   // reports go out side by side: any order
    ASSERT_EQ(logs.size(), 3u);
    auto pack = std::find_if(logs.begin(), logs.end(), [](const auto& log) { return log.itemIdx == 5128; });
    ASSERT_NE(pack, logs.end());
    EXPECT_EQ(pack->goodsTypes, "ruby,dice,");
    EXPECT_EQ(pack->goodsCounts, "30000,3000,");
    EXPECT_EQ(pack->nowCount, "4");
    EXPECT_EQ(pack->limitCount, "5");
    EXPECT_EQ(f.Uploads("get_shop_code : special_pack_1"), 1);
}

TEST_F(Shop, ThePanelChargesTheRowsOwnCurrencyAndCountsDailyPackages) {
    // A guild package is paid in guild coins, not in cash; a daily package is limited too.
    PurchaseInfoObj row = Row("day", 2, "guild_coin", {100, 5}, 300);
    row.purchas_type = "package";
    row.itemType = {"ruby", "dice"};
    ShopDataItem data{9001, "test_row", 2};
    gems().dia = 10000;
    gems().guild_coin = 500;
    panel().info = &row;
    panel().data = &data;
    panel().PurchaseButton();
    EXPECT_EQ(gems().dia, 10000);
    EXPECT_EQ(gems().guild_coin, 200);
    EXPECT_EQ(data.buy_count, 1);
    panel().PurchaseButton();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"길드코인이 부족합니다."});
    gems().guild_coin = 1000;
    panel().PurchaseButton();
    EXPECT_EQ(data.buy_count, 0);
    panel().PurchaseButton();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"잔여 횟수가 부족합니다."});
    EXPECT_EQ(gems().guild_coin, 700);
    panel().info = nullptr;
    panel().data = nullptr;
}

TEST_F(Shop, MissingRowsAndTheGuildTab) {
    // A cell of a row the sheet lacks sells nothing; a code without a row opens no panel.
    engine::GameObject& holder = engine::GameObject::Create("Ghost", nullptr, false);
    ShopItem& ghost = holder.AddComponent<ShopItem>();
    ghost.BuyButton = &engine::GameObject::Create("GhostBuy", &holder);
    ghost.index = 99999;
    ghost.SetItemInfo();
    EXPECT_FALSE(ghost.BuyButton->activeSelf());
    ghost.PurchaseButton();
    panel().SetBuyPanel("no_such_code");
    EXPECT_FALSE(panel().OnePanel->activeSelf());
    EXPECT_FALSE(panel().PackagePanel->activeSelf());

    // Not in a guild: no guild tab; a guild page shown goes back to the first tab.
    ShopTabManager& tabs = *NavManager::Instance()->shopTabManager;
    Open("shop,13");
    EXPECT_EQ(tabs.selectedIndex, 6);
    EXPECT_FALSE(tabs.Tabs[7]->gameObject().activeSelf());
    tabs.OnClickTab(7);
    NavManager::Instance()->ShopPanel->SetActive(false);
    NavManager::Instance()->ShopPanel->SetActive(true);
    EXPECT_EQ(tabs.selectedIndex, 0);
}

// The general page with its ad rows (limit labels, "광고 보기") and the package panel with its
// content cells, drawn offscreen. The pictures go to $SCREENSHOT_DIR when it is set (to look at
// them), else to the test's own folder.
TEST_F(Shop, TheAdPageAndThePackagePanelAreDrawn) {
    if (!engine::FontCache::FindKoreanFont()) GTEST_SKIP() << "no Korean font installed";
    auto& screen = engine::Renderer::Attach(f.tw.world(), {engine::RenderOptions::Mode::Offscreen});
    if (screen.mode() != engine::RenderOptions::Mode::Offscreen) GTEST_SKIP() << "no offscreen renderer";
    const char* dir = std::getenv("SCREENSHOT_DIR");
    const auto folder = dir && *dir ? std::filesystem::path(dir) : f.tw.dataDir();
    auto shoot = [&](const char* name) {
        f.Step();
        ASSERT_TRUE(screen.ReadPixels());
        ASSERT_TRUE(screen.SaveScreenshot(folder / name));
        EXPECT_GT(std::filesystem::file_size(folder / name), 1000u);
    };
    counter(101).buy_count = 2;
    Open("shop,10");
    EXPECT_EQ(Text(Cell(101).PriceText), "광고 보기");
    EXPECT_EQ(Text(Cell(101).LimitCountText), "일일 2/3");
    shoot("shop_ad_rows.png");

    panel().SetBuyPanel("special_pack_2");
    ASSERT_EQ(panel().ItemInfos.size(), 2u);
    EXPECT_EQ(Text(panel().ItemInfos[0]->ItemInfoText), "루비\n<color=#7975B5>X 6만 </color>");
    shoot("shop_package.png");
}

}  // namespace

