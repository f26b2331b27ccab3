#pragma once
// The summon screen's growth view: the grade and the cumulative summon level, the reinforce
// step with summon stones (tap, or hold to repeat), the awakening to the next grade with its
// preview and completion show, and the combined skill level that turns skill and summon levels
// into a damage bonus.
//
// Sections: refresh · combined level · reinforce · awakening · completion show

#include "core/HoldToRepeat.h"
#include "skills/SkillGrowth.h"

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

class SummonSkillInfo : public engine::Component {
public:
    void SetSkillInfo();
    void SetReinforceAbility();
    void ReinforceButton();                       // one step; a refusal also ends the hold
    HoldToRepeat::Result ReinforceStep();         // the step as the hold takes it
    void TranscendButton();
    void SetTranscendInfo();
    void Transcend();
    engine::Routine CompleteAction();

    // Price and effect value of grade g's row at summon level L.
    static int Price(int g, int L);
    static double EffectValue(int g, int L);

    static const std::array<const char*, 14> gradeColors;
    engine::Color color = engine::Color::white();
    std::array<int, 5> equipCountArray{};          // staff, book, hat, glove, robe at the preview

    // ---- views
    engine::Text* GradeText = nullptr;
    engine::Text* TitleText = nullptr;
    engine::Text* LevelText = nullptr;
    engine::Text* MaxLevelText = nullptr;
    engine::Text* InfoText = nullptr;
    engine::Text* PriceText = nullptr;
    engine::Image* ReinforceButtonImage = nullptr;
    engine::Image* TranscendButtonImage = nullptr;
    std::vector<engine::GameObject*> SummonObjects;
    engine::GameObject* ReinforceEffect = nullptr;   // where the pooled reinforce effect plays
    engine::GameObject* HintFinger = nullptr;
    engine::Text* ReinforceTitleText = nullptr;
    engine::Slider* ReinforceSlider = nullptr;
    engine::Text* ReinforceExpText = nullptr;
    // the awakening preview
    engine::GameObject* TranscendPanel = nullptr;
    engine::Image* BeforeImage = nullptr;
    engine::Image* AfterImage = nullptr;
    engine::Text* BeforeStatText = nullptr;
    engine::Text* AfterStatText = nullptr;
    std::array<EquipNeedCell, 5> Cells;
    // the completion show
    engine::GameObject* TranscendCompletePanel = nullptr;
    engine::GameObject* TitleInfoPanel = nullptr;
    engine::Text* TranscendGrade = nullptr;
    engine::Text* TranscendTitle = nullptr;
    std::vector<engine::GameObject*> TranscendSkills;
    std::array<engine::GameObject*, 4> Effects{};   // Effect1..Effect4
    engine::GameObject* CloseButton = nullptr;

    void OnEnable() override;
    void OnDisable() override;

private:
    static std::string StatText(int g);
};
