#pragma once
// An identity provider the game signs in with. Sign-ins complete asynchronously; the completion
// always runs on the world's thread, in a later frame than the call.
//
//   provider.SignIn([](const platform::SignInResult& r) { if (r.ok()) Use(r.userId); });
//
// The stand-ins of this machine can be told to fail or to be cancelled, so every road of the
// callers can be driven.

#include <functional>
#include <string>

namespace platform {

enum class SignInStatus { Success, Failed, Cancelled };

struct SignInResult {
    SignInStatus status = SignInStatus::Failed;
    std::string userId;          // set on success only
    std::string error;           // a readable reason, for the log

    bool ok() const { return status == SignInStatus::Success && !userId.empty(); }
};

// What a stand-in does on its next sign-ins.
enum class SignInBehaviour { Complete, Fail, Cancel };

class SignInProvider {
public:
    using Done = std::function<void(const SignInResult&)>;

    virtual ~SignInProvider() = default;
    virtual void SignIn(Done done) = 0;
    virtual void SignOut() {}

    SignInBehaviour behaviour = SignInBehaviour::Complete;
};

// Ids that arrive from outside (a provider, a page address, the preference file) are used only
// when they hold these characters: A-Z a-z 0-9 . _ - and 1 to 128 of them.
bool IsValidAccountId(const std::string& id);

}  // namespace platform
