#include "support/InterfaceWorld.h"

#include "core/LocalPushManager.h"
#include "core/TimeManager.h"
#include "platform/Notifications.h"

#include "engine/Clock.h"
#include "engine/Prefs.h"

namespace {

struct ReplyCase {
    const char* name;
    const char* reply;
    int pushAlert;
    const char* exitText;   // null: no forced exit
    bool reminder;          // the day-ahead reminder replaced the old one
};

void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

// The save path's reply check, through the clock and the battle interface it reports to; each
// case is a session of its own.
class SaveReply : public InterfaceWorld, public ::testing::WithParamInterface<ReplyCase> {
protected:
    TimeManager& clock() { return *TimeManager::Instance(); }
};

TEST_P(SaveReply, MarkersAreReadInOrderAndAClosingReplyEndsTheSession) {
    const ReplyCase& c = GetParam();
    platform::Notifications::CancelAll();
    LocalPushManager::SendNotification("old", "reminder", 1);
    engine::PlayerPrefs::SetInt("push_alert", c.pushAlert);
    Answer(c.reply);
    auto ticket = clock().Save("stage_clear", true);
    ASSERT_TRUE(StepUntil([&] { return ticket->done; }));
    EXPECT_EQ(ticket->ok, c.exitText == nullptr && std::string(c.reply).find("업데이트 성공") != std::string::npos);
    auto scheduled = platform::Notifications::Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].title, c.reminder ? "오프라인 보상이 가득 찼어요!" : "old");
    EXPECT_EQ(Shown("ForceExitPanel"), c.exitText != nullptr);
    EXPECT_EQ(clock().sessionClosed(), c.exitText != nullptr);
    if (!c.exitText) return;
    EXPECT_EQ(ui->ForceExitText->text, c.exitText);
    EXPECT_EQ(engine::Time::timeScale(), 0) << "play must not go on";
    // Nothing more leaves this session: neither a save nor the 60-second cycle.
    const auto sent = server.requests().size();
    auto refused = clock().Save("after", true);
    EXPECT_TRUE(refused->done);
    EXPECT_FALSE(refused->ok);
    clock().StartGameTime();
    StepUntil([] { return false; }, 0.5);
    EXPECT_EQ(server.requests().size(), sent);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, SaveReply,
    ::testing::Values(ReplyCase{"Stored", "업데이트 성공", 1, nullptr, true},
                      // switched off: neither cancelled nor scheduled
                      ReplyCase{"StoredWithoutPush", "업데이트 성공", 0, nullptr, false},
                      ReplyCase{"OtherDevice", "기기변경 업데이트 성공", 1, "다른 기기에서 접속되었습니다.", false},
                      ReplyCase{"Maintenance", "DROVANER_SERVER_CHECK@점검 중입니다.\\n잠시 후 접속해 주세요.@", 1,
                                "점검 중입니다.\n잠시 후 접속해 주세요.", false},
                      ReplyCase{"Unknown", "뭔가 다른 답", 1, nullptr, false}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

}  // namespace
