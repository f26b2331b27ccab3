/*
 * Drives the level and newbie pass screens in a running scene and checks what their rungs show,
 * grant and save. A test first writes progress and claim flags into record(), then calls Show,
 * which brings the pass up through its tab, and then presses cells, page tabs or the claim-all
 * button. Results are read back from the same record, from the toasts and from the named uploads.
 * Progress goes in before Show so that the page is filled from it.
 */
#include "shop/LevelPass.h"
#include "shop/PassItem.h"
#include "shop/PassTab.h"
#include "shop/PurchaseManager.h"
#include "shop/ShopTab.h"

#include "core/sheets/MissionSheets.h"
#include "startup/NavManager.h"
#include "startup/RewardManager.h"

#include "support/ShopFixture.h"

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// The battle scene's pass screen on the stand-in. The current guide mission counts pass claims.
class Passes : public ShopFixture {
protected:
    // The count starts at 0, so a test can compare tutorialCount with the exact number of rungs it
    // claimed.
    void BeforeEnter() override {
        record().tutorialLevel = 38;   // "패스 보상 {0}회 받기"
        record().tutorialCount = 0;
    }
    void SetUp() override {
        ShopFixture::SetUp();
        Open("pass");
        // Messages raised while entering the scene and opening the screen are dropped, since the
        // tests compare the whole toast list.
        toasts.seen.clear();
    }

    // Finds the board by type and expects exactly one in the world. The check is an EXPECT because
    // ASSERT macros only work in functions that return void.
    template <class Board> Board& Pass() {
        auto boards = f.tw.world().FindObjectsOfType<Board>(true);
        EXPECT_EQ(boards.size(), 1u);
        return *boards.front();
    }
    // Shows one pass's view through its tab.
    template <class Board> Board& Show() {
        Board& board = Pass<Board>();
        auto* kinds = f.tw.world().Find("PassViews")->GetComponent<NomalTabManager>();
        // The tab is found by comparing its panel with the board's own object, so the tests do not
        // depend on the order of the tabs.
        for (std::size_t i = 0; i < kinds->Panels.size(); ++i)
            if (kinds->Panels[i] == &board.gameObject()) kinds->OnClickTab(static_cast<int>(i));
        f.Step();
        return board;
    }
    static int Count(const std::vector<bool>& flags) { return static_cast<int>(std::count(flags.begin(), flags.end(), true)); }
};

// Progress is the stored value plus one: level 9 counts as 10, and stage index 4 as 5. Stage
// titles split the goal into chapters of 100, so goal 101 gives (101 - 1) / 100 + 1 = 2 and (101 -
// 1) % 100 + 1 = 1, which reads "STAGE 2 - 1".
TEST_F(Passes, ARungIsReachedOnceTheProgressMeetsItsGoal) {
    struct Case {
        const char* what;
        bool newbie;
        int level, maxStage, goal;
        bool reached;
        std::string title;
    };
    const std::vector<Case> cases = {
        {"level 9 meets goal 10", false, 9, 0, 10, true, "LEVEL 10"},
        {"level 9 misses goal 11", false, 9, 0, 11, false, "LEVEL 11"},
        {"stage index 4 meets goal 5", true, 0, 4, 5, true, "STAGE 1 - 5"},
        {"stage index 3 misses goal 5", true, 0, 3, 5, false, "STAGE 1 - 5"},
        {"goal 101 is the first stage of chapter 2", true, 0, 100, 101, true, "STAGE 2 - 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record().level = c.level;
        record().maxStageIndex = c.maxStage;
        // Both branches need one common type, so the first is cast to PassBoard& and the LevelPass
        // converts to it.
        PassBoard& board = c.newbie ? static_cast<PassBoard&>(Show<NewbiePass>()) : Show<LevelPass>();
        // The row is copied, so setting the goal for a case leaves the sheet as it was.
        BattlePass2Obj row = *board.PassDatas[0];
        row.goal = c.goal;
        PassRung& cell = *board.FreePassItems[0];
        cell.SetItemInfo(row);
        EXPECT_EQ(Text(cell.TitleText), c.title);
        EXPECT_EQ(cell.LockPanel->activeSelf(), !c.reached);
        board.SetPassInfo();   // back to the sheet's row
    }
}

TEST_F(Passes, TheNewbiePageShowsItsRungsProgressAndCoveredPaidColumn) {
    record().maxStageIndex = 12;   // progress 13: the first two rungs (5, 10) reached
    NewbiePass& pass = Show<NewbiePass>();
    EXPECT_EQ(Text(pass.ExpText), "STAGE <color=#C1B2F3><size=25>| BP : 13 / 50</size></color>");
    // With goals 5 and 10 the bar begins one step below the first rung. It ends at the tenth goal,
    // 50, so 13 lies 26 percent along.
    EXPECT_EQ(pass.ExpSlider->minValue(), 0);   // 2 x 5 - 10
    EXPECT_EQ(pass.ExpSlider->maxValue(), 50);
    EXPECT_EQ(pass.ExpSlider->value(), 13);
    EXPECT_EQ(Text(pass.PassInfoText), "패스 구매 시 27,100 루비 획득 가능\n<color=#00FFFF>+ 10,000 루비 즉시 지급!!</color>");
    std::vector<bool> markers;
    for (auto* marker : pass.ToggleObjs) markers.push_back(marker->activeSelf());
    // A marker lights when its goal is within the progress: 5 and 10 are, while 15 is above 13.
    EXPECT_EQ(markers, (std::vector<bool>{true, true, false, false, false, false, false, false, false, false}));
    EXPECT_EQ(Text(pass.FreePassItems[0]->TitleText), "STAGE 1 - 5");
    EXPECT_EQ(Text(pass.BuyPassItems[9]->TitleText), "STAGE 1 - 50");
    EXPECT_EQ(pass.BuyPassItems[0]->ItemImage->sprite, "Gems/Gem/ruby");
    // Nothing is bought in this test, so the paid column stays covered and the buy button keeps
    // its active picture.
    EXPECT_TRUE(pass.BuyPassLockPanel->activeSelf());
    EXPECT_EQ(pass.BuyPassButtonImage->sprite, "UI/Buttons/Btn_Purple");
    EXPECT_EQ(Text(pass.Tabs[0]->TitleText), "뉴비 패스 1");
    EXPECT_EQ(Text(pass.Tabs[4]->TitleText2), "뉴비 패스 5");
}

// Tries a rung above the progress, then a reached one, then the same one again. Only the middle
// press may change the ruby, the mission count and the saves.
TEST_F(Passes, OneRungClaimsOnceAndRefusesBelowItsGoal) {
    record().maxStageIndex = 4;   // goal 5 reached, goal 10 not
    NewbiePass& pass = Show<NewbiePass>();
    const double ruby = record().gemData.ruby;
    pass.FreePassItems[1]->GetItem();
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"달성 조건 부족"}));
    pass.FreePassItems[0]->GetItem();
    EXPECT_TRUE(record().isGetNewbiePass2[0]);
    EXPECT_TRUE(pass.FreePassItems[0]->GetPanel->activeSelf());
    EXPECT_EQ(record().gemData.ruby, ruby + 500);
    pass.FreePassItems[0]->GetItem();
    // Only the newest message is expected here, so the earlier refusal has left the list and the
    // successful claim in between added no toast.
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"이미 수령한 상품입니다."}));
    EXPECT_EQ(record().gemData.ruby, ruby + 500);
    EXPECT_EQ(record().tutorialCount, 1);
    // Three presses lead to a single save, because refused claims upload nothing.
    EXPECT_EQ(f.Uploads("newbie_pass : 0"), 1);
}

// The cover over the paid column is not the only guard: the cell refuses too.
TEST_F(Passes, APaidRungOfAnUnboughtPageGrantsNothing) {
    // Progress 61 is past the page's last goal, 50, so the missing purchase is the only thing left
    // that can refuse the claim.
    record().maxStageIndex = 60;
    NewbiePass& pass = Show<NewbiePass>();
    const double ruby = record().gemData.ruby;
    pass.BuyPassItems[0]->GetItem();
    // GetAllItem returns how much it granted, and an unbought page must give 0 on this path as
    // well as through GetItem.
    EXPECT_EQ(pass.BuyPassItems[0]->GetAllItem(), 0);
    EXPECT_FALSE(record().isGetBuyNewbiePass2[0]);
    EXPECT_EQ(record().gemData.ruby, ruby);
    EXPECT_EQ(record().tutorialCount, 0);
    EXPECT_EQ(f.Uploads("newbie_pass : 0"), 0);
}

// Presses claim-all three times: before the purchase, again with nothing left, and after the
// purchase. The flags, the mission count and the number of saves together show that no rung is
// paid twice.
TEST_F(Passes, ClaimAllTakesTheFreeColumnThenThePaidOneOnceThePageIsBought) {
    record().maxStageIndex = 29;   // six rungs reached: 5 .. 30
    record().gemData.dia = 1000;
    NewbiePass& pass = Show<NewbiePass>();
    const double ruby = record().gemData.ruby;

    pass.GetAllButton();
    EXPECT_EQ(Count(record().isGetNewbiePass2), 6);
    // The paid rungs are reached too, but claim-all passes over them while the page is unbought.
    EXPECT_EQ(Count(record().isGetBuyNewbiePass2), 0);
    EXPECT_EQ(RewardManager::Instance()->RewardItemDatas.size(), 6u);
    EXPECT_EQ(record().gemData.ruby, ruby + 6 * 500);
    EXPECT_EQ(record().tutorialCount, 6);
    f.Settle();   // the claim's save is answered before the next one starts
    pass.GetAllButton();
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"수령 가능한 상품이 없습니다."}));

    // Bought through the cash panel: the paid column uncovers at once.
    pass.BuyPass();
    PurchaseManager& panel = *PurchaseManager::Instance();
    // The item code ends in the page index, here 0.
    EXPECT_EQ(panel.itemCode, "new_newbie_pass_0");
    panel.PurchaseButton();
    f.Settle();
    EXPECT_TRUE(record().isBuyNewbiePass2[0]);
    EXPECT_FALSE(pass.BuyPassLockPanel->activeSelf());
    EXPECT_EQ(pass.BuyPassButtonImage->sprite, "UI/Buttons/Btn_Disable");
    pass.BuyPass();   // bought: nothing opens
    EXPECT_FALSE(panel.PackagePanel->activeSelf());

    pass.GetAllButton();
    EXPECT_EQ(Count(record().isGetNewbiePass2), 6);
    EXPECT_EQ(Count(record().isGetBuyNewbiePass2), 6);
    // Six free rungs from the first press and six paid ones from the last. The free column is not
    // counted again.
    EXPECT_EQ(record().tutorialCount, 12);
    // Two saves for three presses: the one that found nothing to claim did not upload.
    EXPECT_EQ(f.Uploads("get_newbie_pass_all"), 2);
}

TEST_F(Passes, ATabOpensOnlyWhenEveryEarlierFreeRewardIsClaimed) {
    // Progress 201 is far above the goals of the rungs pressed here, so only the claims decide
    // which tabs open.
    record().level = 200;
    LevelPass& pass = Show<LevelPass>();
    auto shown = [&pass] {
        std::vector<bool> out;
        for (PassTab* tab : pass.Tabs) out.push_back(tab->gameObject().activeSelf());
        return out;
    };
    ASSERT_GE(pass.Tabs.size(), 3u);
    EXPECT_TRUE(pass.Tabs[0]->gameObject().activeSelf());
    EXPECT_FALSE(pass.Tabs[1]->gameObject().activeSelf());
    // Out of order; the tenth claim opens tab 1, and only that.
    for (int i : {9, 3, 0, 8, 1, 7, 2, 6, 4}) pass.FreePassItems[static_cast<std::size_t>(i)]->GetItem();
    EXPECT_FALSE(pass.Tabs[1]->gameObject().activeSelf());
    pass.FreePassItems[5]->GetItem();
    EXPECT_TRUE(pass.Tabs[1]->gameObject().activeSelf());
    EXPECT_FALSE(pass.Tabs[2]->gameObject().activeSelf());

    // A gap at the start keeps later tabs closed whatever else is claimed.
    for (std::size_t i = 10; i < 30; ++i) record().isGetLevelPass2[i] = true;
    record().isGetLevelPass2[0] = false;
    pass.SetTabObject();
    // The count of opened pages stops at the first gap: 29 of the first 30 flags are set, yet the
    // result is 0. The first tab is shown regardless.
    EXPECT_EQ(pass.activeCount, 0);
    EXPECT_TRUE(shown()[0]);
    EXPECT_FALSE(shown()[1]);
}

TEST_F(Passes, TheSelectedPageSurvivesClosingTheScreen) {
    record().level = 200;
    // The first page is claimed in full, which the second tab needs before it opens.
    for (std::size_t i = 0; i < 10; ++i) record().isGetLevelPass2[i] = true;
    LevelPass& pass = Show<LevelPass>();
    pass.OnClickTab(1);
    EXPECT_EQ(pass.PassDatas[0]->goal, 110);
    EXPECT_TRUE(pass.Tabs[1]->Select->activeSelf());
    // Hiding and showing the panel runs its opening steps again. They must keep the chosen page
    // and its rows and not fall back to page 0.
    NavManager::Instance()->BattlePassPanel->SetActive(false);
    NavManager::Instance()->BattlePassPanel->SetActive(true);
    f.Step();
    EXPECT_EQ(pass.index, 1);
    EXPECT_EQ(pass.PassDatas[0]->goal, 110);
}

TEST_F(Passes, APageShortOfTenRungsShowsWhatItHas) {
    record().maxStageIndex = 500;
    auto& rows = f.dc->NewbiePassObjs;
    // Row indices run on across pages, so the second page holds 10 to 19. Removing 17 and up
    // leaves it seven rungs, 10 to 16.
    std::erase_if(rows, [](const BattlePass2Obj& r) { return r.pass_level == 1 && r.index >= 17; });
    for (std::size_t i = 0; i < 10; ++i) record().isGetNewbiePass2[i] = true;
    NewbiePass& pass = Show<NewbiePass>();
    pass.OnClickTab(1);
    ASSERT_EQ(pass.PassDatas.size(), 7u);
    EXPECT_TRUE(pass.FreePassItems[6]->gameObject().activeSelf());
    EXPECT_FALSE(pass.FreePassItems[7]->gameObject().activeSelf());
    EXPECT_FALSE(pass.ToggleObjs[9]->activeSelf());
    // The upper figure is the goal of the last remaining rung, the seventeenth: 17 x 5 = 85. The
    // progress is not cut down to it.
    EXPECT_EQ(Text(pass.ExpText), "STAGE <color=#C1B2F3><size=25>| BP : 501 / 85</size></color>");
    pass.GetAllButton();
    // Ten flags set beforehand plus the seven remaining rungs. Claim-all must stop at the end of
    // the short page.
    EXPECT_EQ(Count(record().isGetNewbiePass2), 17);
}

// The newbie pass's first page drawn offscreen ($SCREENSHOT_DIR keeps the picture): two rungs
// claimed, a third reached, the paid column covered.
TEST_F(Passes, TheNewbiePageIsDrawn) {
    // A machine without the font or an offscreen renderer skips the test instead of failing it.
    if (!engine::FontCache::FindKoreanFont()) GTEST_SKIP() << "no Korean font installed";
    auto& screen = engine::Renderer::Attach(f.tw.world(), {engine::RenderOptions::Mode::Offscreen});
    if (screen.mode() != engine::RenderOptions::Mode::Offscreen) GTEST_SKIP() << "no offscreen renderer";
    const char* dir = std::getenv("SCREENSHOT_DIR");
    // An empty variable counts as unset, and the picture then goes to the test's data folder.
    const auto folder = dir && *dir ? std::filesystem::path(dir) : f.tw.dataDir();
    record().maxStageIndex = 14;
    record().isGetNewbiePass2[0] = record().isGetNewbiePass2[1] = true;
    Show<NewbiePass>();
    f.Step();
    ASSERT_TRUE(screen.ReadPixels());
    ASSERT_TRUE(screen.SaveScreenshot(folder / "pass_newbie.png"));
    // Only the file's size is checked, which catches an empty picture. How the page looks is left
    // to whoever opens it.
    EXPECT_GT(std::filesystem::file_size(folder / "pass_newbie.png"), 1000u);
}

}  // namespace
