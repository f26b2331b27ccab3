/*
 * Checks that LocalPushManager's calls arrive as platform notifications and that the schedule is
 * kept in the preferences. Each test first builds a world, then sends, replaces or cancels through
 * the manager and reads the outcome back from platform::Notifications or from the stored text.
 */
#include "support/TestWorld.h"

#include "core/LocalPushManager.h"
#include "platform/Notifications.h"

#include <gtest/gtest.h>

namespace {

TEST(LocalPushManager, SchedulesOnTheDefaultChannelAndCancelsAll) {
    TestWorld w;
    LocalPushManager::SendNotification("오프라인 보상이 가득 찼어요!", "보상을 획득하고 금손실을 방지하세요!", 1000);
    auto channel = platform::Notifications::Channel();
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->id, "channel_id");
    EXPECT_EQ(channel->name, "Default Channel");
    EXPECT_EQ(channel->importance, 3);
    EXPECT_EQ(channel->description, "Generic notifications");
    auto scheduled = platform::Notifications::Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].title, "오프라인 보상이 가득 찼어요!");
    EXPECT_EQ(scheduled[0].smallIcon, "icon_1");
    EXPECT_EQ(scheduled[0].largeIcon, "icon_0");
    EXPECT_EQ(scheduled[0].dueUnixSeconds, 1000);
    LocalPushManager::CancelAllNotifications();
    EXPECT_TRUE(platform::Notifications::Scheduled().empty());
}

TEST(LocalPushManager, AReplacedReminderIsTheOnlyOneLeft) {
    TestWorld w;
    LocalPushManager::SendNotification("a", "x", 1);
    LocalPushManager::SendNotification("b", "x", 2);
    LocalPushManager::ReplaceNotification("c", "y", 3);
    auto scheduled = platform::Notifications::Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].title, "c");
    EXPECT_EQ(scheduled[0].text, "y");
    EXPECT_EQ(scheduled[0].dueUnixSeconds, 3);
    // An unknown channel is refused before anything is dropped: the pending reminder is still
    // there afterwards, so a failed replacement does not cost the old one.
    EXPECT_FALSE(platform::Notifications::Replace({"other_channel", "t", "x", "", "", 1}));
    EXPECT_EQ(platform::Notifications::Scheduled().size(), 1u);
}

TEST(LocalPushManager, AScheduleOutlivesTheRunAndACorruptOneReadsEmpty) {
    TestWorld w;
    LocalPushManager::SendNotification("t", "x", 5);
    engine::Log log;
    // A second Prefs object opened on the same file proves that the schedule reached the disk and
    // not just the live copy.
    engine::Prefs again(w.world().Preferences().file(), log);
    EXPECT_NE(again.GetString("notification_schedule").find("\"due\":5"), std::string::npos);
    engine::PlayerPrefs::SetString("notification_schedule", "{broken");
    // Text that cannot be parsed reads as an empty schedule, so the caller gets no exception.
    EXPECT_TRUE(platform::Notifications::Scheduled().empty());
    EXPECT_FALSE(platform::Notifications::Schedule({"other_channel", "t", "x", "", "", 1}));
}

}  // namespace
