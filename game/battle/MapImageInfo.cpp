/*
 * While enabled, listens for the stage map event and swaps its own sprite for picture num of the
 * new map: index 3 with num 2 loads Map/Map3/2.
 */
#include "battle/MapImageInfo.h"

#include "core/EventManager.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"

#include <string>

void MapImageInfo::OnEnable() {
    renderer_ = gameObject().GetComponent<engine::SpriteRenderer>();
    EventManager::ReplaceStageMapInfoEvent.Add(this, &MapImageInfo::SetGroundSprite);
}

void MapImageInfo::OnDisable() { EventManager::ReplaceStageMapInfoEvent.Remove(this, &MapImageInfo::SetGroundSprite); }

void MapImageInfo::SetGroundSprite(int index) {
    if (renderer_) renderer_->SetSprite("Map/Map" + std::to_string(index) + "/" + std::to_string(num));
}
