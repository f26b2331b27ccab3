/*
 * Answers the sign-in pages without keeping any state: each reply is worked out from the query and
 * the base URL alone. Google sign-in ends in one request. The Apple path is a chain: authorize
 * returns the address of apple_login.php, which in turn returns the address of apple_result, with
 * the state carried along in the query. Other paths and methods yield no reply, which leaves the
 * request to the caller.
 */
#include "server/AuthPages.h"

#include "server/Validation.h"

#include <cstdint>
#include <cstdio>

namespace gameserver {

namespace {

std::string Hex64(std::uint64_t v) {
    // Sixteen digits and the terminating zero; the padding keeps the width fixed for small values
    // too.
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// FNV-1a with a salt: ids only need to be stable and distinct, the profile itself is random.
std::uint64_t Hash(const std::string& salt, const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    // The 0x1F between them keeps salt and text apart: without it "ab" + "c" and "a" + "bc" would
    // hash alike.
    for (char c : salt + '\x1f' + text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

bool IsToken(const std::string& text, std::size_t max) {
    return !text.empty() && text.size() <= max && Validation::IsId(text, max);
}

// The first value of a query field, or "".
std::string Param(const HttpRequest& req, const char* name) {
    for (const auto& [key, value] : req.params)
        if (key == name) return value;
    return {};
}

HttpReply Plain(int status, const std::string& body) {
    return HttpReply{status, body};
}

}  // namespace

std::string AuthPages::GoogleUserId(const std::string& profile) {
    // Two differently salted 64-bit hashes make a 33-character id: the letter and 32 hex digits.
    return "g" + Hex64(Hash("google-a", profile)) + Hex64(Hash("google-b", profile));
}

std::string AuthPages::AppleSub(const std::string& account) {
    return "a" + Hex64(Hash("apple-a", account)) + Hex64(Hash("apple-b", account));
}

std::optional<HttpReply> AuthPages::Handle(const HttpRequest& req, const std::string& baseUrl) {
    if (req.method != "GET") return std::nullopt;

    if (req.path == "/auth/google_signin") {
        std::string profile = Param(req, "profile");
        if (!IsToken(profile, 64)) return Plain(400, "");
        return Plain(200, GoogleUserId(profile));
    }

    if (req.path == "/auth/authorize") {
        std::string state = Param(req, "state");
        std::string redirect = Param(req, "redirect_uri");
        std::string account = Param(req, "login_hint");
        // Only our own redirect page: the provider hands the code to the registered address alone.
        if (!IsToken(state, 64) || redirect != baseUrl + "auth/apple_login.php" ||
            !Validation::IsPlainText(account, 64) || account.empty() || Param(req, "client_id").empty())
            return Plain(400, "");
        // An AppleSub starts with "a", so no account's code can equal "denied", which
        // apple_login.php turns into status=fail.
        std::string code = Param(req, "standin_outcome") == "fail" ? "denied" : AppleSub(account);
        return Plain(200, redirect + "?code=" + code + "&state=" + state);
    }

    if (req.path == "/auth/apple_login.php") {
        std::string code = Param(req, "code");
        std::string state = Param(req, "state");
        if (!IsToken(code, 64) || !IsToken(state, 64)) return Plain(400, "");
        std::string result = baseUrl + "auth/apple_result?state=" + state;
        result += code == "denied" ? "&status=fail" : "&status=success&sub=" + code;
        return Plain(200, result);
    }

    if (req.path == "/auth/apple_result")
        return HttpReply{200, "<html><body>로그인 처리 중...</body></html>", "text/html; charset=utf-8"};
    return std::nullopt;
}

}  // namespace gameserver
