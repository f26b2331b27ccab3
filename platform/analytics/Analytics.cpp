/*
 * Gives a world its call recorder, made on first request and handed out again afterwards.
 */
#include "platform/analytics/Analytics.h"

#include "engine/World.h"

#include <memory>

namespace platform {

Analytics& Analytics::Of(engine::World& world) {
    if (auto* service = world.Service<Analytics>()) return *service;
    return world.SetService(std::make_shared<Analytics>());
}

}  // namespace platform
