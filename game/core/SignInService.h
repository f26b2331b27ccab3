#pragma once
// The identity provider and what comes with it: Google sign-in (the account id the game server
// knows the player by), sign-out, analytics and push messages. Made in the start-up scene, it
// lives for the whole run. On this machine the provider is the local sign-in host (see
// platform/signin), analytics and push are recorded calls.

#include "core/Singleton.h"

#include "platform/signin/GoogleSignIn.h"
#include "platform/signin/GuestSignIn.h"
#include "platform/signin/SignInProvider.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class SignInService : public Singleton<SignInService> {
public:
    struct GoogleConfiguration {
        std::string webClientId;     // a build setting
        bool requestIdToken = true;
    };

    // Completes on the world's thread with the signed-in user id, or failed / cancelled.
    void SignInWithGoogle(std::function<void(const platform::SignInResult&)> done);
    void SignOut();
    void ONNotification();
    void OffNotification();
    void SendToAnalytics(const std::string& eventName);

    bool providerApp = false;        // held once the dependency check reported "available"
    bool auth = false;
    GoogleConfiguration configuration;
    static inline std::string webClientId = "local-web-client";   // build setting
    // The identity service's base address (ends with "/"); empty = the game server's host.
    static inline std::string identityHost;
    // What the provider's dependency check reports on this machine (tests set another status).
    static inline std::string dependencyStatus = "available";
    std::vector<std::string> hostCalls;   // methods asked of the host activity

    platform::GoogleSignIn& google() { return *google_; }
    platform::GuestSignIn& guest() { return *guest_; }

    void Awake() override;
    void Start() override;

private:
    void OnDependencyChecked(const std::string& status);

    std::unique_ptr<platform::GoogleSignIn> google_;
    std::unique_ptr<platform::GuestSignIn> guest_;
};
