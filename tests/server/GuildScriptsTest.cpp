/*
 * Plays guild life over HTTP: founding, joining, accepting, banning, handing over, then mission
 * reports and siege scores. SetUp builds its two guilds through the scripts themselves, so a break
 * in create, join or accept shows up in every test here. Tests act through Proc and read the
 * outcome back through the list script, mostly as one short string from Standing, Tally or Scores.
 * Guild and member numbers are looked up in replies, not assumed. GuildTallies adds a fixed clock,
 * since missions and best scores are counted by server day.
 */
#include "ServerClient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

using namespace servertest;

namespace {

// Two guilds: "하나" (approval join, condition 10) with master m1, member g1 and applicant a1;
// "두울" (free join, condition 0) with master m2 and member g2. Every account reached stage 50.
class GuildScripts : public ::testing::Test {
protected:
    gameserver::Server server;
    ServerClient http{server.Start()};

    void SetUp() override {
        // x1 and x2 join nothing in SetUp, so tests can use them as outsiders.
        for (const char* id : {"m1", "g1", "a1", "m2", "g2", "x1", "x2"}) Account(id, 50);
        Expect(Proc("m1", "guild_create", Create("하나", "A", "10")), "SUCCESS");
        Expect(Proc("m2", "guild_create", Create("두울", "D", "0")), "SUCCESS");
        Expect(Proc("g1", "guild_join", {{"gidx", Gidx("m1")}}), "SUCCESS");
        Expect(Proc("a1", "guild_join", {{"gidx", Gidx("m1")}}), "SUCCESS");
        // The first guild admits by approval, so g1 becomes a member only at this step. a1 is left
        // waiting on purpose, to serve as the applicant.
        Expect(Proc("m1", "guild_accept", {{"user_idx", Idx("m1", "g1", "guild_wait")}}), "SUCCESS");
        Expect(Proc("a1", "guild_join", {{"gidx", Gidx("m1")}}), "FAIL");  // already applied
        Expect(Proc("g2", "guild_join", {{"gidx", Gidx("m2")}}), "SUCCESS");
    }

    // Putting the same id again replaces its record, which the capacity test uses to raise "low"
    // from stage 9 to 10. The nickname is built from the id, and Idx depends on that pattern to
    // find a row.
    void Account(const std::string& id, int maxStage) {
        server.PutAccount(id, "닉" + id, "", Record(GameRecord({{"maxStageIndex", maxStage}})));
    }

    // The notice, info and skin are fixed to values the server accepts, so a refusal comes from
    // the name, join type, condition or caller under test. "A" asks for approval and "D" lets
    // anyone in who meets the condition.
    static Form Create(const std::string& name, const std::string& join, const std::string& limit) {
        return {{"guild_name", name}, {"guild_jointype", join}, {"guild_notice", "공지입니다"},
                {"guild_info", "소개입니다"}, {"guild_limitstage", limit}, {"skin_index", "skin0"}};
    }

    // Parses with exceptions off, so a body that is not JSON comes back as a discarded value.
    // Refusals carry status 200 too; the status field inside the JSON tells them apart.
    nlohmann::json Proc(const std::string& userId, const std::string& type, Form fields = {}) {
        fields.insert(fields.begin(), {{"user_id", userId}, {"type", type}});
        Reply reply = http.Post("guild/guild_proc.php", fields);
        EXPECT_EQ(reply.status, 200);
        return nlohmann::json::parse(reply.body, nullptr, false);
    }
    // A missing status reads as an empty string, which matches neither SUCCESS nor FAIL, and the
    // whole reply is printed on a mismatch.
    static void Expect(const nlohmann::json& reply, const std::string& status) {
        EXPECT_EQ(reply.value("status", ""), status) << reply.dump();
    }

    nlohmann::json List(const std::string& userId) {
        Reply reply = http.Post("guild/guild_list.php", {{"user_id", userId}});
        EXPECT_EQ(reply.status, 200);
        return nlohmann::json::parse(reply.body, nullptr, false);
    }
    // Takes the first guild listed, which is the caller's own only for a member. An outsider is
    // shown all the guilds, so the first one would say nothing about him.
    std::string Gidx(const std::string& master) { return std::to_string(List(master)["guilds"][0]["gg_idx"].get<int>()); }
    // The gu_idx of `nick`'s row in the list `key` of `viewer`'s reply.
    std::string Idx(const std::string& viewer, const std::string& userId, const std::string& key = "guild_member") {
        // The reply is held in a variable because the loop walks a reference into it; looping over
        // the call's result directly would leave that reference dangling. Applicants are found
        // only with the master as viewer and "guild_wait" as key.
        auto reply = List(viewer);
        for (const auto& row : reply[key])
            if (row["gu_nick"] == "닉" + userId) return std::to_string(row["gu_idx"].get<int>());
        // Marks the test as failed but lets it run on, so the caller still gets a string to build
        // its request from.
        ADD_FAILURE() << userId << " not in " << key;
        return "0";
    }
    // Role, guild name (or "-") and member count as the account's refresh reads them.
    std::string Standing(const std::string& userId) {
        auto reply = List(userId);
        // An applicant has a role but no guild yet: a1 reads "A:-", while an outsider with neither
        // reads ":-".
        if (!reply.value("is_guild_member", false)) return reply.value("gu_gstatus", "") + ":-";
        return reply["gu_gstatus"].get<std::string>() + ":" + reply["guilds"][0]["gg_name"].get<std::string>() + ":" +
               std::to_string(reply["guilds"][0]["gg_membercount"].get<int>());
    }
};

TEST_F(GuildScripts, RefreshShowsEachRoleItsView) {
    // The count is 2 for master and member alike, so the waiting a1 takes no place in it.
    EXPECT_EQ(Standing("m1"), "M:하나:2");
    EXPECT_EQ(Standing("g1"), "G:하나:2");
    EXPECT_EQ(Standing("a1"), "A:-");
    EXPECT_EQ(Standing("x1"), ":-");
    auto master = List("m1");
    ASSERT_EQ(master["guild_member"].size(), 2u);
    EXPECT_EQ(master["guild_member"][0]["gu_gstatus"], "M");
    EXPECT_EQ(master["guilds"][0]["gg_master"], "닉m1");
    EXPECT_EQ(master["my_guild_member_info"][0]["gu_nick"], "닉m1");
    ASSERT_EQ(master["guild_wait"].size(), 1u);
    EXPECT_EQ(master["guild_wait"][0]["gu_nick"], "닉a1");
    EXPECT_TRUE(List("g1")["guild_wait"].empty()) << "applicants are the master's to see";
    // Someone without a guild is offered both to choose from.
    EXPECT_EQ(List("x1")["guilds"].size(), 2u);
    // An id that is no account is refused, not answered as a player without a guild.
    EXPECT_EQ(List("nobody").value("status", ""), "FAIL");
}

// Each case: who asks what; the refusal leaves every standing as it was.
TEST_F(GuildScripts, RefusesWhatTheCallerMayNotDo) {
    struct Case {
        const char* name;
        std::string userId;
        std::string type;
        Form fields;
    };
    // The numbers are read once, before any refusal is tried, while everyone still stands as SetUp
    // left them.
    std::string gidx1 = Gidx("m1"), gidx2 = Gidx("m2");
    std::string g1 = Idx("m1", "g1"), g2 = Idx("m2", "g2"), a1 = Idx("m1", "a1", "guild_wait");
    // m2 really is a master, so his rows show that the role alone is not enough: it must be held
    // in the target's guild. guild_ben and guild_disaccpet have to stay spelled this way. The next
    // test succeeds with them, and since an unknown operation also answers FAIL, another spelling
    // here would pass without testing the rule.
    const Case cases[] = {
        {"ban by a member", "g1", "guild_ben", {{"gidx", gidx1}, {"user_idx", g1}}},
        {"hand over by a member", "g1", "guild_masterchange", {{"gidx", gidx1}, {"user_idx", g1}}},
        {"accept by a member", "g1", "guild_accept", {{"user_idx", a1}}},
        {"reject by a member", "g1", "guild_disaccpet", {{"gidx", gidx1}, {"user_idx", a1}}},
        {"accept by another guild's master", "m2", "guild_accept", {{"user_idx", a1}}},
        {"ban naming another guild", "m2", "guild_ben", {{"gidx", gidx1}, {"user_idx", g1}}},
        {"ban of another guild's member", "m1", "guild_ben", {{"gidx", gidx1}, {"user_idx", g2}}},
        {"hand over to another guild's member", "m1", "guild_masterchange", {{"gidx", gidx1}, {"user_idx", g2}}},
        {"hand over to an applicant", "m1", "guild_masterchange", {{"gidx", gidx1}, {"user_idx", a1}}},
        {"accept of a member", "m1", "guild_accept", {{"user_idx", g1}}},
        {"reject of a member", "m1", "guild_disaccpet", {{"gidx", gidx1}, {"user_idx", g1}}},
        {"second guild by a member", "g1", "guild_create", Create("셋", "D", "0")},
        {"second guild by an applicant", "a1", "guild_create", Create("셋", "D", "0")},
        {"join while a member", "g1", "guild_join", {{"gidx", gidx2}}},
        {"join while an applicant", "a1", "guild_join", {{"gidx", gidx2}}},
        {"duplicate name", "x1", "guild_create", Create("두울", "D", "0")},
        {"a master leaves", "m1", "guild_secession", {}},
        {"an applicant leaves", "a1", "guild_secession", {}},
        {"a member cancels", "g1", "guild_cancel", {}},
        {"edit by a member", "g1", "guild_infochange", Create("", "A", "0")},
        {"free join while applicants wait", "m1", "guild_infochange", Create("", "D", "0")},
        {"join of no guild", "x1", "guild_join", {{"gidx", "999"}}},
        {"no account", "nobody", "guild_create", Create("셋", "D", "0")},
        {"unknown operation", "m1", "guild_delete", {}},
    };
    // The cases share one server, so a request wrongly granted would upset those after it; the
    // name printed with the first failure is the one to look at.
    for (const auto& c : cases) {
        auto reply = Proc(c.userId, c.type, c.fields);
        EXPECT_EQ(reply.value("status", ""), "FAIL") << c.name;
        EXPECT_FALSE(reply.value("msg", "").empty()) << c.name;
    }
    EXPECT_EQ(Standing("m1"), "M:하나:2");
    EXPECT_EQ(Standing("g1"), "G:하나:2");
    EXPECT_EQ(Standing("a1"), "A:-");
    EXPECT_EQ(Standing("m2"), "M:두울:2");
    EXPECT_EQ(Standing("g2"), "G:두울:2");
    EXPECT_EQ(Standing("x1"), ":-");
    // Still two guilds, so none of the refused creations left one behind.
    EXPECT_EQ(List("x1")["guilds"].size(), 2u);
}

TEST_F(GuildScripts, MasterActionsMoveTheirTarget) {
    Expect(Proc("m1", "guild_masterchange", {{"gidx", Gidx("m1")}, {"user_idx", Idx("m1", "g1")}}), "SUCCESS");
    EXPECT_EQ(Standing("g1"), "M:하나:2");
    EXPECT_EQ(Standing("m1"), "G:하나:2");
    EXPECT_EQ(List("g1")["guilds"][0]["gg_master"], "닉g1");
    // The new master bans the old one, which shows that the rights moved together with the role
    // and that m1 kept no protection from it. The handover must come first for this to be allowed.
    Expect(Proc("g1", "guild_ben", {{"gidx", Gidx("g1")}, {"user_idx", Idx("g1", "m1")}}), "SUCCESS");
    EXPECT_EQ(Standing("m1"), ":-");
    // a1 applied while m1 was master. The application belongs to the guild, so the successor can
    // turn it down.
    Expect(Proc("g1", "guild_disaccpet", {{"gidx", Gidx("g1")}, {"user_idx", Idx("g1", "a1", "guild_wait")}}),
           "SUCCESS");
    EXPECT_EQ(Standing("a1"), ":-");
    Expect(Proc("g2", "guild_secession"), "SUCCESS");
    EXPECT_EQ(Standing("m2"), "M:두울:1");
    // Joins the approval guild on purpose: there x1 becomes an applicant and can cancel. In the
    // free guild he would be a member at once, and a member's cancel is refused.
    Expect(Proc("x1", "guild_join", {{"gidx", Gidx("g1")}}), "SUCCESS");
    Expect(Proc("x1", "guild_cancel"), "SUCCESS");
    EXPECT_EQ(Standing("x1"), ":-");
}

TEST_F(GuildScripts, CapacityAndJoinConditionHold) {
    // Fill the free guild to 20, then the 21st is refused; accepting past 20 is refused too.
    for (int i = 0; i < 18; ++i) {
        std::string id = "f" + std::to_string(i);
        Account(id, 50);
        Expect(Proc(id, "guild_join", {{"gidx", Gidx("m2")}}), "SUCCESS");
    }
    EXPECT_EQ(Standing("m2"), "M:두울:20");
    Expect(Proc("x1", "guild_join", {{"gidx", Gidx("m2")}}), "FAIL");
    // The refusal must not leave x1 behind as an applicant either.
    EXPECT_EQ(Standing("x1"), ":-");

    // The same 18 places in the approval guild, where each join gives just an application and the
    // accept fills the place.
    for (int i = 0; i < 18; ++i) {
        std::string id = "p" + std::to_string(i);
        Account(id, 50);
        Expect(Proc(id, "guild_join", {{"gidx", Gidx("m1")}}), "SUCCESS");
        Expect(Proc("m1", "guild_accept", {{"user_idx", Idx("m1", id, "guild_wait")}}), "SUCCESS");
    }
    EXPECT_EQ(Standing("m1"), "M:하나:20");
    // a1 applied while there was room. Capacity is therefore checked again at the moment of
    // accepting, and the refused accept leaves the application in place.
    auto full = Proc("m1", "guild_accept", {{"user_idx", Idx("m1", "a1", "guild_wait")}});
    Expect(full, "FAIL");
    EXPECT_EQ(Standing("a1"), "A:-");

    // The condition is checked against the stored record's highest stage.
    Account("low", 9);
    // The guild asks for stage 10, so 9 fails and 10 passes: the bound is inclusive. The guild
    // already has its 20 members here, yet the second join succeeds, because an application takes
    // no place.
    Expect(Proc("low", "guild_join", {{"gidx", Gidx("m1")}}), "FAIL");
    EXPECT_EQ(Standing("low"), ":-");
    Account("low", 10);
    Expect(Proc("low", "guild_join", {{"gidx", Gidx("m1")}}), "SUCCESS");
}

TEST_F(GuildScripts, StoredTextsAreCheckedAgain) {
    struct Case {
        const char* name;
        Form fields;
        const char* status;
    };
    // Works on its own copy of the form, so the base stays unchanged for the next row. A key that
    // is not in the form changes nothing, so a mistyped one would send the good form as it is.
    auto with = [](Form form, const std::string& key, const std::string& value) {
        for (auto& [k, v] : form)
            if (k == key) v = value;
        return form;
    };
    Form good = Create("넷째", "D", "0");
    // Each refused row spoils one field of a form that is otherwise good. The numbers sit just
    // past a limit: 41 units where 40 pass, and 2147483648 where a signed 32-bit number ends at
    // 2147483647.
    const Case cases[] = {
        {"digits only", with(good, "guild_name", "1234"), "FAIL"},
        {"one letter", with(good, "guild_name", "넷"), "FAIL"},
        {"seven letters", with(good, "guild_name", "가나다라마바사"), "FAIL"},
        {"a space", with(good, "guild_name", "넷 째"), "FAIL"},
        {"banned word", with(good, "guild_name", "운영자님"), "FAIL"},
        {"notice with a separator", with(good, "guild_notice", "공지#1"), "FAIL"},
        {"notice with a line tag", with(good, "guild_notice", "공지<br/>끝"), "FAIL"},
        {"info with a percent", with(good, "guild_info", "100%"), "FAIL"},
        {"info of 41 units", with(good, "guild_info", std::string(41, 'a')), "FAIL"},
        {"condition past 32 bits", with(good, "guild_limitstage", "2147483648"), "FAIL"},
        {"empty condition", with(good, "guild_limitstage", ""), "FAIL"},
        {"unknown join type", with(good, "guild_jointype", "X"), "FAIL"},
        {"a path as skin", with(good, "skin_index", "../x"), "FAIL"},
        {"40 units and Latin letters", with(with(good, "guild_info", std::string(40, 'a')), "guild_name", "Abc12"),
         "SUCCESS"},
    };
    // All rows are sent by x2, who can found one guild at most. The accepted row must therefore
    // stay last, and its success also proves that none of the refused rows had stored a guild.
    for (const auto& c : cases) EXPECT_EQ(Proc("x2", "guild_create", c.fields).value("status", ""), c.status) << c.name;
    EXPECT_EQ(Standing("x2"), "M:Abc12:1");
}

// --- Missions and siege scores ---

class GuildTallies : public GuildScripts {
protected:
    // The guilds have to exist first, so the base runs before the clock is set. Noon keeps the
    // tests clear of the refused minutes around midnight.
    void SetUp() override {
        GuildScripts::SetUp();
        server.SetTime("2026-03-02 12:00:00");
    }
    // Without an explicit contribution it sends the right one, 100 for each mission, so 3 missions
    // give 300. Tests pass their own value, zero included, to send a wrong one.
    nlohmann::json Report(const std::string& userId, int missions, int contri = -1) {
        return Proc(userId, "guild_mission_complete",
                    {{"gcontri", std::to_string(contri < 0 ? 100 * missions : contri)},
                     {"mission_count", std::to_string(missions)}});
    }
    // Without a row number it looks up the player's own, which works only for a guild member.
    nlohmann::json Score(const std::string& userId, const std::string& score, std::string idx = "") {
        if (idx.empty()) idx = Idx(userId, userId);
        return Proc(userId, "guild_dungeon_score_up", {{"user_idx", idx}, {"gu_score", score}});
    }
    // contri/missions of the member, then the guild's experience, as the member's refresh reads them.
    std::string Tally(const std::string& userId) {
        auto reply = List(userId);
        const auto& self = reply["my_guild_member_info"][0];
        return std::to_string(self["gu_gcontri"].get<long long>()) + "/" +
               std::to_string(self["gu_mission_count"].get<long long>()) + " exp " +
               std::to_string(reply["guilds"][0]["gg_exp"].get<long long>());
    }
    // Both values are read as strings, since a sum of scores can outgrow a 64-bit integer.
    std::string Scores(const std::string& userId) {
        const auto reply = List(userId);
        const auto& self = reply["my_guild_member_info"][0];
        return self["gu_score"].get<std::string>() + " of " + self["gu_score_all"].get<std::string>();
    }
};

TEST_F(GuildTallies, MissionReportsCreditTheMemberAndTheGuildUpToNineAServerDay) {
    // g1's 3 missions and m1's 1 give the guild 400. Six more bring g1 to 900 and the guild to
    // 1000, and the tenth adds nothing. On the next day the allowance starts afresh while the
    // totals run on, to 1000 and 1100.
    Expect(Report("g1", 3), "SUCCESS");
    Expect(Report("m1", 1), "SUCCESS");
    EXPECT_EQ(Tally("g1"), "300/3 exp 400");
    Expect(Report("g1", 6), "SUCCESS");
    Expect(Report("g1", 1), "FAIL");   // the tenth of the day
    EXPECT_EQ(Tally("g1"), "900/9 exp 1000");
    server.SetTime("2026-03-03 12:00:00");
    Expect(Report("g1", 1), "SUCCESS");
    EXPECT_EQ(Tally("g1"), "1000/10 exp 1100");
}

TEST_F(GuildTallies, RefusedReportsStoreNothing) {
    struct Case {
        const char* why;
        std::string userId;
        int missions, contri;
    };
    const std::vector<Case> cases{
        {"no mission", "g1", 0, 0},
        {"ten at once", "g1", 10, 1000},
        {"a contribution other than 100 each", "g1", 3, 3000},
        {"an applicant", "a1", 1, 100},
        {"outside any guild", "x1", 1, 100},
        {"no account", "nobody", 1, 100},
    };
    for (const Case& c : cases) EXPECT_EQ(Report(c.userId, c.missions, c.contri).value("status", ""), "FAIL") << c.why;
    // Both members of the guild are read, so credit booked to the wrong one would show as well.
    EXPECT_EQ(Tally("g1"), "0/0 exp 0");
    EXPECT_EQ(Tally("m1"), "0/0 exp 0");
}

TEST_F(GuildTallies, TheGuildTimeCheckRefusesTheTwentyMinutesAroundMidnight) {
    // The four times mark the exact edges: 23:50:00 is already refused, and 00:10:00 is allowed
    // again.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"2026-03-02 23:49:59", "SUCCESS"}, {"2026-03-02 23:50:00", "FAIL"}, {"2026-03-03 00:09:59", "FAIL"},
        {"2026-03-03 00:10:00", "SUCCESS"}};
    for (const auto& [time, status] : cases) {
        server.SetTime(time);
        EXPECT_EQ(Proc("g1", "time_check").value("status", ""), status) << time;
    }
    // The clock still stands at 00:10:00, where g1 was just answered, so x1 is refused for having
    // no guild and not for the time.
    EXPECT_EQ(Proc("x1", "time_check").value("status", ""), "FAIL");
}

TEST_F(GuildTallies, ASiegeScoreKeepsTheDaysBestAndAnExactSum) {
    auto first = Score("g1", "1250");
    Expect(first, "SUCCESS");
    EXPECT_EQ(first.value("score", ""), "1250");
    // A lower score leaves the best at 1250 but still counts in the sum: 1250 + 700 = 1950.
    EXPECT_EQ(Score("g1", "700").value("score", ""), "1250");
    EXPECT_EQ(Scores("g1"), "1250 of 1950");
    // Past 64 bits the sum stays exact.
    const std::string nines(30, '9');
    // The same score sent twice leaves the best unchanged and enters the sum both times. The total
    // is 2 x 10^30 + 1948, written as a 2, 26 zeros and 1948. Thirty digits pass here, and 31 are
    // refused in the next test.
    EXPECT_EQ(Score("g1", nines).value("score", ""), nines);
    EXPECT_EQ(Score("g1", nines).value("score", ""), nines);
    // 1950 + 2 x (10^30 - 1)
    EXPECT_EQ(Scores("g1"), nines + " of 2" + std::string(26, '0') + "1948");
    server.SetTime("2026-03-03 12:00:00");
    EXPECT_EQ(Score("g1", "5").value("score", ""), "5");   // a new day's best
}

TEST_F(GuildTallies, RefusedScoresStoreNothing) {
    struct Case {
        const char* why;
        std::string userId, score, idx;
    };
    // m1's row is a real one in g1's own guild, so its refusal shows that a player may report for
    // himself alone. An empty number in the table means the player's own row.
    const std::vector<Case> cases{
        {"another member's row", "g1", "100", Idx("m1", "m1")},
        {"exponent form", "g1", "1e20", ""},
        {"31 digits", "g1", std::string(31, '1'), ""},
        {"a sign", "g1", "-5", ""},
        {"empty", "g1", "", ""},
        {"outside the guild", "x1", "100", Idx("m1", "g1")},
    };
    for (const Case& c : cases) {
        // x1 belongs to no guild and has no row to look up, so his case brings g1's number with
        // it.
        std::string idx = c.idx.empty() && c.userId != "x1" ? Idx(c.userId, c.userId) : c.idx;
        EXPECT_EQ(Proc(c.userId, "guild_dungeon_score_up", {{"user_idx", idx}, {"gu_score", c.score}}).value("status", ""),
                  "FAIL")
            << c.why;
    }
    EXPECT_EQ(Scores("g1"), "0 of 0");
    EXPECT_EQ(Scores("m1"), "0 of 0");
}

}  // namespace
