#pragma once
// Guest sign-in: a fresh account id from the game's generator on every sign-in.

#include "platform/signin/SignInProvider.h"

#include <functional>
#include <string>

namespace engine {
class World;
}

namespace platform {

class GuestSignIn : public SignInProvider {
public:
    GuestSignIn(engine::World& world, std::function<std::string()> makeId);
    void SignIn(Done done) override;

private:
    engine::World& world_;
    std::function<std::string()> makeId_;
};

}  // namespace platform
