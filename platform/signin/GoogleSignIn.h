#pragma once
// The Google sign-in of this machine: the local sign-in host stands in for the identity
// service and answers every sign-in of one local profile with the same user id. The profile is
// a random token made on the first sign-in and kept in its own owner-only file in the data
// folder ("google_identity"), so a broken preference file never makes a new account.
//
//   GET <host>auth/google_signin?profile=<token>   ->   the user id as plain text

#include "platform/signin/SignInProvider.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace platform {

class GoogleSignIn : public SignInProvider {
public:
    // `host` gives the sign-in host's base address (ends with "/") at each sign-in.
    GoogleSignIn(engine::World& world, std::function<std::string()> host);
    void SignIn(Done done) override;
    void SignOut() override { *signedIn_ = false; }

    bool signedIn() const { return *signedIn_; }
    static constexpr const char* kProfileFile = "google_identity";
    static constexpr const char* kProfileKey = "google_profile";   // where earlier runs kept it
    // The identity service's user ids: "g" and 32 lowercase hex digits.
    static bool IsUserId(std::string_view text);

private:
    std::string Profile();
    static bool IsProfile(std::string_view text);   // 32 lowercase hex digits

    engine::World& world_;
    std::function<std::string()> host_;
    std::shared_ptr<bool> signedIn_ = std::make_shared<bool>(false);   // also tells a late reply we are gone
};

// Hex text of `bytes` random bytes from the kernel's source.
std::string RandomHex(int bytes);

}  // namespace platform
