/*
 * Sets up the Google and guest sign-in objects and holds back what depends on the provider check.
 * Awake creates both objects, Start posts the check to the world, and OnDependencyChecked sets the
 * flags, turns analytics on and applies the player's push choice. Until then SendToAnalytics and
 * SignOut do nothing, while SignInWithGoogle goes ahead without looking at the flags.
 */
#include "core/SignInService.h"

#include "core/GameController.h"
#include "data/DataController.h"

#include "platform/analytics/Analytics.h"
#include "platform/analytics/Push.h"

#include "engine/Log.h"
#include "engine/Prefs.h"

void SignInService::Awake() {
    configuration.webClientId = webClientId;
    configuration.requestIdToken = true;
    // The sign-in host is the game server's host on this machine unless set otherwise.
    google_ = std::make_unique<platform::GoogleSignIn>(engine::World::Current(), [] {
        // Both addresses are read when the lambda runs, not when it is made, so a host set after
        // Awake still counts for later calls.
        return identityHost.empty() ? GameController::server_url : identityHost;
    });
    guest_ = std::make_unique<platform::GuestSignIn>(engine::World::Current(), [] { return DataController::GenerateId(); });
    gameObject().DontDestroyOnLoad();
}

void SignInService::Start() {
    // The provider's check completes later, on the world's thread.
    std::string status = dependencyStatus;
    // The reference goes empty if the service is destroyed before the posted call runs, which a
    // raw this would not show. The status is a copy taken now, so changing dependencyStatus
    // afterwards has no effect on this check.
    engine::Ref<SignInService> self(this);
    engine::World::Current().Post([self, status] {
        if (self) self->OnDependencyChecked(status);
    });
    hostCalls.push_back("UsePiPMode(true)");
}

void SignInService::OnDependencyChecked(const std::string& status) {
    // Any other status leaves both flags unset and the push state untouched.
    if (status != "available") {
        engine::Debug::LogWarning("sign-in provider not available: " + status);
        return;
    }
    providerApp = true;
    auth = true;
    platform::Analytics::Of(engine::World::Current()).SetCollectionEnabled(true);
    // The preference defaults to 1, so a player who never touched the setting is subscribed. Any
    // value other than 1 unsubscribes and deletes the token.
    if (engine::PlayerPrefs::GetInt("push_alert", 1) == 1)
        ONNotification();
    else
        OffNotification();
}

void SignInService::ONNotification() {
    auto& push = platform::Push::Of(engine::World::Current());
    push.SetAutoInitEnabled(true);
    // Nothing is done with a token or a message: the server sends no pushes the game reads.
    push.Subscribe([](const std::string&) {}, [](const std::string&, const std::string&) {});
}

void SignInService::OffNotification() {
    auto& push = platform::Push::Of(engine::World::Current());
    push.SetAutoInitEnabled(false);
    push.Unsubscribe();
    push.DeleteToken();
}

void SignInService::SendToAnalytics(const std::string& eventName) {
    if (providerApp) platform::Analytics::Of(engine::World::Current()).LogEvent(eventName);
}

void SignInService::SignInWithGoogle(std::function<void(const platform::SignInResult&)> done) {
    // google_ is created in Awake, so this must not be called earlier. Ownership of the callback
    // passes to the provider.
    google_->SignIn(std::move(done));
}

void SignInService::SignOut() {
    if (!auth) return;
    google_->SignOut();
}
