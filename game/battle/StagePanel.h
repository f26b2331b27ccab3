#pragma once
// The stage selection panel: previews any stage up to the frontier (its monsters' strength, its
// drops and their chances) and moves the player there.

#include "engine/Component.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

class StagePanel : public engine::Component {
public:
    void SetStageInfo();
    void PrevButton();
    void Prev10Button();
    void Prev100Button();
    void MinButton();
    void NextButton();
    void Next10Button();
    void Next100Button();
    void MaxButton();
    void MoveButton();
    void OnChangeStageValue();

    // The grade name of an equipment number.
    static std::string GradeName(int equipNum);
    // A percentage with three decimals, halves to even, and "%".
    static std::string Percent3(double value);

    int stageIndex = 0;
    engine::GameObject* Panel = nullptr;
    engine::Slider* StageSlider = nullptr;
    engine::Text *StageText = nullptr, *SubStageText = nullptr, *StageCountText = nullptr,
                 *RecommendStatInfoText = nullptr, *GoldText = nullptr, *ReinforceStoneRateText = nullptr,
                 *DiceRateText = nullptr, *ReinforceStoneText = nullptr, *DiceText = nullptr, *ExpText = nullptr,
                 *MonsterSoulText = nullptr;
    engine::GameObject* MonsterSoulObject = nullptr;
    std::vector<engine::Text*> GradeText, RateText;
    std::array<engine::GameObject*, 4> HatStars{}, GloveStars{}, RobeStars{};
    std::vector<engine::Image*> BackgroundImage, BackgroundEdge;
    std::array<engine::Image*, 3> EquipImage{};

    void OnEnable() override;

private:
    void Toast(const std::string& text);
};
