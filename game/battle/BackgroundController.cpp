/*
 * Redraws one background when ReplaceMapEvent names a region: index 2 with num 1 loads
 * "Map/Map2/1". The renderer is looked up on each enable; without one the event changes nothing.
 */
#include "battle/BackgroundController.h"

#include "core/EventManager.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"

#include <string>

void BackgroundController::OnEnable() {
    renderer_ = gameObject().GetComponent<engine::SpriteRenderer>();
    EventManager::ReplaceMapEvent.Add(this, &BackgroundController::SetGroundSprite);
}

void BackgroundController::OnDisable() { EventManager::ReplaceMapEvent.Remove(this, &BackgroundController::SetGroundSprite); }

void BackgroundController::SetGroundSprite(int index) {
    if (renderer_) renderer_->SetSprite("Map/Map" + std::to_string(index) + "/" + std::to_string(num));
}
