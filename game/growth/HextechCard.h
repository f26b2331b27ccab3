#pragma once
// One of the four slot cards of the hextech page. A tap on its lock button locks or frees the slot.

#include "engine/Component.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine
struct HextechData;

class HextechCard : public engine::Component {
public:
    void SetAbilityInfo(int dataIndex, int abilityIndex);
    // Flips the slot's lock and tells the page (no save).
    void LockAbility();
    void ResetAnimation(bool isGradeUp);

    int index = 0;   // slot 0 to 3
    engine::Image* GradeImage = nullptr;
    engine::Text* GradeText = nullptr;
    engine::Text* AbilityText = nullptr;
    engine::GameObject* LockPanel = nullptr;
    engine::Animator* ResetAni = nullptr;
    engine::GameObject* Effect = nullptr;   // the grade-up effect
    HextechData* data = nullptr;

    void OnDisable() override;
};
