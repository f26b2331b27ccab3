#pragma once
// Builds the player's side of the battle scene: the character (path agent and mover, the look
// of costume, weapon and book parts, aura objects, pet slots, teleport points, hit points), the
// follow camera and its manager, the damage numbers, and the stage panels; and registers the
// pooled templates they use ("DropItem", "MonsterSoulObj", "Teleport", "DamageText".."4",
// "CharacterDamageText", "HitEffect1".."4", "Pet_0".."Pet_31").

namespace engine {
class GameObject;
}

class MapController;

class CharacterWorld {
public:
    static void RegisterTemplates();
    // The character object, on layer 9, with every component of its own.
    static engine::GameObject& BuildCharacter();
    // The camera, the damage numbers and the panels; the interface root's panels are used when
    // it is already built, else the stage gets panels of its own.
    static void BuildScene(MapController& map, engine::GameObject& character);
};
