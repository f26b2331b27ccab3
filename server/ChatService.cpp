// Sections: storage | dispatch | game chat | cloud chat
#include "server/ChatService.h"

#include "server/SqliteStatements.h"
#include "server/Validation.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace gameserver {

// --- Storage ----------------------------------------------------------------------------------

namespace {

// The game chat sends these words as its whole reply, the cloud chat as the "status" member of a
// JSON object.
constexpr const char* kDone = "SUCCESS";
constexpr const char* kFailed = "FAIL";
// Read's whole reply when the client's cursor is still current.
constexpr const char* kSkip = "skip";

ScriptReply Refused(const std::string& why) {
    return JsonReply({{"status", kFailed}, {"msg", why}});
}

// Reads columns by position, so the SELECT lists of Newest and After must both keep this order.
// The rows stay in the order of the query.
std::vector<ChatMessage> ReadMessages(Statement& query) {
    std::vector<ChatMessage> out;
    while (query.Step()) {
        ChatMessage m;
        m.id = query.Int(0);
        m.channel = query.Text(1);
        m.rank = query.Text(2);
        m.nickname = query.Text(3);
        m.content = query.Text(4);
        m.skin = query.Text(5);
        m.guildName = query.Text(6);
        m.memberId = query.Text(7);
        out.push_back(std::move(m));
    }
    return out;
}

// IsCount is the gate here: the outcome of from_chars is not looked at, so a text has to pass the
// check before it is parsed.
std::optional<std::int64_t> ReadCount(std::string_view text) {
    if (!Validation::IsCount(text)) return std::nullopt;
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

// Opens a database connection of the chat's own and creates the table on first use. A constructor
// that throws never gets its destructor run, so each failure path closes the handle itself.
ChatService::ChatService(Store& store, const std::string& dbPath, const ServerConfig& config)
    : store_(store), settings_(config.chat), bannedWords_(config.bannedWords) {
    if (sqlite3_open(dbPath.c_str(), &db_) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails. Its message belongs to that
        // handle, so it is copied before the close.
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("chat database: open " + dbPath + ": " + message);
    }
    try {
        // Waits up to 5 seconds for a lock held by another connection instead of failing at once.
        sqlite3_busy_timeout(db_, 5000);
        // Synchronous is per connection, so the chat connection sets it as the accounts' one does.
        UseWalNormalSync(db_);
        // AUTOINCREMENT never gives out an id again, even after the newest rows are deleted. The
        // cursors of Read and CloudPull depend on ids that only grow.
        Exec(db_,
             "CREATE TABLE IF NOT EXISTS chat_messages (id INTEGER PRIMARY KEY AUTOINCREMENT, channel TEXT NOT NULL,"
             " rank TEXT NOT NULL, nickname TEXT NOT NULL, content TEXT NOT NULL, skin TEXT NOT NULL,"
             " guild_name TEXT NOT NULL, member_id TEXT NOT NULL DEFAULT '');"
             "CREATE INDEX IF NOT EXISTS chat_by_channel ON chat_messages (channel, id);");
        cache_ = std::make_unique<StatementCache>(db_);
    } catch (...) {
        sqlite3_close(db_);
        throw;
    }
}

ChatService::~ChatService() {
    // The cached statements have to go first: sqlite3_close refuses to close a connection that
    // still has unfinalized statements.
    cache_.reset();
    sqlite3_close(db_);
}

// Adds the message and trims its channel in one transaction. With a kKept of 3 and ids 4, 7, 8 and
// 9 in the channel, the sub-select skips three rows and finds 4, so only 4 goes. While the channel
// has no more than kKept rows the sub-select gives NULL, and a comparison with NULL deletes
// nothing.
std::int64_t ChatService::Insert(const ChatMessage& m) {
    Transaction tx(*cache_);
    Statement(*cache_,
              "INSERT INTO chat_messages (channel, rank, nickname, content, skin, guild_name, member_id)"
              " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
        .Bind(1, m.channel)
        .Bind(2, m.rank)
        .Bind(3, m.nickname)
        .Bind(4, m.content)
        .Bind(5, m.skin)
        .Bind(6, m.guildName)
        .Bind(7, m.memberId)
        .Run();
    // The id column is an INTEGER PRIMARY KEY and thus the rowid itself. The value is per
    // connection, so no other insert may run on db_ before it is read; Handle's lock sees to that.
    std::int64_t id = sqlite3_last_insert_rowid(db_);
    // Only the newest kKept of the channel stay: all up to the (kKept+1)-th newest go, found on
    // the channel index rather than by a list of the kept.
    Statement(*cache_,
              "DELETE FROM chat_messages WHERE channel = ?1 AND id <="
              " (SELECT id FROM chat_messages WHERE channel = ?1 ORDER BY id DESC LIMIT 1 OFFSET ?2)")
        .Bind(1, m.channel)
        .Bind(2, static_cast<std::int64_t>(kKept))
        .Run();
    tx.Commit();
    return id;
}

// Counts from the newest end but returns oldest first. With ids 1 to 10, a count of 3 and an
// offset of 2, the query finds 8, 7, 6 and the result is 6, 7, 8. It takes no lock itself:
// Messages and Handle hold mutex_ around it.
std::vector<ChatMessage> ChatService::Newest(const std::string& channel, std::size_t count, std::size_t offset) const {
    Statement query(*cache_,
                    "SELECT id, channel, rank, nickname, content, skin, guild_name, member_id FROM chat_messages"
                    " WHERE channel = ?1 ORDER BY id DESC LIMIT ?2 OFFSET ?3");
    query.Bind(1, channel).Bind(2, static_cast<std::int64_t>(count)).Bind(3, static_cast<std::int64_t>(offset));
    auto newestFirst = ReadMessages(query);
    std::reverse(newestFirst.begin(), newestFirst.end());
    return newestFirst;
}

// Takes the oldest messages past `id`, not the newest, so a reader that is far behind gets them in
// order and can go on from the last id it received without a gap.
std::vector<ChatMessage> ChatService::After(const std::string& channel, std::int64_t id, std::size_t count) const {
    Statement query(*cache_,
                    "SELECT id, channel, rank, nickname, content, skin, guild_name, member_id FROM chat_messages"
                    " WHERE channel = ?1 AND id > ?2 ORDER BY id LIMIT ?3");
    query.Bind(1, channel).Bind(2, id).Bind(3, static_cast<std::int64_t>(count));
    return ReadMessages(query);
}

// MAX over an empty channel is NULL, which COALESCE turns into 0, a value below every id the table
// gives out.
std::int64_t ChatService::NewestId(const std::string& channel) const {
    Statement query(*cache_, "SELECT COALESCE(MAX(id), 0) FROM chat_messages WHERE channel = ?1");
    query.Bind(1, channel);
    return query.Step() ? query.Int(0) : 0;
}

// For callers outside a request: it takes mutex_ itself, whereas the query helpers rely on their
// caller holding it.
std::vector<ChatMessage> ChatService::Messages(const std::string& channel) const {
    std::lock_guard lock(mutex_);
    return Newest(channel, kKept);
}

// A keyed hash of the account id, so other members can tell senders apart without being shown the
// account id. The same user keeps the same member id as long as memberKey stays; rows already
// stored keep the id they were written with.
std::string ChatService::MemberIdOf(const std::string& userId) const {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), settings_.memberKey.data(), static_cast<int>(settings_.memberKey.size()),
         reinterpret_cast<const unsigned char*>(userId.data()), userId.size(), digest, &length);
    std::string hex;
    char pair[3];
    // Half of the 32 digest bytes is used, which gives 32 hex digits.
    for (unsigned int i = 0; i < 16 && i < length; ++i) {
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

// Nothing means the text is accepted; otherwise the result is a message for the player. CloudSend
// passes that message on, while Post only looks at whether there is one.
std::optional<std::string> ChatService::ContentProblem(std::string_view content) const {
    switch (Validation::CheckChatText(content, bannedWords_)) {
        case Validation::GuildText::Ok: return std::nullopt;
        case Validation::GuildText::Length: return "글자 수가 맞지 않습니다.";
        case Validation::GuildText::Banned: return "금지어가 포함된 단어입니다.";
        case Validation::GuildText::DigitsOnly:
        case Validation::GuildText::Symbol:
        case Validation::GuildText::Separator: return "특수문자는 포함할 수 없습니다.";
        // Leaves the switch for the general refusal below.
        case Validation::GuildText::NotUtf8: break;
    }
    return "잘못된 요청입니다.";
}

// The game chat shows "-" for a player without a stage rank; CloudSend has its own rule with
// kUnrankedRank.
std::string ChatService::RankOf(const std::string& nickname) const {
    auto rank = store_.StageRank(nickname);
    return rank ? std::to_string(*rank) : "-";
}

// --- Dispatch ---------------------------------------------------------------------------------

class ChatService::Request {
public:
    explicit Request(const Fields& fields) {
        // emplace keeps the first value of a name and reports the second as not inserted, which
        // marks the whole request as duplicated.
        for (const auto& [name, value] : fields)
            if (!values_.emplace(name, value).second) duplicated_ = true;
    }
    bool duplicated() const { return duplicated_; }
    // A missing field reads as an empty string, so a handler can't tell it from one sent empty.
    // The reference stays good for the life of the request because the map is not changed after
    // construction; CloudSend keeps a view into it.
    const std::string& Get(const std::string& name) const {
        static const std::string empty;
        auto it = values_.find(name);
        return it == values_.end() ? empty : it->second;
    }

private:
    std::map<std::string, std::string> values_;
    bool duplicated_ = false;
};

const std::vector<std::string>& ChatService::Names() {
    // Serves answers from this list and Handle from its own comparisons, so a new script has to be
    // added in both. One that is only listed here gets the 404 reply.
    static const std::vector<std::string> names = {
        "chat/chatUp_2.php",         "chat/get_chat_2.php",    "cloudchat/connect.php",
        "cloudchat/nickname.php",    "cloudchat/subscribe.php", "cloudchat/messages.php",
        "cloudchat/send.php",        "cloudchat/pull.php",     "cloudchat/disconnect.php",
        "cloudchat/channel.php"};
    return names;
}

bool ChatService::Serves(std::string_view script) {
    const auto& names = Names();
    return std::find(names.begin(), names.end(), script) != names.end();
}

ScriptReply ChatService::Handle(std::string_view script, const Fields& fields) {
    Request request(fields);
    // A field given twice could be read one way by a check and another by the write.
    if (request.duplicated()) return script.starts_with("chat/") ? TextReply("") : Refused("잘못된 요청입니다.");
    // Held for the whole request, since the sessions, the subscriptions, the token generator and
    // the database connection are shared by all handlers. The handlers below count on it and take
    // no lock.
    std::lock_guard lock(mutex_);
    if (script == "chat/chatUp_2.php") return Post(request);
    if (script == "chat/get_chat_2.php") return Read(request);
    if (script == "cloudchat/connect.php") return CloudConnect(request);
    if (script == "cloudchat/nickname.php") return CloudNickname(request);
    if (script == "cloudchat/subscribe.php") return CloudSubscribe(request);
    if (script == "cloudchat/messages.php") return CloudMessages(request);
    if (script == "cloudchat/send.php") return CloudSend(request);
    if (script == "cloudchat/pull.php") return CloudPull(request);
    if (script == "cloudchat/disconnect.php") return CloudDisconnect(request);
    if (script == "cloudchat/channel.php") return CloudChannel(request);
    return ScriptReply{404, "not found"};
}

// --- Game chat --------------------------------------------------------------------------------

// The reply is ignored by the game; "SUCCESS" or a refusal text for whoever reads it.
ScriptReply ChatService::Post(const Request& request) {
    const std::string& name = request.Get("name");
    const std::string& skin = request.Get("skin_index");
    const std::string& content = request.Get("content");
    const std::string& channel = request.Get("channel");
    if (!Validation::IsPlainText(name, Validation::kMaxNameBytes) || name.empty()) return TextReply(kFailed);
    // "0" is accepted beside the names that IsSkinName knows.
    if (skin != "0" && !Validation::IsSkinName(skin)) return TextReply(kFailed);
    if (ContentProblem(content)) return TextReply(kFailed);
    // The sender is the account of the request, and the name must be its own.
    const std::string& userId = request.Get("user_id");
    if (!Validation::IsId(userId)) return TextReply(kFailed);
    auto account = store_.FindAccountHead(userId);
    if (!account || account->banned || account->nickname != name) return TextReply(kFailed);
    std::optional<std::string> guild = store_.GuildNameOf(userId);
    // Channel "0" is open to every account that got this far. Any other channel is named after a
    // guild, and the sender must be in that guild.
    if (channel != "0" && (!guild || *guild != channel)) return TextReply(kFailed);

    ChatMessage message;
    message.channel = channel;
    // Rank, name and guild are stored as they are at sending, so a later change does not alter
    // messages already written.
    message.rank = RankOf(name);
    message.nickname = name;
    message.content = content;
    message.skin = skin;
    message.guildName = guild.value_or("");
    Insert(message);
    return TextReply(kDone);
}

namespace {

// Each message is five fields split by '#' and closed by '@': rank 12, Ann, "hi", skin 0 and no
// guild give "12#Ann#hi#0#@".
std::string Section(const std::vector<ChatMessage>& messages) {
    std::string out;
    for (const auto& m : messages)
        out += m.rank + "#" + m.nickname + "#" + m.content + "#" + m.skin + "#" + m.guildName + "@";
    return out;
}

}  // namespace

// The reply has three parts split by "<br/>": the messages of channel "0", those of the guild
// channel, and the cursor to send back as client_chat_num. A refused reader gets an empty text.
ScriptReply ChatService::Read(const Request& request) {
    const std::string& channel = request.Get("channel");
    const std::string& cursor = request.Get("client_chat_num");
    if (channel.empty()) return TextReply("");
    // A guild channel is read by that guild's members only.
    if (channel != "0") {
        const std::string& userId = request.Get("user_id");
        if (!Validation::IsId(userId)) return TextReply("");
        auto account = store_.FindAccountHead(userId);
        std::optional<std::string> guild = store_.GuildNameOf(userId);
        if (!account || account->banned || !guild || *guild != channel) return TextReply("");
    }
    // The cursor joins the newest ids of both channels: 57 and 12 give "57.12". It is compared as
    // text, so a new message in either channel makes it differ and brings a full reply instead of
    // "skip".
    std::int64_t fullId = NewestId("0");
    std::int64_t guildId = channel == "0" ? 0 : NewestId(channel);
    std::string now = std::to_string(fullId) + "." + std::to_string(guildId);
    if (cursor == now) return TextReply(kSkip);
    std::string reply = Section(Newest("0", kShown)) + "<br/>";
    // For channel "0" the guild part stays empty, but its "<br/>" is still sent, so the cursor is
    // the third part in both cases.
    if (channel != "0") reply += Section(Newest(channel, kShown));
    return TextReply(reply + "<br/>" + now);
}

// --- Cloud chat -------------------------------------------------------------------------------

namespace {

// The rank has no member of its own here: CloudSend writes it at the front of the content.
nlohmann::ordered_json MessageJson(const ChatMessage& m) {
    return {{"id", m.id}, {"content", m.content}, {"member_id", m.memberId}, {"nickname", m.nickname}};
}

nlohmann::ordered_json MessageList(const std::vector<ChatMessage>& messages) {
    auto list = nlohmann::ordered_json::array();
    for (const auto& m : messages) list.push_back(MessageJson(m));
    return list;
}

}  // namespace

// Turns the token into the account that connected with it. A missing token reads as "" and finds
// nothing, because the stored tokens are 32 digits long.
std::optional<std::string> ChatService::SessionUser(const Request& request) const {
    auto it = sessions_.find(request.Get("token"));
    if (it == sessions_.end()) return std::nullopt;
    return it->second;
}

ScriptReply ChatService::CloudConnect(const Request& request) {
    const std::string& userId = request.Get("user_id");
    // With no project id configured every connect is refused, and without a session the other
    // cloud scripts have nothing to offer but refusals and the disconnect.
    if (settings_.projectId.empty() || request.Get("project_id") != settings_.projectId)
        return Refused("잘못된 프로젝트입니다.");
    if (!Validation::IsId(userId)) return Refused("잘못된 요청입니다.");
    auto account = store_.FindAccountHead(userId);
    if (!account || account->banned || account->nickname.empty()) return Refused("존재하지 않는 계정입니다.");
    // One session per account: a new connect ends the old one.
    std::erase_if(sessions_, [&](const auto& entry) {
        // Subscriptions are keyed by token, so the old one is dropped together with its session;
        // left behind, it would still be counted by CloudChannel.
        if (entry.second == userId) subscribed_.erase(entry.first);
        return entry.second == userId;
    });
    // Two 64-bit values of 16 padded hex digits each, plus the terminating zero.
    char token[33];
    std::snprintf(token, sizeof token, "%016llx%016llx", static_cast<unsigned long long>(tokens_()),
                  static_cast<unsigned long long>(tokens_()));
    sessions_[token] = userId;
    return JsonReply({{"status", kDone}, {"member_id", MemberIdOf(userId)}, {"nickname", account->nickname},
                 {"token", token}});
}

// The member's nickname is the account's; another one is refused.
ScriptReply ChatService::CloudNickname(const Request& request) {
    auto userId = SessionUser(request);
    if (!userId) return Refused("연결되지 않았습니다.");
    // Read afresh rather than remembered from the connect, so a name changed since then is the one
    // compared.
    auto account = store_.FindAccountHead(*userId);
    if (!account || account->nickname != request.Get("nickname")) return Refused("닉네임이 다릅니다.");
    return JsonReply({{"status", kDone}, {"member_id", MemberIdOf(*userId)}, {"nickname", account->nickname}});
}

ScriptReply ChatService::CloudSubscribe(const Request& request) {
    if (!SessionUser(request)) return Refused("연결되지 않았습니다.");
    if (request.Get("channel_id") != settings_.channelId) return Refused("존재하지 않는 채널입니다.");
    subscribed_[request.Get("token")] = true;
    // last_id is the starting point for pulling: after a reply of 40, a pull with after=40 brings
    // messages from 41 on.
    return JsonReply({{"status", kDone}, {"last_id", NewestId(settings_.channelId)}});
}

ScriptReply ChatService::CloudMessages(const Request& request) {
    if (!SessionUser(request)) return Refused("연결되지 않았습니다.");
    if (request.Get("channel_id") != settings_.channelId) return Refused("존재하지 않는 채널입니다.");
    auto offset = ReadCount(request.Get("offset"));
    auto limit = ReadCount(request.Get("limit"));
    const std::string& sort = request.Get("sort");
    // Both numbers are bounded before they are cast to size_t for the query. A limit above
    // kMaxPull is refused, not cut down.
    if (!offset || !limit || *limit > static_cast<std::int64_t>(kMaxPull) || *offset > static_cast<std::int64_t>(kKept) ||
        (sort != "desc" && sort != "asc"))
        return Refused("잘못된 요청입니다.");
    auto messages = Newest(settings_.channelId, static_cast<std::size_t>(*limit), static_cast<std::size_t>(*offset));
    // Newest returns oldest first, so "asc" is ready as it is. The sort only turns the page round:
    // offset counts from the newest message either way.
    if (sort == "desc") std::reverse(messages.begin(), messages.end());
    return JsonReply({{"status", kDone}, {"messages", MessageList(messages)}});
}

// The rank part is the sender's own: its stage rank, 0 for a configured game master, kUnrankedRank
// when it has none; whatever the client put before the first '/' is dropped.
ScriptReply ChatService::CloudSend(const Request& request) {
    auto userId = SessionUser(request);
    if (!userId) return Refused("연결되지 않았습니다.");
    if (request.Get("channel_id") != settings_.channelId) return Refused("존재하지 않는 채널입니다.");
    std::string_view content = request.Get("content");
    // Only a whole number before the first '/' is taken off: "12/hi" becomes "hi", "and/or" stays
    // as it is, and "1/2/x" becomes "2/x". The text check below then sees the message without the
    // client's rank.
    if (auto slash = content.find('/'); slash != std::string_view::npos) {
        std::string_view prefix = content.substr(0, slash);
        if (Validation::IsInteger(prefix)) content.remove_prefix(slash + 1);
    }
    if (auto problem = ContentProblem(content)) return Refused(*problem);
    // Looked up on every send, so a ban that came after the connect takes effect with the next
    // message.
    auto account = store_.FindAccountHead(*userId);
    if (!account || account->banned) return Refused("존재하지 않는 계정입니다.");

    std::string rank;
    if (std::find(settings_.gameMasters.begin(), settings_.gameMasters.end(), *userId) != settings_.gameMasters.end()) {
        rank = "0";
    } else {
        auto stage = store_.StageRank(account->nickname);
        // "0" marks a game master, so a stage rank of 0 or less is sent as kUnrankedRank and not
        // as a number.
        rank = stage && *stage > 0 ? std::to_string(*stage) : kUnrankedRank;
    }
    ChatMessage message;
    message.channel = settings_.channelId;
    message.rank = rank;
    message.nickname = account->nickname;
    // The rank travels inside the content, as in "12/hi", because MessageJson sends no rank of its
    // own.
    message.content = rank + "/" + std::string(content);
    message.memberId = MemberIdOf(*userId);
    // The id has to be filled in before the reply is built, so that the sender sees the same id a
    // later pull will bring.
    message.id = Insert(message);
    return JsonReply({{"status", kDone}, {"message", MessageJson(message)}});
}

// The push of the service: what came to the subscribed channel after the message `after`.
ScriptReply ChatService::CloudPull(const Request& request) {
    if (!SessionUser(request)) return Refused("연결되지 않았습니다.");
    auto subscription = subscribed_.find(request.Get("token"));
    // A connected client that has not subscribed gets an empty list with success, not a refusal.
    if (subscription == subscribed_.end() || !subscription->second) return JsonReply({{"status", kDone}, {"messages", nlohmann::ordered_json::array()}});
    auto after = ReadCount(request.Get("after"));
    if (!after) return Refused("잘못된 요청입니다.");
    // One pull brings at most kMaxPull messages; the next one, with the last received id as
    // `after`, brings the rest.
    return JsonReply({{"status", kDone}, {"messages", MessageList(After(settings_.channelId, *after, kMaxPull))}});
}

ScriptReply ChatService::CloudDisconnect(const Request& request) {
    // Erasing an unknown key does nothing, so a repeated disconnect or a token that has already
    // been replaced is answered with success too.
    subscribed_.erase(request.Get("token"));
    sessions_.erase(request.Get("token"));
    return JsonReply({{"status", kDone}});
}

ScriptReply ChatService::CloudChannel(const Request& request) {
    if (!SessionUser(request)) return Refused("연결되지 않았습니다.");
    // Counts subscribed tokens. As a new connect removes the account's old token, an account
    // counts once at most, but one that never disconnects stays in the count.
    std::int64_t subscribers = std::count_if(subscribed_.begin(), subscribed_.end(), [](const auto& e) { return e.second; });
    return JsonReply({{"status", kDone},
                 {"channels", nlohmann::ordered_json::array(
                                  {{{"channel_id", settings_.channelId}, {"unique_id", "all"}, {"subscribers", subscribers}}})}});
}

}  // namespace gameserver
