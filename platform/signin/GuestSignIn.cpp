/*
 * Turns the chosen behaviour into a guest sign-in result at the time of the call and posts it, so
 * later changes to the behaviour do not alter it.
 */
#include "platform/signin/GuestSignIn.h"

#include "engine/World.h"

namespace platform {

GuestSignIn::GuestSignIn(engine::World& world, std::function<std::string()> makeId)
    : world_(world), makeId_(std::move(makeId)) {}

void GuestSignIn::SignIn(Done done) {
    SignInResult result;
    if (behaviour == SignInBehaviour::Cancel) {
        result.status = SignInStatus::Cancelled;
    } else if (behaviour == SignInBehaviour::Fail || !makeId_) {
        // The status stays Failed by default.
        result.error = "guest sign-in refused";
    } else {
        result.status = SignInStatus::Success;
        result.userId = makeId_();
    }
    world_.Post([done = std::move(done), result] {
        if (done) done(result);
    });
}

}  // namespace platform
