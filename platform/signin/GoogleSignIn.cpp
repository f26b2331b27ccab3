#include "platform/signin/GoogleSignIn.h"

#include "platform/HttpClient.h"

#include "engine/Prefs.h"
#include "engine/World.h"

#include <sys/random.h>

namespace platform {

std::string RandomHex(int bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    while (static_cast<int>(out.size()) < bytes * 2) {
        unsigned char buf[16];
        ssize_t got = ::getrandom(buf, sizeof buf, 0);
        for (ssize_t i = 0; i < got && static_cast<int>(out.size()) < bytes * 2; ++i) {
            out += kHex[buf[i] >> 4];
            out += kHex[buf[i] & 15];
        }
    }
    return out;
}

GoogleSignIn::GoogleSignIn(engine::World& world, std::function<std::string()> host)
    : world_(world), host_(std::move(host)) {}

std::string GoogleSignIn::Profile() {
    std::string profile = engine::PlayerPrefs::GetString(kProfileKey);
    if (profile.empty()) {
        profile = RandomHex(16);
        engine::PlayerPrefs::SetString(kProfileKey, profile);
    }
    return profile;
}

void GoogleSignIn::SignIn(Done done) {
    if (behaviour != SignInBehaviour::Complete) {
        SignInResult result;
        result.status = behaviour == SignInBehaviour::Cancel ? SignInStatus::Cancelled : SignInStatus::Failed;
        result.error = behaviour == SignInBehaviour::Cancel ? "cancelled by the player" : "sign-in failed";
        world_.Post([done = std::move(done), result] {
            if (done) done(result);
        });
        return;
    }
    std::string url = (host_ ? host_() : std::string()) + "auth/google_signin";
    HttpFields query{{"profile", Profile()}};
    HttpClient::Of(world_).Get(std::move(url), std::move(query), [state = std::weak_ptr<bool>(signedIn_), done = std::move(done)](const HttpReply& reply) {
        auto signedIn = state.lock();
        if (!signedIn) return;
        SignInResult result;
        if (!reply.ok()) {
            result.error = std::string("identity service: ") + ToString(reply.failure);
        } else if (!IsValidAccountId(reply.text())) {
            result.error = "identity service: not a user id";
        } else {
            result.status = SignInStatus::Success;
            result.userId = reply.text();
            *signedIn = true;
        }
        if (done) done(result);
    });
}

}  // namespace platform
