/*
 * Holds one pair of push handlers per world and plays the service's part by calling them directly.
 */
#include "platform/analytics/Push.h"

#include "engine/World.h"

#include <memory>

namespace platform {

Push& Push::Of(engine::World& world) {
    if (auto* service = world.Service<Push>()) return *service;
    return world.SetService(std::make_shared<Push>());
}

void Push::Subscribe(TokenHandler onToken, MessageHandler onMessage) {
    onToken_ = std::move(onToken);
    onMessage_ = std::move(onMessage);
    // The token arrives before Subscribe returns; both handlers are already stored by then.
    if (onToken_) onToken_("local-push-token");
}

void Push::Unsubscribe() {
    onToken_ = nullptr;
    onMessage_ = nullptr;
}

void Push::Deliver(const std::string& title, const std::string& body) {
    if (onMessage_) onMessage_(title, body);
}

}  // namespace platform
