/*
 * Turns the configuration JSON into a ServerConfig, or throws an error that says which part is
 * wrong. Load reads a file and Default takes the compiled-in text; both hand it to Parse, which
 * goes through the sections one by one. Only "config" is required: other sections left out keep
 * their member defaults, except the draws, which come from the default configuration. A failure
 * leaves by exception, so no half-filled object is returned.
 */
#include "server/ServerConfig.h"

#include "server/Validation.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace gameserver {

namespace {

// Throws, so the code after a failed check may rely on the value without an else.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("server configuration: " + what);
}

DrawConfig ReadDraw(const nlohmann::ordered_json& entry, const std::string& kind) {
    const std::string what = "draws \"" + kind + "\"";
    if (!entry.is_object()) Fail(what + " is not an object");
    DrawConfig draw;
    if (!entry.contains("level_exps") || !entry["level_exps"].is_array() || entry["level_exps"].empty())
        Fail(what + " has no \"level_exps\" list");
    for (const auto& step : entry["level_exps"]) {
        // The type is tested first because get would throw the library's own exception on a text.
        // The upper bound keeps the value within an int for the line below.
        if (!step.is_number_integer() || step.get<long long>() <= 0 || step.get<long long>() > 100000000)
            Fail(what + ": a level step is not a whole number from 1");
        draw.levelExps.push_back(step.get<int>());
    }
    if (!entry.contains("weights") || !entry["weights"].is_array() || entry["weights"].size() != ServerConfig::kDrawItems)
        Fail(what + " needs " + std::to_string(ServerConfig::kDrawItems) + " \"weights\"");
    double sum = 0;
    for (const auto& weight : entry["weights"]) {
        if (!weight.is_number() || !(weight.get<double>() >= 0) || weight.get<double>() > 1e9)
            Fail(what + ": a weight is not a number from 0");
        draw.weights.push_back(weight.get<double>());
        sum += draw.weights.back();
    }
    // The weights need not add up to a set total; one item above 0 is enough.
    if (!(sum > 0)) Fail(what + ": the weights are all 0");
    return draw;
}

}  // namespace

ServerConfig ServerConfig::Default() {
    return Parse(DefaultJson());
}

ServerConfig ServerConfig::Parse(const std::string& jsonText) {
    nlohmann::ordered_json root;
    // The JSON library's exceptions do not derive from std::runtime_error, which callers are told
    // to expect, so they are turned into one here.
    try {
        root = nlohmann::ordered_json::parse(jsonText);
    } catch (const nlohmann::json::exception& e) {
        Fail(std::string("not JSON: ") + e.what());
    }
    if (!root.is_object()) Fail("the top level is not an object");

    ServerConfig config;
    if (!root.contains("config") || !root["config"].is_object()) Fail("\"config\" is missing or not an object");
    for (const auto& [key, value] : root["config"].items()) {
        // Every value is read by the client in its text form, so nested values make no sense.
        if (value.is_object() || value.is_array()) Fail("config value \"" + key + "\" is not a plain value");
    }
    config.record = root["config"];

    if (root.contains("coupons")) {
        if (!root["coupons"].is_array()) Fail("\"coupons\" is not an array");
        for (const auto& entry : root["coupons"]) {
            if (!entry.is_object() || !entry.contains("code") || !entry["code"].is_string())
                Fail("a coupon has no text \"code\"");
            auto code = entry["code"].get<std::string>();
            if (!Validation::IsCouponCode(code)) Fail("coupon code \"" + code + "\" is not a valid code");
            Coupon coupon{code, nlohmann::json::object()};
            // The file is read as ordered_json while Coupon holds a plain json, so the reward goes
            // through its text form.
            if (entry.contains("reward")) coupon.reward = nlohmann::json::parse(entry["reward"].dump());
            config.coupons.push_back(std::move(coupon));
        }
    }

    if (root.contains("banned_words")) {
        if (!root["banned_words"].is_array()) Fail("\"banned_words\" is not an array");
        for (const auto& word : root["banned_words"]) {
            // An empty entry would be contained in every name.
            if (!word.is_string() || word.get<std::string>().empty()) Fail("a banned word is empty or not text");
            config.bannedWords.push_back(word.get<std::string>());
        }
    }
    if (root.contains("welcome_mails")) config.welcomeMails = MailBox::ParseWelcome(root["welcome_mails"]);
    if (root.contains("chat")) {
        const auto& chat = root["chat"];
        if (!chat.is_object()) Fail("\"chat\" is not an object");
        // Fails on an absent, non-text or empty setting, so a "chat" section must give the three
        // values below, while "game_masters" may be left out.
        auto text = [&](const char* key) {
            if (!chat.contains(key) || !chat[key].is_string() || chat[key].get<std::string>().empty())
                Fail(std::string("chat setting \"") + key + "\" is missing or not text");
            return chat[key].get<std::string>();
        };
        config.chat.projectId = text("project_id");
        config.chat.channelId = text("channel_id");
        config.chat.memberKey = text("member_key");
        if (chat.contains("game_masters")) {
            if (!chat["game_masters"].is_array()) Fail("chat setting \"game_masters\" is not an array");
            for (const auto& id : chat["game_masters"]) {
                if (!id.is_string() || !Validation::IsId(id.get<std::string>())) Fail("a game master is not an account id");
                config.chat.gameMasters.push_back(id.get<std::string>());
            }
        }
    }
    // Without this entry receiptKey stays empty, which is allowed; a given key is measured in
    // bytes, not characters.
    if (root.contains("receipt_key")) {
        if (!root["receipt_key"].is_string() || root["receipt_key"].get<std::string>().size() < 16)
            Fail("\"receipt_key\" must be a text of 16 bytes or more");
        config.receiptKey = root["receipt_key"].get<std::string>();
    }
    if (root.contains("world_boss_period_days")) {
        const auto& days = root["world_boss_period_days"];
        if (!days.is_number_integer() || days.get<std::int64_t>() < 1 || days.get<std::int64_t>() > 366)
            Fail("\"world_boss_period_days\" must be a whole number of days from 1 to 366");
        config.worldBossPeriodDays = days.get<int>();
    }
    if (root.contains("draws")) {
        if (!root["draws"].is_object()) Fail("\"draws\" is not an object");
        // On a non-const object operator[] adds a null entry for an unknown key, so both kinds are
        // looked for first and a missing one gets its own message.
        for (const char* kind : {"aura", "pet"})
            if (!root["draws"].contains(kind)) Fail(std::string("\"draws\" has no \"") + kind + "\"");
        for (const char* kind : {"aura", "pet"}) config.draws[kind] = ReadDraw(root["draws"][kind], kind);
    } else {
        // The default text must hold "draws" itself: without them Default would call Parse, which
        // would call Default again without end.
        config.draws = Default().draws;
    }
    return config;
}

ServerConfig ServerConfig::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot read " + path);
    std::ostringstream text;
    // An empty file gives an empty text here, which Parse refuses as not JSON.
    text << in.rdbuf();
    return Parse(text.str());
}

}  // namespace gameserver
