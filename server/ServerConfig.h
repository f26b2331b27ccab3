#pragma once
// What the server answers that is not player state: the remote configuration record, the coupon
// table and the banned words of nicknames. Read from a JSON file (gameserver --config FILE) or the
// compiled-in default (server/default-config.json):
//   {"config": {"gc_check": "N", ...}, "coupons": [{"code": "...", "reward": {...}}],
//    "banned_words": ["..."], "welcome_mails": [{"title": "...", "item": 5, "item_count": 1000, "days": 30}],
//    "chat": {"project_id": "<uuid>", "channel_id": "<uuid>", "member_key": "...", "game_masters": ["..."]},
//    "receipt_key": "...", "world_boss_period_days": 7,
//    "draws": {"aura": {"level_exps": [30, ...], "weights": [32 numbers]}, "pet": {...}}}
// A file without "draws" takes the default's.

#include "server/MailBox.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace gameserver {

// The two chat services. The cloud chat's project id is its access key: a deployment setting,
// never logged; the member key makes the public member id of an account (a keyed hash).
struct ChatSettings {
    std::string projectId;
    std::string channelId;
    std::string memberKey;
    std::vector<std::string> gameMasters;   // user ids shown with rank 0
};

// The aura and pet summons' odds (a weight per ladder item) and level table.
struct DrawConfig {
    std::vector<int> levelExps;
    std::vector<double> weights;
};

struct Coupon {
    std::string code;
    nlohmann::json reward;     // opaque to the server; kept with each use
};

class ServerConfig {
public:
    static ServerConfig Default();
    // Both throw std::runtime_error naming what is wrong.
    static ServerConfig Parse(const std::string& jsonText);
    static ServerConfig Load(const std::string& path);

    nlohmann::ordered_json record = nlohmann::ordered_json::object();  // element 0 of "data"
    std::vector<Coupon> coupons;
    std::vector<std::string> bannedWords;
    std::vector<WelcomeMail> welcomeMails;  // what every new account finds in its mailbox
    ChatSettings chat;
    // The key the store's receipts are signed with (the local store's settings hold the same);
    // never logged. Empty: every receipt is refused.
    std::string receiptKey;
    std::map<std::string, DrawConfig> draws;  // "aura", "pet"
    // The world boss's ranking periods: this many days each, counted from Monday 00:00.
    int worldBossPeriodDays = 7;
    static constexpr int kDrawItems = 32;     // of the aura and pet ladders

    static const char* DefaultJson();  // generated from server/default-config.json
};

}  // namespace gameserver
