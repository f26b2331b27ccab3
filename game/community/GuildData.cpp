/*
 * Turns guild replies into plain structs, along two paths. The FromJson functions take a value
 * that is already parsed and do not report failure: a wrong shape leaves defaults or empty lists.
 * The Parse functions take raw text and return nullopt when the outer shape is unusable. Both
 * paths read scalars through the Take overloads and arrays through List, and no state is kept
 * between calls.
 */
#include "community/GuildData.h"

#include <nlohmann/json.hpp>

namespace {

// The overload is picked by the type of `out`, which is written only on a match. A gg_exp sent as
// the text "120" therefore leaves the number at 0.
void Take(const nlohmann::json& o, const char* key, std::string& out) {
    auto it = o.find(key);
    if (it != o.end() && it->is_string()) out = it->get<std::string>();
}

// A value written with a fraction, such as 3.0, is not an integer in the JSON library and is left
// out too.
void Take(const nlohmann::json& o, const char* key, std::int64_t& out) {
    auto it = o.find(key);
    if (it != o.end() && it->is_number_integer()) out = it->get<std::int64_t>();
}

// Whole numbers count here as well: 12 reads as 12.0.
void Take(const nlohmann::json& o, const char* key, double& out) {
    auto it = o.find(key);
    if (it != o.end() && it->is_number()) out = it->get<double>();
}

template <typename Row>
std::vector<Row> List(const nlohmann::json& reply, const char* key) {
    // Rows keep the array's order. Entries that are not objects are dropped, so there can be fewer
    // rows than array entries.
    std::vector<Row> rows;
    auto it = reply.find(key);
    if (it == reply.end() || !it->is_array()) return rows;
    for (const auto& entry : *it)
        if (entry.is_object()) rows.push_back(Row::FromJson(entry));
    return rows;
}

}  // namespace

Guild Guild::FromJson(const nlohmann::json& v) {
    Guild g;
    Take(v, "gg_idx", g.gg_idx);
    Take(v, "gg_join", g.gg_join);
    Take(v, "gg_name", g.gg_name);
    Take(v, "gg_master", g.gg_master);
    Take(v, "gg_exp", g.gg_exp);
    Take(v, "gg_limitstage", g.gg_limitstage);
    Take(v, "gg_membercount", g.gg_membercount);
    Take(v, "gg_maxcount", g.gg_maxcount);
    Take(v, "gg_channel", g.gg_channel);
    Take(v, "gg_notice", g.gg_notice);
    Take(v, "gg_info", g.gg_info);
    Take(v, "gg_regdate", g.gg_regdate);
    Take(v, "gg_totalscore", g.gg_totalscore);
    return g;
}

GuildMember GuildMember::FromJson(const nlohmann::json& v) {
    GuildMember m;
    Take(v, "gu_nick", m.gu_nick);
    Take(v, "gu_skininfo", m.gu_skininfo);
    Take(v, "gg_idx", m.gg_idx);
    Take(v, "gu_idx", m.gu_idx);
    Take(v, "gu_maxstage", m.gu_maxstage);
    Take(v, "gu_gstatus", m.gu_gstatus);
    Take(v, "gu_gregdate", m.gu_gregdate);
    Take(v, "gu_lastdate", m.gu_lastdate);
    Take(v, "gu_gcontri", m.gu_gcontri);
    Take(v, "gu_mission_count", m.gu_mission_count);
    Take(v, "gu_score_all", m.gu_score_all);
    Take(v, "gu_score", m.gu_score);
    return m;
}

GuildListResponse GuildListResponse::FromJson(const nlohmann::json& reply) {
    return GuildListResponse{List<Guild>(reply, "guilds")};
}

GuildMemberListResponse GuildMemberListResponse::FromJson(const nlohmann::json& reply) {
    // The four lists are read independently; a missing one is simply empty.
    return GuildMemberListResponse{List<GuildMember>(reply, "guild_member"), List<GuildMember>(reply, "guild_wait"),
                                   List<GuildMember>(reply, "guild_member_score"),
                                   List<GuildMember>(reply, "my_guild_member_info")};
}

std::optional<GuildStatusReply> GuildStatusReply::Parse(const std::string& text) {
    // With exceptions off, broken text yields a discarded value, which is no object, so it leaves
    // by the same return as a bare number or list.
    auto reply = nlohmann::json::parse(text, nullptr, false);
    if (!reply.is_object()) return std::nullopt;
    auto status = reply.find("status");
    if (status == reply.end() || !status->is_string()) return std::nullopt;
    GuildStatusReply out{status->get<std::string>(), ""};
    // A reply without a text `msg` still counts; the message then stays empty.
    Take(reply, "msg", out.msg);
    return out;
}

GuildRankingData GuildRankingData::FromJson(const nlohmann::json& v) {
    GuildRankingData d;
    Take(v, "gg_name", d.gg_name);
    Take(v, "gg_exp", d.gg_exp);
    Take(v, "score", d.score);
    Take(v, "reward", d.reward);
    Take(v, "rank", d.rank);
    // A rank sent as a number reads as its decimal text.
    if (auto it = v.find("rank"); it != v.end() && it->is_number_integer()) d.rank = std::to_string(it->get<std::int64_t>());
    return d;
}

std::optional<GuildRankingListResponse> GuildRankingListResponse::Parse(const std::string& text) {
    auto reply = nlohmann::json::parse(text, nullptr, false);
    if (!reply.is_object()) return std::nullopt;
    auto list = reply.find("rankingList");
    // Tested here because List would return an empty vector for a missing list too. An empty
    // `rankingList` is a valid reply with no rows.
    if (list == reply.end() || !list->is_array()) return std::nullopt;
    return GuildRankingListResponse{List<GuildRankingData>(reply, "rankingList")};
}
