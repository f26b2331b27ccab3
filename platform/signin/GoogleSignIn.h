#pragma once
// The Google sign-in of this machine: the local sign-in host stands in for the identity
// service and answers every sign-in of one local profile with the same user id. The profile is
// a random token kept in the preference store ("google_profile"), made on the first sign-in.
//
//   GET <host>auth/google_signin?profile=<token>   ->   the user id as plain text

#include "platform/signin/SignInProvider.h"

#include <functional>
#include <memory>
#include <string>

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
    static constexpr const char* kProfileKey = "google_profile";

private:
    std::string Profile();

    engine::World& world_;
    std::function<std::string()> host_;
    std::shared_ptr<bool> signedIn_ = std::make_shared<bool>(false);   // also tells a late reply we are gone
};

// Hex text of `bytes` random bytes from the kernel's source.
std::string RandomHex(int bytes);

}  // namespace platform
