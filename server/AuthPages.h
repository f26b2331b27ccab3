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

#include <functional>
#include <string>

namespace httplib {
class Server;
}

namespace gameserver {

class AuthPages {
public:
    // `baseUrl` gives "http://127.0.0.1:PORT/" while the server runs.
    static void Register(httplib::Server& http, std::function<std::string()> baseUrl);

    // The stable ids, public for tests.
    static std::string GoogleUserId(const std::string& profile);
    static std::string AppleSub(const std::string& account);
};

}  // namespace gameserver
