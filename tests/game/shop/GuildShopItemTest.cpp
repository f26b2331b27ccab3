/*
 * Checks the guild page of the shop and the item that gathers the ad rewards. A row is covered or
 * open depending on the guild state held by GuildManager; a refresh event makes it read that state
 * again, and a buy repeats the check before guild coins are taken. Tests therefore change the
 * membership first, send the event, and then look at the cover and press the button.
 */
#include "shop/GuildShopItem.h"
#include "shop/ShopData.h"
#include "shop/ShopTabManager.h"

#include "community/GuildManager.h"
#include "core/EventManager.h"
#include "core/sheets/MissionSheets.h"
#include "startup/NavManager.h"
#include "startup/RewardManager.h"

#include "support/ShopFixture.h"

#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// The guild page of the shop for a player whose guild state the test sets (the stand-in's
// refresh has answered "no guild" by then and does not come again while the game stands still).
class GuildShop : public ShopFixture {
protected:
    GuildManager& guild() { return *GuildManager::Instance(); }
    // A member of a guild of `level`, or no member at all.
    void Member(int level) {
        guild().isGuildMember = level > 0;
        if (level <= 0) {
            guild().MyGuild.reset();
            return;
        }
        // A guild's level is derived from its experience, so the helper climbs in steps of 1000
        // until the level is reached. The wanted level must exist in the level table, or the loop
        // has no end.
        std::int64_t exp = 0;
        while (GuildManager::GetGuildLevel(exp).level < level) exp += 1000;
        Guild mine;
        mine.gg_exp = exp;
        guild().MyGuild = mine;
    }
    void OpenGuildPage() {
        Open("shop,14");
        NavManager::Instance()->shopTabManager->OnClickTab(ShopTabManager::kGuildShopTab);
        f.Step();
    }
};

TEST_F(GuildShop, TheGuildLevelGatesTheRow) {
    struct Case {
        const char* what;
        int level;   // 0: no guild
        bool covered;
        std::string cover, refusal;
    };
    // The cover breaks its text over two lines, while the toast has the same words on one, so both
    // are listed. Levels 1, 2 and 3 surround the row's limit of 2, which is itself allowed.
    const std::vector<Case> cases = {
        {"no guild", 0, true, "길드 가입 시\n구매할 수 있습니다.", "길드 가입 시 구매할 수 있습니다."},
        {"one level below", 1, true, "길드 레벨 2 이상부터\n구매 가능합니다.", "길드 레벨 2 이상부터 구매 가능합니다."},
        {"at the row's level", 2, false, "", ""},
        {"above it", 3, false, "", ""},
    };
    record().gemData.guild_coin = 10000;
    Member(2);
    OpenGuildPage();
    GuildShopItem& row = Cell<GuildShopItem>(703);   // summon stones from guild level 2
    ASSERT_EQ(row.lockLevel, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Member(c.level);
        // Changing the guild alone does not redraw the row; the event does.
        EventManager::Instance().RefreshShopItem();
        EXPECT_EQ(row.LockPanel->activeSelf(), c.covered);
        if (c.covered) {
            EXPECT_EQ(Text(row.LockText), c.cover);
        }
        const int coins = record().gemData.guild_coin;
        row.PurchaseButton();
        if (c.covered) {
            EXPECT_EQ(Toasts(), (std::vector<std::string>{c.refusal}));
            EXPECT_EQ(record().gemData.guild_coin, coins);
        } else {
            EXPECT_EQ(record().gemData.guild_coin, coins - 150);
            // The reply to the buy has to arrive before the next case changes the guild and reads
            // the coins again.
            f.Settle();
        }
        toasts.seen.clear();
    }
    // Two of the four cases bought, so the weekly count fell from 5 to 3 and two uploads went out.
    EXPECT_EQ(row.itemData->buy_count, 3);
    EXPECT_EQ(Text(row.LimitCountText), "주간 3/5");
    EXPECT_EQ(Text(row.ItemCountText), "");   // a weekly row shows no count here
    EXPECT_EQ(f.Uploads("get_shop_code : guild_summonStone"), 2);
}

TEST_F(GuildShop, OnlyGuildCoinsPay) {
    Member(5);
    OpenGuildPage();
    GuildShopItem& row = Cell<GuildShopItem>(701);
    // The row points at its price data, so the test hands it a changed copy and leaves the shared
    // sheet alone. The copy lives only in this test, and SetItemInfo below puts the row's own data
    // back.
    PurchaseInfoObj cash = *row.itemInfo;
    cash.use_goods = "dia";
    record().gemData.dia = 100000;
    // One coin short of the price. The 100000 cash must not be taken for either attempt.
    record().gemData.guild_coin = 99;
    row.itemInfo = &cash;
    EXPECT_FALSE(row.IsPurchaseable());
    row.SetItemInfo();   // its own row: 100 coins
    row.PurchaseButton();
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"잘못된 요청입니다.", "길드코인이 부족합니다."}));
    EXPECT_EQ(record().gemData.dia, 100000);
    EXPECT_EQ(record().gemData.guild_coin, 99);
    EXPECT_EQ(row.itemData->buy_count, 5);
}

TEST_F(GuildShop, TheAllAdsRowGathersTheAdCountersAndGrantsNothing) {
    Open("shop,10");
    auto rows = f.tw.world().FindObjectsOfType<GetAdItemAll>();
    ASSERT_EQ(rows.size(), 1u);
    GetAdItemAll& all = *rows.front();
    ASSERT_EQ(all.itemDatas.size(), 11u);
    EXPECT_EQ(all.itemDatas[0]->index, 101);
    // The item collects counters 101 to 111, eleven in order, without holding counts of its own.
    EXPECT_EQ(all.itemDatas[10]->index, 111);

    // This item is locked through menuLock, but the toast is still the second message, the one for
    // goods.
    GameController::Instance()->menuLock = {"ad_item_all"};
    GameController::Instance()->lockMessages = {"메뉴 잠금", "상품 잠금"};
    all.PurchaseButton();
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"상품 잠금"}));

    GameController::Instance()->menuLock.clear();
    const double ruby = record().gemData.ruby;
    // Two entries are put in beforehand so that the press can be seen to empty the list. No ruby
    // is granted and the first ad counter keeps its 3.
    RewardManager::Instance()->RewardItemDatas.resize(2);
    all.PurchaseButton();
    EXPECT_TRUE(RewardManager::Instance()->RewardItemDatas.empty());
    EXPECT_EQ(record().gemData.ruby, ruby);
    EXPECT_EQ(all.itemDatas[0]->buy_count, 3);
}

}  // namespace
