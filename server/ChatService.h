#pragma once
// The two chat services of the stand-in, on paths of their own beside the game scripts.
//
// Game chat ("chat/chatUp_2.php", "chat/get_chat_2.php"): the full channel "0" and one channel
// per guild. Both scripts carry the account (`user_id`): a post's name must be that account's
// nickname, a guild channel is posted to and read by that guild's members only, and the rank and
// guild tag stored with a message are the account's, never the request's. A read answers the
// newest kShown messages of the full channel and of the named guild's channel, oldest first, each
// followed by '@', fields joined by '#', then the cursor; "skip" when the cursor names the newest
// of both.
//
// Cloud chat ("cloudchat/..."): one channel, reached with the project id of the configuration.
// A connect names the account and gets a session token; every later call carries the token, so
// nobody posts as another member. Members are known by a keyed hash of the account id, which the
// other players see; the rank part of a message is replaced by the sender's own stage rank.
//
// Messages live in SQLite (its own connection to the server's database), kKept per channel.

#include "server/Scripts.h"
#include "server/ServerConfig.h"
#include "server/Store.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace gameserver {

class StatementCache;

class ChatService {
public:
    static constexpr std::size_t kShown = 30;
    static constexpr std::size_t kKept = 200;
    static constexpr std::size_t kMaxPull = 100;
    static constexpr const char* kUnrankedRank = "1523";   // what an unranked cloud sender shows

    ChatService(Store& store, const std::string& dbPath, const ServerConfig& config);
    ~ChatService();
    ChatService(const ChatService&) = delete;
    ChatService& operator=(const ChatService&) = delete;

    static const std::vector<std::string>& Names();
    static bool Serves(std::string_view script);
    ScriptReply Handle(std::string_view script, const Fields& fields);

    // What a channel holds, oldest first (for tests and checks).
    std::vector<ChatMessage> Messages(const std::string& channel) const;
    // The public id of an account on the cloud chat.
    std::string MemberIdOf(const std::string& userId) const;
    // Why a chat text may not be stored, or nothing when it may.
    std::optional<std::string> ContentProblem(std::string_view content) const;

private:
    class Request;
    ScriptReply Post(const Request& request);
    ScriptReply Read(const Request& request);
    ScriptReply CloudConnect(const Request& request);
    ScriptReply CloudNickname(const Request& request);
    ScriptReply CloudSubscribe(const Request& request);
    ScriptReply CloudMessages(const Request& request);
    ScriptReply CloudSend(const Request& request);
    ScriptReply CloudPull(const Request& request);
    ScriptReply CloudDisconnect(const Request& request);
    ScriptReply CloudChannel(const Request& request);

    // The account of a session token, or none.
    std::optional<std::string> SessionUser(const Request& request) const;
    std::string RankOf(const std::string& nickname) const;
    std::int64_t Insert(const ChatMessage& message);
    std::vector<ChatMessage> Newest(const std::string& channel, std::size_t count, std::size_t offset = 0) const;
    std::vector<ChatMessage> After(const std::string& channel, std::int64_t id, std::size_t count) const;
    std::int64_t NewestId(const std::string& channel) const;

    Store& store_;
    ChatSettings settings_;
    std::vector<std::string> bannedWords_;
    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<StatementCache> cache_;
    std::map<std::string, std::string> sessions_;   // token -> user id; one per account
    std::map<std::string, bool> subscribed_;        // token -> subscribed to the channel
    std::mt19937_64 tokens_{std::random_device{}()};
};

}  // namespace gameserver
