/*
 * Plays the guild screen inside a running battle scene and checks what the player and the loopback
 * server end up with. A typical test sets the account record or the server clock, calls the
 * GuildManager method behind a button, lets the traffic finish with Settle, then compares toasts,
 * panels, currency and request counts. Toasts are gathered in one shared list, so a test empties
 * it before the step whose messages it wants to compare. Waits and clock changes matter as much as
 * the calls, because the manager refuses operations by elapsed game time and by server time.
 */
#include "community/GuildItems.h"
#include "community/GuildManager.h"
#include "startup/NavManager.h"

#include "support/GuildFixture.h"

#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

#include "platform/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// The battle scene with the loopback server; tester01 is the player, "other" a second account.
class GuildManagerTest : public GuildTest<> {
protected:
    void SetUp() override {
        // Entering the scene and its first refresh may leave toasts behind; clearing the list last
        // lets a test compare it as a whole.
        f.Enter();
        Settle();
        toasts.seen.clear();
    }
};

TEST_F(GuildManagerTest, LevelFollowsTheStepTable) {
    struct Case {
        std::int64_t exp;
        int level;
        std::int64_t now, max;
    };
    // Thresholds add up: level 2 starts at 10000 and needs 12000, so level 3 starts at 10000 +
    // 12000 = 22000 with nothing earned towards its own 16000. One point less than a threshold, as
    // in 9999, stays on the lower level.
    for (const Case& c : {Case{0, 1, 0, 10000}, Case{9999, 1, 9999, 10000}, Case{10000, 2, 0, 12000},
                          Case{22000, 3, 0, 16000}, Case{100000000, 25, 100000000 - 350000 - 4600000 - 0, 610000}}) {
        GuildLevelInfo info = GuildManager::GetGuildLevel(c.exp);
        EXPECT_EQ(info.level, c.level) << c.exp;
        EXPECT_EQ(info.maxExp, c.max) << c.exp;
        // At level 25 just the level and the maximum are compared; the last case's now value takes
        // no part.
        if (c.level < 25) {
            EXPECT_EQ(info.nowExp, c.now) << c.exp;
        }
    }
    // Badges are not one per level: level 23 uses picture 20.
    EXPECT_EQ(GuildManager::BadgePath(23, false), "Guild/guild_128/20");
    // A name that would climb out of the CharacterImage folder is replaced by portrait 0, while a
    // plain name is appended as it is.
    EXPECT_EQ(GuildManager::PortraitPath("../../etc/passwd"), "CharacterImage/0");
    EXPECT_EQ(GuildManager::PortraitPath("skin1"), "CharacterImage/skin1");
}

TEST_F(GuildManagerTest, InputsAreCheckedByTheirRules) {
    // This record value is the upper limit for the "stage" kind: 30 passes, 31 is refused, and the
    // toast quotes the number.
    f.record().maxStageIndex = 30;
    struct Case {
        std::string text;
        const char* kind;
        bool ok;
        const char* toast;
    };
    // Lengths count characters, not bytes: "가" takes three bytes in UTF-8 yet is refused as
    // shorter than 2. 12345 has a valid length but no letter. 99999999999 does not fit a 32-bit
    // integer and must still get the over-the-limit toast, not the digits one. A null toast means
    // that nothing may be shown.
    const Case cases[] = {
        {"12345", "guild_name", false, "길드 이름 : 숫자 이외에 한 가지 이상 문자를 포함해주세요."},
        {"가", "guild_name", false, "길드 이름 : 2~6글자 이내로 입력해주세요."},
        {"가나다라마바사", "guild_name", false, "길드 이름 : 2~6글자 이내로 입력해주세요."},
        {"가 나", "guild_name", false, "길드 이름 : 특수문자는 포함할 수 없습니다."},
        {"Ab12가", "guild_name", true, nullptr},
        {"ab", "guild_notice", true, nullptr},
        {std::string(40, 'a'), "guild_notice", true, nullptr},
        {"a", "guild_notice", false, "길드 공지 : 2~40글자 이내로 입력해주세요."},
        {std::string(41, 'a'), "guild_info", false, "길드 소개 : 2~40글자 이내로 입력해주세요."},
        {"30", "stage", true, nullptr},
        {"31", "stage", false, "최대 돌파 스테이지(30) 이하로만 설정할 수 있습니다."},
        {"3a", "stage", false, "가입 조건 : 숫자만 입력할 수 있습니다."},
        {"", "stage", false, "가입조건을 입력해주세요"},
        {"99999999999", "stage", false, "최대 돌파 스테이지(30) 이하로만 설정할 수 있습니다."},
    };
    for (const Case& c : cases) {
        toasts.seen.clear();
        EXPECT_EQ(guild().InputStringCheck(c.text, c.kind), c.ok) << c.text;
        f.Step();
        toasts.Look();
        if (c.toast) {
            // Comparing the whole list also fails when a second rule adds its own toast for the
            // same input.
            EXPECT_EQ(toasts.seen, std::vector<std::string>{c.toast}) << c.text;
        } else {
            EXPECT_TRUE(toasts.seen.empty()) << c.text;
        }
    }
}

TEST_F(GuildManagerTest, CreatingCostsRubySavesAndShowsTheOwnGuild) {
    f.record().gemData.ruby = 150000;
    FillCreate("검사");
    guild().OnClickCreatGuildButton();
    Settle();
    // The price is 100000, so 150000 leaves 50000.
    EXPECT_EQ(f.record().gemData.ruby, 50000);
    EXPECT_EQ(f.Uploads("create_guild"), 1);
    EXPECT_NE(std::find(toasts.seen.begin(), toasts.seen.end(), "길드가 생성되었습니다."), toasts.seen.end());
    EXPECT_FALSE(guild().CreateGuildPanel->activeSelf());
    EXPECT_TRUE(guild().isGuildMember);
    EXPECT_EQ(guild().myGuildStatus, "M");
    ASSERT_TRUE(guild().MyGuild);
    EXPECT_EQ(guild().MyGuild->gg_name, "검사");
    EXPECT_TRUE(guild().GuildTabPanels[1]->activeSelf() || !guild().GuildTabPanels[0]->activeSelf());

    // A duplicate name elsewhere is refused by the server: no ruby spent, the window still closes.
    toasts.seen.clear();
    f.record().gemData.ruby = 150000;
    // The first creation left the status at "M"; blanking it lets the second attempt start without
    // a member's status.
    guild().myGuildStatus = "";
    FillCreate("검사");
    guild().OnClickCreatGuildButton();
    Settle();
    // The full 150000 remains, so the price is taken on the server's success and not when the
    // button is pressed.
    EXPECT_EQ(f.record().gemData.ruby, 150000);
    EXPECT_FALSE(guild().CreateGuildPanel->activeSelf());
    EXPECT_FALSE(toasts.seen.empty());
}

TEST_F(GuildManagerTest, GatesRefuseInTheirOrder) {
    guild().SelectedGuildData = Guild{};
    guild().SelectedGuildData->gg_idx = 999;
    // The one-request guard, even when the first reply is in.
    guild().JoinGuild();
    Settle();
    toasts.seen.clear();
    guild().JoinGuild();
    f.Step();
    toasts.Look();
    EXPECT_EQ(toasts.seen, std::vector<std::string>{"잠시 후 다시 시도해주세요."});
    // The guard lasts about a second of game time. Waiting 1.1 clears it, so the refusals below
    // come from the gate under test.
    Wait(1.1);

    // The midnight window holds back N operations, not the refresh or the create.
    SetClock("2026-12-21 23:50:00");
    toasts.seen.clear();
    // The three calls follow each other without a wait, yet each must show the midnight toast and
    // none the "try again shortly" one.
    for (auto op : {&GuildManager::WithdrawalGuild, &GuildManager::JoinGuild, &GuildManager::CancelJoinGuild}) {
        (guild().*op)();
        f.Step();
        toasts.Look();
    }
    EXPECT_EQ(toasts.seen, std::vector<std::string>(3, "00시 10분 부터 이용할 수 있습니다."));
    int lists = f.server().RequestCount("guild/guild_list.php");
    guild().CheckGuild();
    Settle();
    EXPECT_EQ(f.server().RequestCount("guild/guild_list.php"), lists + 1);
    // 00:10 itself is already outside the window, so the cancel goes out and the request count
    // rises by one.
    SetClock("2026-12-22 00:10:00");
    toasts.seen.clear();
    int procs = f.server().RequestCount("guild/guild_proc.php");
    guild().CancelJoinGuild();
    Settle();
    EXPECT_EQ(f.server().RequestCount("guild/guild_proc.php"), procs + 1);

    // The menu lock: refresh and skin change silent, the rest the lock message. (Earlier toasts
    // leave first: the scene holds three at once.)
    Wait(2.5);
    f.game->menuLock = {"guild"};
    f.game->lockMessages = {"잠긴 메뉴입니다."};
    toasts.seen.clear();
    lists = f.server().RequestCount("guild/guild_list.php");
    procs = f.server().RequestCount("guild/guild_proc.php");
    guild().CheckGuild();
    guild().ChangeGuildSkin();
    guild().CancelJoinGuild();

    guild().OpenCreateGuildPanel();
    Settle();
    // Four calls but two toasts: they belong to the cancel and to opening the create panel.
    EXPECT_EQ(toasts.seen, std::vector<std::string>(2, "잠긴 메뉴입니다."));
    // Silence alone would not prove that the refresh was stopped; the unchanged request counts do.
    EXPECT_EQ(f.server().RequestCount("guild/guild_list.php"), lists);
    EXPECT_EQ(f.server().RequestCount("guild/guild_proc.php"), procs);
}

TEST_F(GuildManagerTest, RefreshAppliesOnlyAWholeReply) {
    // The reply is handed straight to the callback, without a request. Status "A" is a pending
    // application: cancel replaces join and the create tab disappears.
    guild().CheckGuildCallback(R"({"is_guild_member":false,"gu_gstatus":"A","guilds":[]})");
    EXPECT_EQ(guild().myGuildStatus, "A");
    EXPECT_TRUE(guild().JoinCancelButtonObj->activeSelf());
    EXPECT_FALSE(guild().JoinButtonObj->activeSelf());
    EXPECT_FALSE(guild().CreateGuildTab->activeSelf());
    // More than the price of 100000, so a lack of ruby cannot be the reason for the refusal.
    f.record().gemData.ruby = 200000;
    toasts.seen.clear();
    guild().CreateGuildCor();
    f.Step();
    toasts.Look();
    EXPECT_EQ(toasts.seen, std::vector<std::string>{"가입 신청 상태에서는 생성할 수 없습니다."});

    // Not an object, no membership flag, or a member without its guild: nothing changes.
    for (const char* reply : {"<html>", "[]", R"({"gu_gstatus":"M"})",
                              R"({"is_guild_member":true,"gu_gstatus":"M","guilds":[],"my_guild_member_info":[{}]})",
                              R"({"is_guild_member":true,"gu_gstatus":"M","guilds":[{}],"my_guild_member_info":[]})"}) {
        // The status "A" and the missing membership from the first reply act as markers: a reply
        // applied even in part would turn them into "M" or true.
        guild().CheckGuildCallback(reply);
        EXPECT_EQ(guild().myGuildStatus, "A") << reply;
        EXPECT_FALSE(guild().isGuildMember) << reply;
    }
}

// A reply that arrives after the manager's object is gone touches nothing of it.
TEST_F(GuildManagerTest, AReplyAfterTheManagerIsGoneIsDropped) {
    f.record().gemData.ruby = 150000;
    // Both a refresh and a creation are still unanswered when the object is destroyed, so two
    // different callbacks arrive late.
    guild().CheckGuild();
    FillCreate("늦은답");
    guild().OnClickCreatGuildButton();
    engine::GameObject::Destroy(&guild().gameObject());
    // Destruction takes effect with the frame, so one step must pass before the instance reads as
    // null.
    f.Step();
    ASSERT_EQ(GuildManager::Instance(), nullptr);
    Settle();
    EXPECT_EQ(f.record().gemData.ruby, 150000);
}

// The own-guild view drawn offscreen: the header and the rows of the master and one member. The
// picture goes to $SCREENSHOT_DIR when it is set (to look at it), else to the test's own folder.
TEST_F(GuildManagerTest, TheOwnGuildViewIsDrawn) {
    if (!engine::FontCache::FindKoreanFont()) GTEST_SKIP() << "no Korean font installed";
    auto& screen = engine::Renderer::Attach(f.tw.world(), {engine::RenderOptions::Mode::Offscreen});
    // Attach may yield another mode than the one asked for; the test is then skipped, not failed.
    if (screen.mode() != engine::RenderOptions::Mode::Offscreen) GTEST_SKIP() << "no offscreen renderer";
    f.record().gemData.ruby = 150000;
    FillCreate("검사");
    guild().OnClickCreatGuildButton();
    Settle();
    ASSERT_TRUE(guild().MyGuild);

    f.server().PutAccount("other", "동료");
    bool joined = false;
    // The second account joins by a direct request, because the scene's manager acts for tester01.
    // The callback writes to a local, so Settle has to run before the value is read.
    platform::HttpClient::Current().Post(
        f.server().baseUrl() + "guild/guild_proc.php",
        {{"user_id", "other"}, {"type", "guild_join"}, {"gidx", std::to_string(guild().MyGuild->gg_idx)}},
        [&joined](const platform::HttpReply& reply) { joined = reply.body.find("SUCCESS") != std::string::npos; });
    Settle();
    ASSERT_TRUE(joined);

    ASSERT_TRUE(NavManager::Instance() && NavManager::Instance()->GuildPanel);
    // The tab checks below use activeInHierarchy, which stays false while the panel above the tabs
    // is off.
    NavManager::Instance()->GuildPanel->SetActive(true);
    guild().OnMemberPanelOpened();
    Settle();
    EXPECT_EQ(guild().MyGuild->gg_membercount, 2);
    EXPECT_TRUE(guild().GuildTabPanels[1]->activeInHierarchy());
    EXPECT_FALSE(guild().GuildTabPanels[0]->activeInHierarchy());
    // A frame has to be drawn before its pixels can be read.
    f.Step();
    ASSERT_TRUE(screen.ReadPixels());
    const char* dir = std::getenv("SCREENSHOT_DIR");
    // An empty SCREENSHOT_DIR counts as unset.
    const auto file = (dir && *dir ? std::filesystem::path(dir) : f.tw.dataDir()) / "guild_own.png";
    ASSERT_TRUE(screen.SaveScreenshot(file));
    // This only rules out a nearly empty file; the picture's content is not compared.
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
