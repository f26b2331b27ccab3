#pragma once
// The guild records of the guild scripts' replies, read leniently: a field that is missing or of
// another kind keeps its default.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Guild {
    std::int64_t gg_idx = 0;
    std::string gg_join;           // "A" approval; anything else is free join
    std::string gg_name;
    std::string gg_master;
    std::int64_t gg_exp = 0;
    std::int64_t gg_limitstage = 0;
    std::int64_t gg_membercount = 0;
    std::int64_t gg_maxcount = 0;
    std::string gg_channel;
    std::string gg_notice;
    std::string gg_info;
    std::string gg_regdate;
    double gg_totalscore = 0;

    static Guild FromJson(const nlohmann::json& value);
};

struct GuildMember {
    std::string gu_nick;
    std::string gu_skininfo;
    std::int64_t gg_idx = 0;
    std::int64_t gu_idx = 0;
    std::int64_t gu_maxstage = 0;
    std::string gu_gstatus;
    std::string gu_gregdate;
    std::string gu_lastdate;
    std::int64_t gu_gcontri = 0;
    std::int64_t gu_mission_count = 0;
    std::string gu_score_all;
    std::string gu_score;

    static GuildMember FromJson(const nlohmann::json& value);
};

// Both wrappers read the same reply text of "guild/guild_list.php".
struct GuildListResponse {
    std::vector<Guild> guilds;
    static GuildListResponse FromJson(const nlohmann::json& reply);
};

struct GuildMemberListResponse {
    std::vector<GuildMember> guild_member, guild_wait, guild_member_score, my_guild_member_info;
    static GuildMemberListResponse FromJson(const nlohmann::json& reply);
};

// The status reply of every "guild/guild_proc.php" operation; none when the text is no JSON
// object with a text `status`.
struct GuildStatusReply {
    std::string status;
    std::string msg;
    static std::optional<GuildStatusReply> Parse(const std::string& text);
};

struct GuildLevelInfo {
    int level = 1;                 // 1 to 25
    std::int64_t nowExp = 0;       // experience past the level's threshold
    std::int64_t minExp = 0;       // the previous step's entry, 0 at level 1
    std::int64_t maxExp = 0;       // this level's step
};

// One guild of the guild board; `reward` is carried, the board derives the reward from the rank.
struct GuildRankingData {
    std::string gg_name;
    std::int64_t gg_exp = 0;
    double score = 0;
    std::int64_t reward = 0;
    std::string rank = "-";   // decimal text, or "-"
    static GuildRankingData FromJson(const nlohmann::json& value);
};

// The reply of "guild/get_guild_ranking.php"; none when the text holds no `rankingList` list.
struct GuildRankingListResponse {
    std::vector<GuildRankingData> rankingList;
    static std::optional<GuildRankingListResponse> Parse(const std::string& text);
};
