#pragma once
// The sign-in host's pages, served beside the game scripts (the stand-in is both hosts):
//
//   GET auth/google_signin?profile=P        -> a user id, the same for every sign-in of profile P
//   GET auth/authorize?...&redirect_uri=R&state=S&login_hint=H[&standin_outcome=fail]
//                                           -> the address R?code=C&state=S (the provider's form post)
//   GET auth/apple_login.php?code=C&state=S -> the address auth/apple_result?status=..&sub=..&state=S
//   GET auth/apple_result?...               -> a small page; the app reads its own address
//
// The provider pages answer with the next address as plain text, which the game's web view
// stand-in follows. Ids are derived from the profile or account name, so they stay stable across
// restarts without storage.

#include "server/HttpFront.h"

#include <optional>
#include <string>

namespace gameserver {

class AuthPages {
public:
    // The page a GET asks for, or nothing when the path is none of these pages. `baseUrl` is
    // "http://127.0.0.1:PORT/" of the running server.
    static std::optional<HttpReply> Handle(const HttpRequest& request, const std::string& baseUrl);

    // The stable ids, public for tests.
    static std::string GoogleUserId(const std::string& profile);
    static std::string AppleSub(const std::string& account);
};

}  // namespace gameserver
