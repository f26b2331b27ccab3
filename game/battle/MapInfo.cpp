/*
 * Repaints the stage scenery when the map event fires, or when SetMapEditor applies the stored
 * index. One index picks both the sprite folder and the entry of Objects that stays active. The
 * handler is registered only between OnEnable and OnDisable.
 */
#include "battle/MapInfo.h"

#include "core/EventManager.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"

#include <string>

void MapInfo::OnEnable() { EventManager::ReplaceMapEvent.Add(this, &MapInfo::SetGroundSprite); }

void MapInfo::OnDisable() { EventManager::ReplaceMapEvent.Remove(this, &MapInfo::SetGroundSprite); }

void MapInfo::SetGroundSprite(int index) {
    const std::string folder = "Map/Map" + std::to_string(index) + "/";
    auto paint = [&](const std::vector<engine::SpriteRenderer*>& renderers, const std::string& name) {
        for (engine::SpriteRenderer* r : renderers)
            if (r) r->SetSprite(folder + name);
    };
    paint(FloorGroundImage, "4");
    paint(LeftGroundImage, "0");
    paint(MiddleGroundImage, "1");
    paint(RightGroundImage, "2");
    for (engine::GameObject* o : Objects)
        if (o) o->SetActive(false);
    // All objects were just switched off, so an index outside the list leaves none showing.
    if (index >= 0 && static_cast<std::size_t>(index) < Objects.size() && Objects[static_cast<std::size_t>(index)])
        Objects[static_cast<std::size_t>(index)]->SetActive(true);
    for (std::size_t i = 0; i < BackgroundImage.size(); ++i) {
        if (!BackgroundImage[i]) continue;
        // Names follow the slot number, so an empty slot 1 still leaves slot 2 with b2.
        BackgroundImage[i]->SetSprite(folder + "b" + std::to_string(i));
        BackgroundImage[i]->gameObject().SetActive(true);
    }
}

void MapInfo::SetMapEditor() { SetGroundSprite(_index); }
