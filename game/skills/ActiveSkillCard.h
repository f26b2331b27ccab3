#pragma once
// One card of the skill screen: a skill's name, icon, level and cap, its effect and next price,
// its stage lock; the free acquire, the reinforce step with soul stones (tap, or hold to
// repeat), and the equip button that opens the skill loadout editor.

#include "core/EnumManager.h"
#include "core/HoldToRepeat.h"

#include "engine/Component.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class ActiveSkillCard : public engine::Component {
public:
    void SetSkillInfo();          // the whole card, CheckLock first
    void CheckLock();
    void SetEquipButton();
    void SetReinforceButton();    // one acquire or reinforce step
    // One step of the hold: End at a refusal and after an acquire.
    HoldToRepeat::Result ReinforceCor();

    // The lock text of a skill below its stage: "STAGE 3 - 51 이상 돌파 시 잠금 해제".
    static std::string LockText(int skill);

    int index = 0;
    EnumManager::Skills SkillEnum = EnumManager::Skills::WolfClaw;
    engine::Image* IconImage = nullptr;
    engine::Text* TitleText = nullptr;
    engine::Text* CurrentLevelText = nullptr;
    engine::Text* MaxLevelText = nullptr;
    engine::Text* InfoText = nullptr;
    engine::Text* PriceText = nullptr;
    engine::Image* EquipButtonImage = nullptr;
    engine::Image* ReinforceButtonImage = nullptr;
    engine::Text* ReinforceButtonText = nullptr;
    engine::GameObject* PresetPanel = nullptr;
    engine::GameObject* UnlockPanel = nullptr;
    engine::Text* UnlockText = nullptr;
    engine::GameObject* UpgradeEffectPosition = nullptr;

    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Outcome { Acquired, Reinforced, Refused };
    Outcome Step();
};
