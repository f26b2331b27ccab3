/*
 * Feeds server replies as JSON text to ConfigData::FromReply and checks which it accepts and what
 * it reads from them. Record builds a complete record and Reply wraps it in the envelope. Several
 * refusal cases start from that pair and spoil one thing, so the refusal can be traced to that one
 * change.
 */
#include "core/ConfigData.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

nlohmann::json Record() {
    // The doubled backslash puts a backslash and the letter n into the value, not a line break;
    // the reader has to turn that pair into one. gc_chat is a number here, while the other values
    // are text.
    return {{"gc_check", "N"},
            {"gc_check_msg", "점검 중입니다.\\n잠시 후 접속해 주세요."},
            {"gc_update_msg", "새 버전이 있습니다."},
            {"gc_notice", "Y"},
            {"gc_notice_msg", "공지\\n둘째 줄"},
            {"gc_version", "1.0.0|1.0.1"},
            {"gc_test_version", "0.9.9"},
            {"gc_event1", "2027-01-10 00:00:00"},
            {"gc_event2", "2027-01-11 00:00:00"},
            {"gc_event3", "2027-01-12 00:00:00"},
            {"gc_event4", "2027-01-13 00:00:00"},
            {"gc_event5", "2027-01-14 00:00:00"},
            {"gc_lock_msg", "준비 중입니다."},
            {"gc_lock_menu", "offline|clean_asset"},
            {"gc_lock_shop_item", ""},
            {"gc_chat", 1}};
}

std::string Reply(const nlohmann::json& record, const char* status = "SUCCESS") {
    return nlohmann::json{{"status", status}, {"msg", ""}, {"data", {record}}}.dump();
}

TEST(ConfigData, ReadsEveryKeyOfTheFirstRecord) {
    auto c = ConfigData::FromReply(Reply(Record()));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->check, "N");
    EXPECT_EQ(c->check_msg, "점검 중입니다.\n잠시 후 접속해 주세요.");
    EXPECT_EQ(c->notice_msg, "공지\n둘째 줄");
    EXPECT_EQ(c->version, "1.0.0|1.0.1");
    EXPECT_EQ(c->event_3.ToString(), "2027-01-12 00:00:00");
    EXPECT_EQ(c->menu_lock, "offline|clean_asset");
    EXPECT_EQ(c->chat, 1);  // a number in the reply is read through its text
}

TEST(ConfigData, AnythingShortOfACompleteSuccessIsRefused) {
    auto without = [](const char* key) {
        auto r = Record();
        r.erase(key);
        return Reply(r);
    };
    auto with = [](const char* key, nlohmann::json value) {
        auto r = Record();
        // The key stays and only its value changes, so these cases get past the check for missing
        // keys: a date that does not parse and a chat setting that is not a number.
        r[key] = std::move(value);
        return Reply(r);
    };
    for (const std::string& reply : std::vector<std::string>{
             Reply(Record(), "FAIL"),
             "not json",
             "[]",
             R"({"status":"SUCCESS","data":[]})",
             R"({"status":"SUCCESS"})",
             without("gc_chat"),
             without("gc_event2"),
             with("gc_event1", "someday"),
             with("gc_chat", "two"),
         })
        EXPECT_FALSE(ConfigData::FromReply(reply)) << reply;
}

}  // namespace
