#pragma once
// What a finished request hands back: a reply, or the reason there is none.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class HttpFailure : std::uint8_t {
    None,        // a reply with a non-error status arrived in time
    Refused,     // the address is not one we may talk to (plain HTTP off loopback, other schemes, malformed)
    Connection,  // no connection, name lookup, TLS or transfer failure
    Timeout,     // no complete reply within the request's time-out
    Status,      // the server answered with an error status (400 and up)
    Oversized,   // the reply body grew past the client's limit
    Aborted,     // the client shut down before the reply came
};

const char* ToString(HttpFailure failure);

struct HttpReply {
    HttpFailure failure = HttpFailure::None;
    long status = 0;        // HTTP status; 0 when no status line arrived
    std::string body;       // the reply body as text; may be empty
    std::string error;      // a readable reason, for the log

    bool ok() const { return failure == HttpFailure::None; }
    const std::string& text() const { return body; }
};

// Form fields or query values, sent in this order.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

}  // namespace platform
