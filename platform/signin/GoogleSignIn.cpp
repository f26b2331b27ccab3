/*
 * Signs a player in by sending a stored profile token to the sign-in host and accepting the reply
 * only when it has the form of a user id. The token comes from its file, else from the
 * preferences, else from fresh random bytes, and is written back so later sign-ins send the same
 * one. Forced failures and cancellations are posted to the world without touching the file or the
 * host.
 */
#include "platform/signin/GoogleSignIn.h"

#include "platform/HttpClient.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/random.h>

namespace platform {

std::string RandomHex(int bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    while (static_cast<int>(out.size()) < bytes * 2) {
        unsigned char buf[16];
        ssize_t got = ::getrandom(buf, sizeof buf, 0);
        // On failure getrandom returns -1, so this loop adds nothing and the outer one asks again.
        for (ssize_t i = 0; i < got && static_cast<int>(out.size()) < bytes * 2; ++i) {
            // High half first: the byte 0x3f becomes "3f".
            out += kHex[buf[i] >> 4];
            out += kHex[buf[i] & 15];
        }
    }
    return out;
}

bool GoogleSignIn::IsUserId(std::string_view text) {
    // The length test comes first, so text[0] is never read from an empty text.
    return text.size() == 33 && text[0] == 'g' && IsProfile(text.substr(1));
}

GoogleSignIn::GoogleSignIn(engine::World& world, std::function<std::string()> host)
    : world_(world), host_(std::move(host)) {}

std::string GoogleSignIn::Profile() {
    namespace fs = std::filesystem;
    const fs::path file = world_.config().dataDir / kProfileFile;
    std::error_code ec;
    if (fs::exists(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        std::string profile((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The whole file must be the 32 digits; even a trailing newline counts as unreadable.
        if (IsProfile(profile)) return profile;
        fs::path kept = engine::KeepCorruptCopy(file);
        world_.Messages().Write(engine::LogType::Error, "sign-in identity " + file.string() + " is unreadable; kept as " +
                                                            kept.string() + ", a new one is made");
    }
    // Earlier runs kept the profile among the preferences: carry it over once.
    auto& prefs = world_.Preferences();
    std::string profile = prefs.GetString(kProfileKey);
    if (!IsProfile(profile)) profile = RandomHex(16);
    // Written before the preference key is deleted, so after a failed write the old copy is still
    // there to carry over next time. This sign-in goes on with the token either way.
    if (!engine::WriteFileAtomically(file, profile)) {
        world_.Messages().Write(engine::LogType::Error, "could not keep the sign-in identity in " + file.string());
        return profile;
    }
    if (prefs.HasKey(kProfileKey)) prefs.DeleteKey(kProfileKey);
    return profile;
}

bool GoogleSignIn::IsProfile(std::string_view text) {
    return text.size() == 32 &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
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
    // The lambda captures no `this`: once the provider is gone the weak pointer is empty, and the
    // reply is dropped without calling done.
    HttpClient::Of(world_).Get(std::move(url), std::move(query), [state = std::weak_ptr<bool>(signedIn_), done = std::move(done)](const HttpReply& reply) {
        auto signedIn = state.lock();
        if (!signedIn) return;
        SignInResult result;
        // In both error branches the status keeps its default, Failed.
        if (!reply.ok()) {
            result.error = std::string("identity service: ") + ToString(reply.failure);
        } else if (!IsUserId(reply.text())) {
            // A cut-off or stray reply must never become someone else's account.
            result.error = "identity service: the reply is not a user id (" + std::to_string(reply.text().size()) +
                           " bytes)";
        } else {
            result.status = SignInStatus::Success;
            result.userId = reply.text();
            *signedIn = true;
        }
        if (done) done(result);
    });
}

}  // namespace platform
