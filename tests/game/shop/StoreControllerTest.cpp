#include "shop/StoreController.h"

#include "core/EventManager.h"
#include "core/GameScenes.h"
#include "startup/NavManager.h"

#include "support/BattleWorldFixture.h"
#include "support/ToastWatch.h"

#include "platform/store/LocalStore.h"

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::LocalStore;

// The battle scene on the loopback stand-in with the local store; tester01 is the player.
class StoreControllerTest : public ::testing::Test {
protected:
    BattleWorldFixture f{BattleOptions{.server = true}};
    ToastWatch toasts;
    std::vector<std::shared_ptr<LocalStore>> stores;   // every store of the test stays until its end
    // Counts how often RefreshPostEvent is raised. It is a member of the fixture, so its address
    // stays valid until TearDown takes the handler off.
    struct Heard {
        int times = 0;
        void Raised() { ++times; }
    } refreshes;

    void SetUp() override {
        NewStore();
        EventManager::RefreshPostEvent.Add(&refreshes, &Heard::Raised);
    }
    // The event is static and outlives the fixture; a handler left on it would point into a
    // destroyed object when the next test raises it.
    void TearDown() override { EventManager::RefreshPostEvent.Remove(&refreshes, &Heard::Raised); }

    // The store installed last. After Restart a Product pointer taken earlier still belongs to the
    // previous store, so look the product up again with WithID.
    LocalStore& store() { return *stores.back(); }
    LocalStore& NewStore() {
        stores.push_back(std::make_shared<LocalStore>(f.tw.world()));
        platform::PurchaseService::Install(f.tw.world(), stores.back());
        return *stores.back();
    }
    // Toasts from the start of the scene are dropped, so a test sees only those its own actions
    // cause.
    void Enter() {
        f.Enter();
        Settle();
        toasts.seen.clear();
    }
    // The game starts again over the same data folder and server: a new store reads the pending
    // purchases back, a new scene makes a new controller.
    void Restart() {
        // Toasts seen so far are kept here, unlike in Enter; a test that wants only those of the
        // new run clears them before calling Restart.
        NewStore();
        f.tw.world().Scenes().LoadScene(GameScenes::Battle);
        f.Step(2);
        Settle();
    }
    StoreController& controller() { return *StoreController::Instance(); }
    // Looks for toasts during the wait and not just after it, so one that has gone before the last
    // reply arrives is still recorded.
    void Settle() { f.Settle([this] { toasts.Look(); }); }
    bool Covered() { return f.Panel(EnumManager::UI_Panels::LoadingPanel).activeSelf(); }
    engine::GameObject* Find(const std::string& name) { return f.tw.world().Find(name); }

    // The shop's premium-currency page and one of its buy buttons, as a player presses them.
    void Press(int index) {
        NavManager::Instance()->OpenPanel("shop,11");   // the premium-currency page, tab 4
        f.Step();
        engine::GameObject* button = Find("dia_" + std::to_string(index));
        ASSERT_NE(button, nullptr);
        button->GetComponent<engine::Button>()->Press();
        f.Step(2);
        toasts.Look();
    }
    // Carries a purchase through payment and the server's check. The ASSERT leaves only this
    // helper, so the calling test runs on after a failure here.
    void Buy(int index) {
        Press(index);
        ASSERT_TRUE(store().showing());
        store().Pay();
        f.Step();
        Settle();
    }
    // With times at -1 the answer stays in force for later checks too, across a Restart, until
    // ClearFaults or another SetFault replaces it.
    void ReplyWith(const std::string& body, int status = 200, int times = -1) {
        gameserver::Fault fault;
        fault.status = status;
        fault.body = body;
        fault.times = times;
        f.server().SetFault(StoreController::kCheckScript, fault);
    }
    std::size_t Mails() { return f.server().PurchaseMails("tester01").size(); }
    // The next check runs and commits on the server; its reply never comes.
    void DropNextCheckReply() {
        gameserver::Fault drop;
        drop.dropReply = true;
        // Just one reply is lost, so the check made after a Restart gets the server's real answer.
        drop.times = 1;
        f.server().SetFault(StoreController::kCheckScript, drop);
    }
};

TEST_F(StoreControllerTest, EachReplyOfTheCheckHasItsToastAndOnlyAnAcceptanceConfirms) {
    struct Case {
        const char* name;
        int product;
        std::string body;
        int status;
        const char* toast;   // none: nothing shown
        bool confirmed;
    };
    // Each row buys a different product, because an unconfirmed purchase leaves its receipt behind
    // and would spoil a second row on the same product. The first two rows share one body: it
    // names dia_2, so it confirms product 2 but leaves product 3 pending, without a toast.
    const std::vector<Case> cases = {
        {"accepted in the middle", 2, "x▼dia_2▼y", 200, "구매 완료! 우편함을 확인하세요.", true},
        {"another product's acceptance", 3, "x▼dia_2▼y", 200, nullptr, false},
        {"refused", 1, "no_receipt!", 200, "잘못된 영수증 입니다.", false},
        {"an HTTP error", 4, "", 500, "서버 오류", false},
        {"an empty reply", 5, "", 200, "인터넷 연결이 불안정합니다.", false},
    };
    Enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReplyWith(c.body, c.status);
        // Any value but 0 would do: an acceptance sets the cooldown to 0, and the other replies
        // must leave the 7 alone.
        f.game->inappPostCooltime = 7;
        refreshes.times = 0;
        toasts.seen.clear();
        // The counter is static and keeps its value between rows and tests, so only its growth is
        // compared.
        const int accepted = StoreController::purchasesAccepted;
        Buy(c.product);
        EXPECT_EQ(toasts.seen, c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
        platform::Product* product = store().WithID("dia_" + std::to_string(c.product));
        EXPECT_EQ(product->hasReceipt, !c.confirmed);
        EXPECT_EQ(f.game->inappPostCooltime, c.confirmed ? 0 : 7);
        EXPECT_EQ(refreshes.times, c.confirmed ? 1 : 0);
        EXPECT_EQ(StoreController::purchasesAccepted, accepted + (c.confirmed ? 1 : 0));
        EXPECT_FALSE(Covered());
    }
}

TEST_F(StoreControllerTest, AConnectionErrorIsAServerErrorAndLeavesThePurchasePending) {
    Enter();
    GameController::server_url = "http://127.0.0.1:1/";
    Buy(0);
    EXPECT_EQ(toasts.seen, std::vector<std::string>{"서버 오류"});
    EXPECT_TRUE(store().WithID("dia_0")->hasReceipt);
}

TEST_F(StoreControllerTest, ABuyBeforeTheStoreIsReadyOnlyStartsTheStoreAgain) {
    // Has to be set before Enter, since the controller starts the store while the scene loads. The
    // failure strikes once: the start made by the first press succeeds, and only the second press
    // opens the pay panel.
    platform::PlatformServices::Of(f.tw.world()).failInitialize = true;
    Enter();
    EXPECT_EQ(controller().storeController, nullptr);
    EXPECT_FALSE(store().initialized());
    Press(0);
    EXPECT_FALSE(Covered());
    EXPECT_FALSE(store().showing());
    EXPECT_NE(controller().storeController, nullptr);   // the press ran InitStore
    Press(0);
    EXPECT_TRUE(store().showing());
    EXPECT_TRUE(Covered());   // the pay panel lies above the cover
}

TEST_F(StoreControllerTest, AFailedPurchaseHidesTheCoverAndShowsTheReasonsName) {
    Enter();
    // Two roads to a failure: the store itself declines dia_1, then the player cancels dia_2 on
    // the pay panel. Neither leaves a receipt, so the check script is never asked.
    store().failNextPurchase = platform::PurchaseFailureReason::PaymentDeclined;
    Press(1);
    Settle();
    Press(2);
    EXPECT_TRUE(Covered());
    store().Cancel();
    Settle();
    EXPECT_EQ(toasts.seen, (std::vector<std::string>{"PaymentDeclined", "UserCancelled"}));
    EXPECT_FALSE(Covered());
    EXPECT_TRUE(store().Pending().empty());
    EXPECT_EQ(f.server().RequestCount(StoreController::kCheckScript), 0);
}

// The release pass confirms a purchase left from an earlier run only once the server accepted it.
TEST_F(StoreControllerTest, APurchaseHoldingAReceiptAtStartIsConfirmedOnlyOnAcceptance) {
    Enter();
    ReplyWith("no_receipt!");
    Buy(3);
    ASSERT_TRUE(store().WithID("dia_3")->hasReceipt);
    Restart();
    // One check from Buy and one from the release pass of the new controller.
    EXPECT_EQ(f.server().RequestCount(StoreController::kCheckScript), 2);
    EXPECT_TRUE(store().WithID("dia_3")->hasReceipt);   // refused: still pending
    f.server().ClearFaults();
    Restart();
    EXPECT_FALSE(store().WithID("dia_3")->hasReceipt);
    EXPECT_EQ(Mails(), 1u);
}

TEST_F(StoreControllerTest, AReplyLostAfterTheServerRecordedItGivesOneMailAfterARestart) {
    Enter();
    DropNextCheckReply();
    Buy(0);
    EXPECT_EQ(toasts.seen, std::vector<std::string>{"서버 오류"});
    EXPECT_TRUE(store().WithID("dia_0")->hasReceipt);
    EXPECT_EQ(Mails(), 1u);
    // Restart keeps old toasts, so the server error is cleared to leave the acceptance as the only
    // one expected below.
    toasts.seen.clear();
    const int checks = f.server().RequestCount(StoreController::kCheckScript);
    Restart();
    EXPECT_EQ(f.server().RequestCount(StoreController::kCheckScript), checks + 1);
    EXPECT_EQ(toasts.seen, std::vector<std::string>{"구매 완료! 우편함을 확인하세요."});
    EXPECT_TRUE(store().Pending().empty());
    // The second check is accepted although the first had already been recorded, and it adds
    // neither a mail nor a receipt.
    EXPECT_EQ(Mails(), 1u);
    EXPECT_EQ(f.server().Receipts("tester01").size(), 1u);
}

TEST_F(StoreControllerTest, AGameStoppedBetweenPaymentAndCheckChecksAtTheNextStart) {
    Enter();
    Press(5);
    // Pay is called directly because Buy would go on to step and settle, which delivers the
    // store's report and starts the check.
    store().Pay();
    store().Detach(&controller());   // the game ends before the store's report arrives
    Settle();
    EXPECT_EQ(f.server().RequestCount(StoreController::kCheckScript), 0);
    Restart();
    EXPECT_EQ(f.server().RequestCount(StoreController::kCheckScript), 1);
    EXPECT_TRUE(store().Pending().empty());
    ASSERT_EQ(Mails(), 1u);
    EXPECT_EQ(f.server().PurchaseMails("tester01")[0].productId, "dia_5");
}

TEST_F(StoreControllerTest, OneCheckRunsPerTransactionAndTheCoverWaitsForTheLastCheck) {
    Enter();
    // The errors leave both purchases pending, which gives the release pass two transactions to
    // check.
    ReplyWith("", 500);
    Buy(0);
    Buy(1);
    ASSERT_EQ(store().Pending().size(), 2u);
    f.server().ClearFaults();
    // Only one of the two checks is held back for 1.5 seconds, so the other finishes well before
    // it; a cover dropped on the first reply would be caught in that gap.
    gameserver::Fault slow;
    slow.delay = std::chrono::milliseconds(1500);
    slow.times = 1;
    f.server().SetFault(StoreController::kCheckScript, slow);
    const int before = f.server().RequestCount(StoreController::kCheckScript);
    // Two releases at once (the store started twice): each transaction is checked once.
    controller().ReleaseUnfinishedPurchases();
    controller().ReleaseUnfinishedPurchases();
    EXPECT_EQ(controller().checksInFlight(), 2);
    // Sampled during the wait, because after it the cover is down in either case.
    bool coverDroppedEarly = false;
    f.Settle([&] {
        if (controller().checksInFlight() > 0 && !Covered()) coverDroppedEarly = true;
    });
    EXPECT_FALSE(coverDroppedEarly);
    EXPECT_FALSE(Covered());
    EXPECT_EQ(f.server().RequestCount(StoreController::kCheckScript), before + 2);
    EXPECT_TRUE(store().Pending().empty());
    EXPECT_EQ(Mails(), 2u);
}

// A plain TEST: GetPrice is static and needs no scene. dia_6, just past the last product, and an
// empty id both give 0.
TEST(StorePrices, ThePriceTableAndZeroForAnyOtherId) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"dia_0", 3300}, {"dia_1", 5500}, {"dia_2", 9900}, {"dia_3", 33000},
        {"dia_4", 55000}, {"dia_5", 110000}, {"dia_6", 0}, {"", 0},
    };
    for (const auto& [id, price] : cases) EXPECT_EQ(StoreController::GetPrice(id), price) << id;
}

// Paid goods are granted once however the road to them breaks: the check's reply lost, the game
// started again and the purchase checked again, then its mail claimed.
TEST_F(StoreControllerTest, APurchaseWhoseCheckReplyWasLostIsClaimedOnceAfterARestart) {
    Enter();
    DropNextCheckReply();
    Buy(0);
    ASSERT_TRUE(store().WithID("dia_0")->hasReceipt);
    Restart();
    EXPECT_TRUE(store().Pending().empty());
    ASSERT_EQ(Mails(), 1u);

    GemData& gems = f.record().gemData;
    // Balances before the claim; the mail of dia_0 must add 495 dia and 330 mileage to them.
    const int dia = gems.dia, mileage = gems.mileage;
    engine::GameObject& mail = f.Panel(EnumManager::UI_Panels::MailPanel);
    auto press = [this](const char* name) {
        engine::GameObject* button = Find(name);
        ASSERT_NE(button, nullptr) << name;
        button->GetComponent<engine::Button>()->Press();
        Settle();
    };
    // Switches the mail panel off and on, with the cooldown zeroed in between so that a wait left
    // from an earlier opening cannot hold the purchase mails back.
    auto reopen = [&] {
        mail.SetActive(false);
        GameController::Instance()->inappPostCooltime = 0;
        mail.SetActive(true);
        Settle();
    };
    reopen();
    press("PostTab1");
    press("InappAllButton");
    EXPECT_EQ(gems.dia, dia + 495);
    EXPECT_EQ(gems.mileage, mileage + 330);
    // The claim's forced save carried the goods to the server.
    auto stored = nlohmann::json::parse(f.server().StoredRecordJson("tester01").value_or("{}"));
    // If no record was stored, the text parses as an empty object and the lookup yields null, so
    // the comparison fails instead of throwing.
    EXPECT_EQ(stored["gemData"]["dia"], dia + 495);

    // The second claim, after a fresh look at the mails, must find the mail used and leave the
    // balance at one grant.
    reopen();
    press("InappAllButton");
    EXPECT_EQ(gems.dia, dia + 495);
    EXPECT_TRUE(f.server().PurchaseMails("tester01")[0].used);
}

// $SCREENSHOT_DIR when it is set, else the test's own folder.
TEST_F(StoreControllerTest, ThePremiumPageWithTheStoresPayPanelIsDrawn) {
    if (!engine::FontCache::FindKoreanFont()) GTEST_SKIP() << "no Korean font installed";
    auto& screen = engine::Renderer::Attach(f.tw.world(), {engine::RenderOptions::Mode::Offscreen});
    // Attach may end up in another mode than the one asked for, so the mode is read back before
    // relying on it.
    if (screen.mode() != engine::RenderOptions::Mode::Offscreen) GTEST_SKIP() << "no offscreen renderer";
    Enter();
    Press(0);
    ASSERT_TRUE(store().showing());
    f.Step(2);
    const char* dir = std::getenv("SCREENSHOT_DIR");
    const auto file = (dir && *dir ? std::filesystem::path(dir) : f.tw.dataDir()) / "store_pay_panel.png";
    ASSERT_TRUE(screen.SaveScreenshot(file));
    // Shows only that a picture of some size was written; its content is for a person to look at.
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
