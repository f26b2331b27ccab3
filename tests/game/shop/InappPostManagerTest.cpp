/*
 * Checks the mailbox for purchases from the request for the list to the goods in the record,
 * against a local game server. Opening the panel or switching tabs fetches the list unless a
 * cool-down runs; a claim sends the mail ids, notes them in the preferences and locks further
 * claims until its reply. A good reply grants the goods and saves. If the reply is lost, the note
 * stays, and the next list settles it: a mail no longer listed was used and is granted, a mail
 * still listed was not.
 */
#include "shop/InappPostItem.h"
#include "shop/InappPostManager.h"
#include "shop/PostItem.h"
#include "shop/PostManager.h"
#include "shop/PostTab.h"

#include "core/GameScenes.h"
#include "core/ObjectPoolManager.h"
#include "core/WebRequestManager.h"

#include "support/BattleWorldFixture.h"
#include "support/ToastWatch.h"

#include "core/EventManager.h"

#include "platform/HttpClient.h"

#include "engine/Prefs.h"
#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorUtility.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// The battle scene on the loopback stand-in; tester01 is the player.
class InappPostManagerTest : public ::testing::Test {
protected:
    BattleWorldFixture f{BattleOptions{.server = true}};
    ToastWatch toasts;

    void SetUp() override {
        f.Enter();
        Settle();
        toasts.seen.clear();
    }

    engine::GameObject& Panel() { return f.Panel(EnumManager::UI_Panels::MailPanel); }
    InappPostManager& purchases() { return *Panel().GetComponent<InappPostManager>(); }
    PostManager& mailbox() { return *Panel().GetComponent<PostManager>(); }
    PostTab& tabs() { return *Under(Panel(), "PostTabs")->GetComponent<PostTab>(); }
    GameController& game() { return *GameController::Instance(); }
    GemData& gems() { return f.record().gemData; }
    std::string Put(const std::string& product) { return f.server().PutPurchaseMail("tester01", product); }
    int Lists() { return f.server().RequestCount(InappPostManager::kListScript); }
    int Claims() { return f.server().RequestCount(InappPostManager::kClaimScript); }
    // Counts on the server's side, so it tells whether a claim was carried out even when the game
    // has heard nothing of it.
    int Unused() {
        int n = 0;
        for (const auto& mail : f.server().PurchaseMails("tester01")) n += mail.used ? 0 : 1;
        return n;
    }

    // Opens the panel as its button does, on the purchase tab, and waits for the lists.
    void Open() {
        // Without clearing the cool-down, an opening soon after the last fetch would show the old
        // list.
        game().inappPostCooltime = 0;
        Panel().SetActive(true);
        Settle();
        Press(Under(Panel(), "PostTab1"));
        Settle();
    }
    // Closing first matters, since activating a panel that is already active starts no fetch. The
    // selected tab is left as it was.
    void Reopen() {
        Panel().SetActive(false);
        game().inappPostCooltime = 0;
        Panel().SetActive(true);
        Settle();
    }
    // Toasts are looked at during every step of the wait, because one that comes and goes within
    // it would be missed by a single look at the end.
    void Settle() { f.Settle([this] { toasts.Look(); }); }
    void Press(engine::GameObject* button) {
        // A fatal assertion ends only this helper, not the test that called it, but it keeps the
        // null pointer from being used.
        ASSERT_NE(button, nullptr);
        button->GetComponent<engine::Button>()->Press();
        toasts.Look();
    }
    void PressAll() { Press(Under(Panel(), "InappAllButton")); }
    void PressCell(std::size_t i) {
        ASSERT_LT(i, purchases().InappItems.size());
        Press(Under(purchases().InappItems[i]->gameObject(), "GetButton"));
    }
    // With dropReply the server does its work and the answer gets lost, which differs from a
    // request that never arrived.
    void Fail(const char* script, int status, int times = -1, bool drop = false) {
        gameserver::Fault fault;
        fault.status = status;
        fault.times = times;
        fault.dropReply = drop;
        f.server().SetFault(script, fault);
    }
    void Delay(const char* script, int ms) {
        gameserver::Fault fault;
        fault.delay = std::chrono::milliseconds(ms);
        // Only the next request is held back; later ones answer at once.
        fault.times = 1;
        f.server().SetFault(script, fault);
    }
    // A claim made elsewhere (another device that learned the id).
    void ClaimBehindTheGamesBack(const std::string& uniqueId) {
        // The request bypasses the manager, so the game notes no claim and takes no lock. The loop
        // steps the game to let the reply in and gives up after 4000 rounds of at least 2 ms,
        // about 8 s.
        bool done = false;
        platform::HttpClient::Current().Post(f.server().baseUrl() + InappPostManager::kClaimScript, {{"unique_id", uniqueId}},
                                             [&done](const platform::HttpReply&) { done = true; });
        for (int i = 0; i < 4000 && !done; ++i) {
            f.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    static engine::GameObject* Under(engine::GameObject& at, const std::string& name) {
        // The search goes depth first and the first match wins, so a name used twice gives the one
        // that comes earlier in the tree.
        for (auto* child : at.transform().children()) {
            if (child->gameObject().name() == name) return &child->gameObject();
            if (auto* found = Under(child->gameObject(), name)) return found;
        }
        return nullptr;
    }
};

TEST_F(InappPostManagerTest, ClaimingOneMailGrantsItsProductToastsAndSavesForced) {
    // The claim count lasts for the whole run of the program and other tests add to it, so it is
    // compared with its starting value.
    const int dia = gems().dia, mileage = gems().mileage, claimed = InappPostManager::claimedThisRun;
    Put("dia_3");
    Open();
    ASSERT_EQ(purchases().InappItems.size(), 1u);
    InappPostItem& cell = *purchases().InappItems[0];
    EXPECT_EQ(cell.TitleText->text, "4950 캐시");
    EXPECT_EQ(cell.ItemInfoText->text, "4950 캐시 + 마일리지 3300개");
    EXPECT_TRUE(game().isInappPost);

    PressCell(0);
    Settle();
    EXPECT_EQ(gems().dia, dia + 4950);
    EXPECT_EQ(gems().mileage, mileage + 3300);
    EXPECT_EQ(toasts.seen, std::vector<std::string>{"수령 완료"});
    EXPECT_EQ(f.Uploads("get_inapp_post"), 1);
    EXPECT_EQ(InappPostManager::claimedThisRun, claimed + 1);
    EXPECT_EQ(Unused(), 0);
    // The note of the pending claim must be gone after a good reply, or the next list would settle
    // the same claim a second time.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(InappPostManager::kPendingKey));
    // The claim cleared the cool-down, so the list came back at once, empty.
    EXPECT_TRUE(purchases().InappItems.empty());
    EXPECT_FALSE(game().isInappPost);
}

TEST_F(InappPostManagerTest, ClaimAllGrantsTheTotalsOfEveryListedMail) {
    const int dia = gems().dia, mileage = gems().mileage;
    std::string ids = Put("dia_0");
    ids += "," + Put("dia_0");
    ids += "," + Put("dia_5");
    Open();
    // The ids are joined by commas in the order of the list, and this one string is what claim-all
    // sends.
    EXPECT_EQ(purchases().AllButtonCode, ids);
    // dia_0 gives 495 cash and dia_5 gives 16500: 2 * 495 + 16500 = 17490. The mileage adds up
    // likewise: 2 * 330 + 11000 = 11660.
    EXPECT_EQ(purchases().allItemCount_dia, 17490);
    EXPECT_EQ(purchases().allItemCount_mileage, 11660);
    PressAll();
    Settle();
    EXPECT_EQ(gems().dia, dia + 17490);
    EXPECT_EQ(gems().mileage, mileage + 11660);
    EXPECT_EQ(toasts.seen, std::vector<std::string>{"수령 완료"});
    EXPECT_EQ(f.Uploads("get_inapp_post_all"), 1);
    EXPECT_EQ(Unused(), 0);
    EXPECT_TRUE(purchases().none_gift->activeSelf());
}

TEST_F(InappPostManagerTest, ThirtyCellsShowAndClaimAllNamesEveryMail) {
    for (int i = 0; i < 32; ++i) Put("dia_1");
    Open();
    // Only the cells are limited to 30. The count and the totals cover all 32 mails, 32 * 825 =
    // 26400 cash, so claim-all leaves none behind.
    EXPECT_EQ(purchases().InappItems.size(), 30u);
    EXPECT_EQ(purchases().list_count, 32);
    EXPECT_EQ(purchases().allItemCount_dia, 32 * 825);
}

TEST_F(InappPostManagerTest, AnEmptyListShowsNoneGiftAndClaimAllSaysThereIsNothing) {
    Open();
    EXPECT_TRUE(purchases().none_gift->activeSelf());
    EXPECT_FALSE(game().isInappPost);
    PressAll();
    EXPECT_EQ(toasts.Take(), std::vector<std::string>{"받을 우편이 없습니다."});
    // An empty list is answered by the game itself and no request reaches the server.
    EXPECT_EQ(Claims(), 0);
}

TEST_F(InappPostManagerTest, ARefusedClaimAllShowsNothingAndTheNextClaimGoesAtOnce) {
    const std::string elsewhere = Put("dia_2");
    Put("dia_4");
    Open();
    ASSERT_EQ(purchases().list_count, 2);
    // One of the two listed ids is now used up, while the game still shows both.
    ClaimBehindTheGamesBack(elsewhere);
    const int dia = gems().dia;
    PressAll();
    Settle();
    // The server refuses the batch as a whole: the unused dia_4 mail is not granted either. The
    // lock and the pending note must both be cleared, or the single claim below could not go out.
    EXPECT_TRUE(toasts.seen.empty());
    EXPECT_EQ(gems().dia, dia);
    EXPECT_FALSE(game().duringGetInappPost);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(InappPostManager::kPendingKey));
    // The dia_4 cell is still listed: claimed on its own it goes through.
    ASSERT_EQ(purchases().InappItems.size(), 2u);
    PressCell(1);
    Settle();
    EXPECT_EQ(gems().dia, dia + 8250);
    EXPECT_EQ(Unused(), 0);
}

TEST_F(InappPostManagerTest, TheLockedMenuToastsItsMessageAndSendsNoClaim) {
    Put("dia_0");
    Open();
    // The lock is set after the list has come, so there is a cell to press. Both ways of claiming
    // check it, and each shows the first entry of lockMessages.
    game().menuLock = {"post"};
    game().lockMessages = {"점검 중입니다."};
    PressCell(0);
    PressAll();
    Settle();
    EXPECT_EQ(toasts.seen, (std::vector<std::string>{"점검 중입니다.", "점검 중입니다."}));
    EXPECT_EQ(Claims(), 0);
    EXPECT_EQ(Unused(), 1);
}

TEST_F(InappPostManagerTest, ACellOfAnUnknownProductKeepsTheTemplatesLook) {
    engine::GameObject* cell = ObjectPoolManager::Instance()->Spawn("InappItem", purchases().Contents);
    ASSERT_NE(cell, nullptr);
    auto& item = *cell->GetComponent<InappPostItem>();
    // The product is unknown, so no texts are filled in, but the id is still kept. GetReward for
    // the same product must leave the cash as it was.
    item.SetItemInfo("dia_9", std::string(32, 'a'));
    EXPECT_EQ(item.TitleText->text, "캐시");
    EXPECT_EQ(item.ItemInfoText->text, "");
    EXPECT_EQ(item.unique_id, std::string(32, 'a'));
    const int dia = gems().dia;
    InappPostItem::GetReward("dia_9");
    EXPECT_EQ(gems().dia, dia);
    item.PushItem();
}

TEST_F(InappPostManagerTest, ListRepliesAreReadStrictly) {
    const std::string id(32, 'b');
    const std::vector<std::pair<const char*, std::string>> refused = {
        {"not JSON", "<html>"},
        {"not an object", "[1]"},
        {"another status", R"({"status": "FAIL", "data": []})"},
        {"no data", R"({"status": "SUCCESS"})"},
        {"data not a list", R"({"status": "SUCCESS", "data": {}})"},
    };
    // A reply that is wrong as a whole gives no list at all, which is different from a valid list
    // without entries.
    for (const auto& [name, text] : refused) EXPECT_FALSE(InappPostManager::ParseList(text).has_value()) << name;
    // Bad entries are dropped one by one while the rest is kept. Of the five, the second has a
    // comma in its id, which would read as two ids in a claim-all string, the third repeats the
    // first id, the fourth has no id and the last is no object. One record remains.
    auto records = InappPostManager::ParseList(R"({"status": "SUCCESS", "data": [)"
                                               R"({"product_id": "dia_1", "unique_id": ")" + id + R"("},)"
                                               R"({"product_id": "dia_1", "unique_id": "1,2"},)"
                                               R"({"product_id": "dia_1", "unique_id": ")" + id + R"("},)"
                                               R"({"product_id": "dia_2"}, 7]})");
    ASSERT_TRUE(records.has_value());
    EXPECT_EQ(*records, (std::vector<InappRecord>{{"dia_1", id}}));
}

TEST_F(InappPostManagerTest, TabsColourTheirLabelsShowOnePanelAndAreKeptWhileClosed) {
    Panel().SetActive(true);
    Settle();
    // Opening the panel asks for both lists, mail and purchases, once each.
    EXPECT_EQ(Lists(), 1);
    EXPECT_EQ(f.server().RequestCount("post_list.php"), 1);
    auto colour = [](const char* html) {
        return engine::ColorUtility::ParseHtmlString(html).value();
    };
    EXPECT_EQ(tabs().tabIndex, 0);
    EXPECT_TRUE(tabs().Panels[0]->activeSelf());
    EXPECT_FALSE(tabs().Panels[1]->activeSelf());

    // Within both cool-downs a switch asks and nothing is fetched.
    f.Run(5);
    Press(Under(Panel(), "PostTab1"));
    Settle();
    EXPECT_EQ(Lists(), 1);
    EXPECT_EQ(f.server().RequestCount("post_list.php"), 1);
    EXPECT_EQ(tabs().TabText[1]->color, colour("#7739E2"));
    EXPECT_EQ(tabs().TabText[0]->color, colour("#766693"));
    EXPECT_FALSE(tabs().Panels[0]->activeSelf());
    EXPECT_TRUE(tabs().Panels[1]->activeSelf());
    // After ten open seconds the next switch fetches both.
    f.Run(5.5);
    Press(Under(Panel(), "PostTab0"));
    Settle();
    EXPECT_EQ(Lists(), 2);
    EXPECT_EQ(f.server().RequestCount("post_list.php"), 2);

    Press(Under(Panel(), "PostTab1"));
    // Closed on the second tab and opened again: the selection, the panel and the label colour
    // must agree without another press.
    Panel().SetActive(false);
    Panel().SetActive(true);
    EXPECT_EQ(tabs().tabIndex, 1);
    EXPECT_TRUE(tabs().Panels[1]->activeSelf());
    EXPECT_EQ(tabs().TabText[1]->color, colour("#7739E2"));
}

TEST_F(InappPostManagerTest, AMailClaimAndAPurchaseClaimMayWaitAtTheSameTime) {
    f.server().PutMail("tester01", "루비 선물", 2, 500);
    Put("dia_0");
    Open();
    Press(Under(Panel(), "PostTab0"));
    Settle();
    const double ruby = gems().ruby;
    const int dia = gems().dia;
    // Both replies are held back for 600 ms, so the second claim is pressed while the first still
    // waits. With one shared lock the second would be turned away.
    Delay("post_proc.php", 600);
    Delay(InappPostManager::kClaimScript, 600);
    ASSERT_EQ(mailbox().PostItems.size(), 1u);
    Press(Under(mailbox().PostItems[0]->gameObject(), "GetButton"));
    Press(Under(Panel(), "PostTab1"));
    PressCell(0);
    EXPECT_TRUE(game().duringGetPost);
    EXPECT_TRUE(game().duringGetInappPost);
    Settle();
    // Each reply credits its own goods: 500 rubies for the mail, 495 cash for the dia_0 purchase.
    EXPECT_EQ(gems().ruby, ruby + 500);
    EXPECT_EQ(gems().dia, dia + 495);
}

// The lock used to stay shut after a failed request: no purchase mail could be claimed until a
// restart.
TEST_F(InappPostManagerTest, AClaimWhoseRequestFailsReleasesTheLockAndTheNextListSettlesIt) {
    Put("dia_1");
    Open();
    auto& web = *WebRequestManager::Instance();
    // A short interval between connection probes lets the game notice quickly that the server is
    // back.
    web.probeInterval = 0.05f;
    const std::string url = GameController::server_url;
    GameController::server_url = "http://127.0.0.1:1/";   // nothing listens there
    PressCell(0);
    Settle();
    // Settling ends with the request failed, and the lock must be open by then although no reply
    // came.
    EXPECT_FALSE(game().duringGetInappPost);
    // The address has to be put back before the wait, or no probe could succeed. The wait is
    // bounded, and the assertion after it stops the test if the connection stays down.
    GameController::server_url = url;
    for (int i = 0; i < 200 && web.isDisconnect; ++i) Settle();
    ASSERT_FALSE(web.isDisconnect);
    // Never sent, so the mail is still listed: the list drops the unanswered claim, and the
    // mail is claimed again.
    const int dia = gems().dia;
    Reopen();
    // The claimed mail is in the new list, so the server never used it: the note is removed and
    // nothing is credited.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(InappPostManager::kPendingKey));
    EXPECT_EQ(gems().dia, dia);
    Press(Under(Panel(), "PostTab1"));
    PressCell(0);
    Settle();
    EXPECT_EQ(gems().dia, dia + 825);
    EXPECT_EQ(Unused(), 0);
}

// Claim-all used to credit the totals of whatever list was shown when its reply came.
TEST_F(InappPostManagerTest, ClaimAllCreditsWhatItSentAndNoListRunsWhileItWaits) {
    Put("dia_0");
    Put("dia_1");
    Open();
    const int dia = gems().dia, lists = Lists();
    // The reply is held back long enough for a new mail and a refresh to fall between sending and
    // crediting.
    Delay(InappPostManager::kClaimScript, 500);
    PressAll();
    // The store accepts another receipt meanwhile: its mail and a refresh at once.
    const std::string late = Put("dia_5");
    // The cool-down is cleared so that it cannot be what stops the refresh. The unchanged request
    // count then shows that the waiting claim holds the list back.
    game().inappPostCooltime = 0;
    EventManager::Instance().RefreshPost();
    purchases().PostUpdate();
    EXPECT_EQ(Lists(), lists);
    Settle();
    // Only the two mails sent are credited, 495 + 825 = 1320. The 16500 of the late dia_5 mail
    // must not be in the sum.
    EXPECT_EQ(gems().dia, dia + 495 + 825);
    // The list after the claim shows the late mail.
    ASSERT_EQ(purchases().InappItems.size(), 1u);
    EXPECT_EQ(purchases().InappItems[0]->unique_id, late);
}

// A claim whose reply is lost after the server used its mails grants nothing then, and the goods
// once at the next list, also when the game starts again in between.
TEST_F(InappPostManagerTest, AClaimWhoseReplyIsLostIsGrantedOnceByTheNextList) {
    // Both rounds use the same server and record, so cash, mileage and uploads are compared with
    // their values at the start of each round.
    for (bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "across a restart" : "in the same run");
        Put("dia_0");
        Open();
        const int dia = gems().dia, mileage = gems().mileage, uploads = f.Uploads("get_inapp_post_all");
        // The fault strikes once: the server marks the mail as used and its answer is lost. That
        // is why no mail is unused below although the cash has not moved.
        Fail(InappPostManager::kClaimScript, 0, 1, true);
        PressAll();
        Settle();
        EXPECT_EQ(gems().dia, dia);
        EXPECT_EQ(Unused(), 0);
        // The note is the only trace of the claim on the game's side, and it has to outlast a
        // scene change or a restart.
        EXPECT_TRUE(engine::PlayerPrefs::HasKey(InappPostManager::kPendingKey));
        auto& web = *WebRequestManager::Instance();
        web.probeInterval = 0.05f;
        for (int i = 0; i < 200 && web.isDisconnect; ++i) Settle();
        ASSERT_FALSE(web.isDisconnect);
        // Nothing is claimed again before the list.
        const int claims = Claims();
        // Claim-all is called directly while the claim is unsettled. Sending the ids again would
        // only be refused, so no request may go out.
        purchases().GetAllPost();
        Settle();
        EXPECT_EQ(Claims(), claims);
        if (restart) {
            // Loading the battle scene again builds new managers, so what the next list knows
            // about the claim must come from the preferences.
            f.tw.world().Scenes().LoadScene(GameScenes::Battle);
            f.Step(2);
            Settle();
        }
        toasts.seen.clear();
        Reopen();
        // The mail is missing from the new list, which proves that it was used, so the noted goods
        // are granted now with the usual toast and save.
        EXPECT_EQ(gems().dia, dia + 495);
        EXPECT_EQ(gems().mileage, mileage + 330);
        EXPECT_EQ(toasts.seen, std::vector<std::string>{"수령 완료"});
        EXPECT_EQ(f.Uploads("get_inapp_post_all"), uploads + 1);
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(InappPostManager::kPendingKey));
        // A further list finds no note and must not grant the goods again.
        Reopen();
        EXPECT_EQ(gems().dia, dia + 495);
        // The panel is closed so that Open in the second round activates it anew and fetches the
        // list.
        Panel().SetActive(false);
    }
}

// The mail panel on its purchase tab with one dia_0 mail, drawn offscreen. The picture goes to
// $SCREENSHOT_DIR when it is set, else to the test's own folder.
TEST_F(InappPostManagerTest, ThePurchaseTabWithAMailIsDrawn) {
    // Without a Korean font the labels could not be drawn, so the test is skipped and not failed;
    // the same goes for a machine without an offscreen renderer.
    if (!engine::FontCache::FindKoreanFont()) GTEST_SKIP() << "no Korean font installed";
    auto& screen = engine::Renderer::Attach(f.tw.world(), {engine::RenderOptions::Mode::Offscreen});
    if (screen.mode() != engine::RenderOptions::Mode::Offscreen) GTEST_SKIP() << "no offscreen renderer";
    Put("dia_0");
    Open();
    ASSERT_EQ(purchases().InappItems.size(), 1u);
    // The cell exists once the list has come, and two more steps let it be drawn before the
    // picture is taken.
    f.Step(2);
    const char* dir = std::getenv("SCREENSHOT_DIR");
    // A variable that is set but empty counts as not set.
    const auto file = (dir && *dir ? std::filesystem::path(dir) : f.tw.dataDir()) / "purchase_mailbox.png";
    ASSERT_TRUE(screen.SaveScreenshot(file));
    // The size is a rough check that a picture was written; what it shows is not compared.
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
