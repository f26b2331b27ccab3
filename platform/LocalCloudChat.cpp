/*
 * Runs a chat session over HTTP form posts and imitates a message push by polling. Connect obtains
 * the token that later calls send, a successful Subscribe sets the channel and the starting
 * message id, and from then on Pull, run from the world's network stage, fetches newer messages
 * for the message handler. Requests go out through Call, and Answer turns a reply into JSON or an
 * error text. The session counter ties connect, subscribe and pull replies to the session that
 * asked.
 */
#include "platform/LocalCloudChat.h"

#include "platform/HttpClient.h"

#include "engine/World.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace platform {

CloudChat* CloudChat::Of(engine::World& world) {
    return world.Service<CloudChat>();
}

CloudChat& CloudChat::Install(engine::World& world, std::shared_ptr<CloudChat> service) {
    return world.SetService<CloudChat>(std::move(service));
}

namespace {

// The JSON object of a reply whose status is "SUCCESS", or the reason there is none.
nlohmann::json Answer(const HttpReply& reply, std::string& error) {
    // Success leaves `error` untouched, so the caller must pass in an empty string to tell it from
    // a failure.
    if (!reply.ok()) {
        error = reply.error.empty() ? ToString(reply.failure) : reply.error;
        return {};
    }
    // The last argument turns parse exceptions off: malformed text yields a discarded value, which
    // the object check below rejects together with arrays and bare numbers.
    auto json = nlohmann::json::parse(reply.body, nullptr, false);
    if (!json.is_object()) {
        error = "the chat service's answer is not JSON";
        return {};
    }
    if (json.value("status", "") != "SUCCESS") {
        auto msg = json.find("msg");
        error = msg != json.end() && msg->is_string() ? msg->get<std::string>() : "refused";
        return {};
    }
    return json;
}

// A missing key, a value that is not a string and the null value of a failed Answer all give an
// empty string.
std::string Text(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Messages of an answer's list; entries without a text content are left out.
std::vector<CloudChatMessage> Messages(const nlohmann::json& answer, std::int64_t* lastId = nullptr) {
    std::vector<CloudChatMessage> out;
    auto list = answer.find("messages");
    if (list == answer.end() || !list->is_array()) return out;
    for (const auto& entry : *list) {
        if (!entry.is_object() || !entry.contains("content") || !entry["content"].is_string()) continue;
        out.push_back({Text(entry, "content"), {Text(entry, "member_id"), Text(entry, "nickname")}});
        // Keeps the highest id, whatever the order of the list: starting from 7, entries 9 and 8
        // leave 9.
        if (lastId && entry.contains("id") && entry["id"].is_number_integer())
            *lastId = std::max(*lastId, entry["id"].get<std::int64_t>());
    }
    return out;
}

}  // namespace

LocalCloudChat::LocalCloudChat(engine::World& world, std::string serviceUrl)
    : world_(world), serviceUrl_(std::move(serviceUrl)) {
    hook_ = world_.AddHook(engine::Stage::Network, [this] { Pull(); });
}

LocalCloudChat::~LocalCloudChat() {
    world_.RemoveHook(engine::Stage::Network, hook_);
}

void LocalCloudChat::Call(const std::string& script, HttpFields fields, std::function<void(const HttpReply&)> done) {
    // The client may deliver a reply after this object is gone; the weak pointer detects that and
    // drops it. This needs a shared_ptr to own the object: without one the lock fails for every
    // reply.
    std::weak_ptr<LocalCloudChat> self = weak_from_this();
    HttpClient::Of(world_).Post(serviceUrl_ + script, std::move(fields),
                                [self, done = std::move(done)](const HttpReply& reply) {
                                    if (self.lock() && done) done(reply);
                                });
}

void LocalCloudChat::Report(const std::string& payload, const std::string& error) {
    if (onError_) onError_(payload, error);
}

void LocalCloudChat::SetRegion(std::string region) { region_ = std::move(region); }
void LocalCloudChat::Initialize(std::string projectId) { projectId_ = std::move(projectId); }
void LocalCloudChat::OnMessage(MessageHandler handler) { onMessage_ = std::move(handler); }
void LocalCloudChat::OnError(ErrorHandler handler) { onError_ = std::move(handler); }

void LocalCloudChat::Connect(std::string memberId, MemberHandler done) {
    // With two connects in a row numbered 1 and 2, the reply to 1 finds session_ at 2 and returns
    // without calling its `done`.
    std::uint64_t session = ++session_;
    token_.clear();
    channel_.clear();
    HttpFields fields{{"project_id", projectId_}, {"user_id", std::move(memberId)}};
    Call("connect.php", std::move(fields), [this, session, done = std::move(done)](const HttpReply& reply) {
        if (session != session_) return;   // a later connect or a disconnect came first
        std::string error;
        auto answer = Answer(reply, error);
        if (error.empty() && Text(answer, "token").empty()) error = "the chat service gave no session";
        CloudChatMember member;
        if (error.empty()) {
            // Stored before `done` runs, so the handler can subscribe at once with the new token.
            token_ = Text(answer, "token");
            member = {Text(answer, "member_id"), Text(answer, "nickname")};
        }
        if (done) done(member, error);
    });
}

void LocalCloudChat::SetNickname(std::string, std::string nickname, MemberHandler done) {
    HttpFields fields{{"token", token_}, {"nickname", std::move(nickname)}};
    Call("nickname.php", std::move(fields), [done = std::move(done)](const HttpReply& reply) {
        std::string error;
        auto answer = Answer(reply, error);
        if (done) done(CloudChatMember{Text(answer, "member_id"), Text(answer, "nickname")}, error);
    });
}

void LocalCloudChat::Subscribe(std::string channelId) {
    std::uint64_t session = session_;
    HttpFields fields{{"token", token_}, {"channel_id", channelId}};
    Call("subscribe.php", std::move(fields), [this, session, channelId](const HttpReply& reply) {
        if (session != session_) return;
        std::string error;
        auto answer = Answer(reply, error);
        if (!error.empty()) return Report(reply.body, error);
        // Pushed from here on: what came after the newest message at the moment of subscribing.
        if (channel_ != channelId) {
            // Subscribing again to the current channel keeps lastSeen_, so messages not yet pulled
            // still arrive. Without an integer last_id the pulls start after 0.
            auto last = answer.find("last_id");
            lastSeen_ = last != answer.end() && last->is_number_integer() ? last->get<std::int64_t>() : 0;
        }
        // Set only on success, and this is what lets Pull begin; until then an earlier channel
        // stays in force.
        channel_ = channelId;
    });
}

void LocalCloudChat::GetMessages(std::string channelId, int offset, int limit, std::string search, std::string query,
                                 std::string sort, ListHandler done) {
    HttpFields fields{{"token", token_},       {"channel_id", std::move(channelId)}, {"offset", std::to_string(offset)},
                      {"limit", std::to_string(limit)}, {"search", std::move(search)}, {"query", std::move(query)},
                      {"sort", std::move(sort)}};
    Call("messages.php", std::move(fields), [done = std::move(done)](const HttpReply& reply) {
        std::string error;
        auto answer = Answer(reply, error);
        if (done) done(error.empty() ? Messages(answer) : std::vector<CloudChatMessage>{}, error);
    });
}

void LocalCloudChat::SendMessage(std::string channelId, std::string content) {
    HttpFields fields{{"token", token_}, {"channel_id", std::move(channelId)}, {"content", std::move(content)}};
    Call("send.php", std::move(fields), [this](const HttpReply& reply) {
        std::string error;
        Answer(reply, error);
        if (!error.empty()) Report(reply.body, error);
    });
}

void LocalCloudChat::Disconnect() {
    // Sent before the token is cleared because the request needs it; nothing waits for the reply.
    if (!token_.empty()) Call("disconnect.php", {{"token", token_}}, {});
    ++session_;
    token_.clear();
    channel_.clear();
    // A pull still in flight now returns at its session check without resetting this flag, which
    // would keep the next session from pulling.
    pulling_ = false;
}

void LocalCloudChat::Pull() {
    if (token_.empty() || channel_.empty() || pulling_ || !onMessage_) return;
    double now = world_.ClockState().realtime;
    if (now < nextPullAt_) return;
    // Counted from the start of the request. A pull at 10.0 allows the next from 10.5; if its
    // reply takes until 10.8, pulling_ holds the next one back until then.
    nextPullAt_ = now + kPullPeriod;
    pulling_ = true;
    std::uint64_t session = session_;
    HttpFields fields{{"token", token_}, {"after", std::to_string(lastSeen_)}};
    Call("pull.php", std::move(fields), [this, session](const HttpReply& reply) {
        if (session != session_) return;
        pulling_ = false;
        std::string error;
        auto answer = Answer(reply, error);
        if (!error.empty()) return Report(reply.body, error);
        // Messages raises lastSeen_ to the batch's highest id before the first handler call. A
        // failed pull leaves it unchanged, so the next asks from the same point.
        for (const auto& message : Messages(answer, &lastSeen_)) {
            if (session != session_ || !onMessage_) return;   // a handler may disconnect
            onMessage_(message);
        }
    });
}

void LocalCloudChat::GetSubscriptions(std::string channelId, int offset, int limit, InfoHandler done) {
    HttpFields fields{{"token", token_}, {"channel_id", std::move(channelId)}, {"offset", std::to_string(offset)},
                      {"limit", std::to_string(limit)}};
    Call("channel.php", std::move(fields), [done = std::move(done)](const HttpReply& reply) {
        std::string error;
        Answer(reply, error);
        // The caller gets the raw body, even on failure; Answer is used only for its error text.
        if (done) done(reply.body, error);
    });
}

void LocalCloudChat::GetChannels(int offset, int limit, InfoHandler done) {
    // An empty channel id goes to the same script as the query for a single channel.
    GetSubscriptions({}, offset, limit, std::move(done));
}

void LocalCloudChat::GetChannel(std::string channelId, std::string uniqueId, InfoHandler done) {
    HttpFields fields{{"token", token_}, {"channel_id", std::move(channelId)}, {"unique_id", std::move(uniqueId)}};
    Call("channel.php", std::move(fields), [done = std::move(done)](const HttpReply& reply) {
        std::string error;
        Answer(reply, error);
        if (done) done(reply.body, error);
    });
}

}  // namespace platform
