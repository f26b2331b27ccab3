/*
 * Converts a JSON reply into a ConfigData, all or nothing. The envelope is checked first, then
 * each key is read as text and stored as text, date or integer. Fields are filled in a local
 * record, so a failure halfway never hands the caller a partly filled one.
 */
#include "core/ConfigData.h"

#include "core/ServerText.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// Every value is read in its text form: a string's content, or the JSON text of anything else.
std::optional<std::string> Text(const Json& record, const char* key) {
    // Because of the text form, a number 3 and a string "3" read the same; a JSON null becomes the
    // text "null" and counts as present.
    auto it = record.find(key);
    if (it == record.end()) return std::nullopt;
    return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace

std::optional<ConfigData> ConfigData::FromReply(std::string_view reply) {
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // line tests.
    Json doc = Json::parse(reply, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    auto status = doc.find("status");
    if (status == doc.end() || !status->is_string() || status->get<std::string>() != "SUCCESS") return std::nullopt;
    auto data = doc.find("data");
    if (data == doc.end() || !data->is_array() || data->empty() || !(*data)[0].is_object()) return std::nullopt;
    const Json& r = (*data)[0];

    ConfigData c;
    auto text = [&](const char* key, std::string& out, bool unescape = false) {
        auto v = Text(r, key);
        if (!v) return false;
        out = unescape ? UnescapeLineBreaks(*v) : std::move(*v);
        return true;
    };
    auto date = [&](const char* key, DateTime& out) {
        auto v = Text(r, key);
        if (!v) return false;
        auto parsed = DateTime::Parse(*v);
        if (!parsed) return false;
        out = *parsed;
        return true;
    };
    std::string chat;
    // The && chain stops at the first key that is missing or does not convert.
    bool ok = text("gc_check", c.check) && text("gc_check_msg", c.check_msg, true) &&
              text("gc_update_msg", c.update_msg, true) && text("gc_notice", c.check_notice) &&
              text("gc_notice_msg", c.notice_msg, true) && text("gc_version", c.version) &&
              text("gc_test_version", c.test_version) && date("gc_event1", c.event_1) &&
              date("gc_event2", c.event_2) && date("gc_event3", c.event_3) && date("gc_event4", c.event_4) &&
              date("gc_event5", c.event_5) && text("gc_lock_msg", c.lock_msg) && text("gc_lock_menu", c.menu_lock) &&
              text("gc_lock_shop_item", c.store_lock) && text("gc_chat", chat);
    if (!ok) return std::nullopt;
    // The end pointer must reach the end of the text: "12a" would otherwise pass as 12. Empty text
    // and numbers too large for int set ec.
    auto [p, ec] = std::from_chars(chat.data(), chat.data() + chat.size(), c.chat);
    if (ec != std::errc() || p != chat.data() + chat.size()) return std::nullopt;
    return c;
}
