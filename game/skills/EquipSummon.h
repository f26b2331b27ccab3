#pragma once
// One summon card: the summon of grade k with its description, locked until the player's
// summon grade has passed it, its equipped mark, and the equip button that opens the summon
// loadout editor.

#include "engine/Component.h"

#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class EquipSummon : public engine::Component {
public:
    void SetSummonInfo();
    void SetEquipButton();

    int index = 0;
    engine::Text* TitleText = nullptr;
    engine::Text* InfoText = nullptr;
    std::vector<engine::GameObject*> Summons;
    engine::GameObject* LockPanel = nullptr;
    engine::Text* LockText = nullptr;
    engine::Image* EquipButtonImage = nullptr;
    engine::GameObject* EquipPanel = nullptr;    // the equipped mark
    engine::GameObject* SummonPanel = nullptr;   // the editor

    void OnEnable() override;
    void OnDisable() override;
};
