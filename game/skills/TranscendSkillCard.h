#pragma once
// The transcend card of one skill (the screen calls it awakening): the three effect texts of
// transcend levels 1-3, the items the next step consumes with their spare counts, and the
// transcend action that spends one spare copy of each.

#include "core/EnumManager.h"
#include "skills/SkillGrowth.h"

#include "engine/Component.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
struct TranscendSkillInfoObj;

class TranscendSkillCard : public engine::Component {
public:
    void CheckLock();
    void SetTranscendSkillInfo();
    void Transcend();

    // "STAGE 250 이상 돌파 시 잠금 해제": the raw stage index, unlike the skill card.
    static std::string LockText(int skill);
    static constexpr float kDimAlpha = 100.0f / 255.0f;

    int index = 0;
    EnumManager::Skills SkillEnum = EnumManager::Skills::WolfClaw;
    const TranscendSkillInfoObj* data = nullptr;
    std::vector<int> equipCountArray;   // spare counts of the known kinds, in equipTypes order

    engine::Image* IconImage = nullptr;
    engine::Text* TitleText = nullptr;
    engine::Text* CurrentLevelText = nullptr;
    engine::Text* MaxLevelText = nullptr;
    engine::Text* InfoText1 = nullptr;
    engine::Text* InfoText2 = nullptr;
    engine::Text* InfoText3 = nullptr;
    engine::GameObject* EquipPanel = nullptr;
    std::vector<EquipNeedCell> Cells;   // a kind beyond the last cell is still required
    engine::Text* NeedLevelInfoText = nullptr;
    engine::Image* TranscendButtonImage = nullptr;
    engine::GameObject* UpgradeEffectPosition = nullptr;
    engine::GameObject* UnlockPanel = nullptr;
    engine::Text* UnlockText = nullptr;

    void OnEnable() override;
    void OnDisable() override;

private:
    int Level() const;
};
