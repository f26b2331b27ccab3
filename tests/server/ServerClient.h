#pragma once
// A plain HTTP client against a running gameserver::Server, speaking the wire forms as the game
// sends them: form posts and GETs with percent-encoded query values.

#include "server/Base64.h"
#include "server/FormCodec.h"
#include "server/RecordCheck.h"
#include "server/Server.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace servertest {

struct Reply {
    int status = 0;          // 0 = no answer (connection failed or timed out)
    std::string body;
};

using Form = std::vector<std::pair<std::string, std::string>>;

inline std::string Escape(const std::string& value) {
    return gameserver::FormCodec::Encode(value);
}

inline std::string Query(const Form& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        out += out.empty() ? "" : "&";
        out += Escape(name) + "=" + Escape(value);
    }
    return out;
}

// Base64 of a JSON record, as the game uploads it.
inline std::string Record(const std::string& json) {
    return gameserver::Base64::Encode(json);
}

// The JSON of a record the server takes: every field of the game's record at an empty value of its
// kind, with `changes` laid over it.
inline std::string GameRecord(const nlohmann::ordered_json& changes = nlohmann::ordered_json::object()) {
    using Kind = gameserver::RecordCheck::Kind;
    nlohmann::ordered_json record = nlohmann::ordered_json::object();
    for (const auto& field : gameserver::RecordCheck::Fields()) {
        switch (field.kind) {
            case Kind::Flag: record[field.key] = false; break;
            case Kind::Int: record[field.key] = 0; break;
            case Kind::Text: record[field.key] = ""; break;
            case Kind::Array: record[field.key] = nlohmann::ordered_json::array(); break;
            case Kind::Object: record[field.key] = nlohmann::ordered_json::object(); break;
        }
    }
    for (const auto& [key, value] : changes.items()) record[key] = value;
    return record.dump();
}

class ServerClient {
public:
    explicit ServerClient(int port) : client_("127.0.0.1", port) {
        client_.set_connection_timeout(5);
        client_.set_read_timeout(15);
    }

    Reply Post(const std::string& script, const Form& form) {
        // Sent as the raw urlencoded body, so field order and repeated fields go out as given.
        return Wrap(client_.Post(("/" + script).c_str(), Query(form), "application/x-www-form-urlencoded"));
    }
    Reply Get(const std::string& script, const Form& query = {}) {
        // Appended piece by piece: GCC 12 at -O3 warns falsely on "literal" + string here.
        std::string path = "/";
        path += script;
        if (!query.empty()) path.append("?").append(Query(query));
        return Wrap(client_.Get(path.c_str()));
    }
    // A path sent exactly as written (for queries the game builds by hand).
    Reply GetRaw(const std::string& pathAndQuery) { return Wrap(client_.Get(pathAndQuery.c_str())); }

private:
    static Reply Wrap(const httplib::Result& result) {
        if (!result) return Reply{};
        return Reply{result->status, result->body};
    }

    httplib::Client client_;
};

}  // namespace servertest

namespace servertest {

// A database file in a fresh temporary folder, removed with the object.
class TempDb {
public:
    TempDb() {
        static std::atomic<int> counter{0};
        dir_ = std::filesystem::temp_directory_path() /
               ("gameserver-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir_);
    }
    ~TempDb() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::string path() const { return (dir_ / "game.sqlite").string(); }
    std::filesystem::path dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

}  // namespace servertest
