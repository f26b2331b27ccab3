#pragma once
// The hextech page of the growth screen: one stage of four slots at a time, rerolled with hextech
// potions; locked slots are passed by and cost nothing. The stop settings lock a slot as it is
// rolled; stages open with the research base's floors.
//
// Sections: display · reroll · stages · stop settings

#include "data/BigValue.h"

#include "engine/Component.h"

#include <array>

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine
class HextechCard;
struct HextechData;

class HextechPanel : public engine::Component {
public:
    static constexpr int kSlots = 4;
    static constexpr int kRows = 7;     // hextechAbility rows a reroll draws from
    static constexpr int kGrades = 5;

    // ---- display
    void SetHextechInfo();
    void SetAbilityTexts();
    static double SlotPrice(int gradeIndex);   // 2,500 x 5^grade
    int GetLevel() const;
    int GetMinExp() const;
    int GetMaxExp() const;

    // ---- reroll: false when the hold must stop (too few potions, a sheet that cannot be read)
    bool ResetAbility();
    void SetTimePackageCount(double count);
    // The end of a press: one more reroll, then the closing save.
    void ReleaseReset();

    // ---- stages
    void PrevButton();
    void NextButton();

    // ---- stop settings
    void OpenSettingPanel();
    void StopGradeButton(int stopIndex);
    void StopAbilityButton(int stopIndex);
    void SaveSetting();

    int index = 0;
    engine::Text* TitleText = nullptr;
    engine::Slider* ExpSlider = nullptr;
    engine::Text* GradeText = nullptr;
    engine::Image* ResetButtonImage = nullptr;
    engine::Text* PriceText = nullptr;
    std::array<HextechCard*, kSlots> hextechCards{};
    std::array<engine::Text*, kRows> AbilityNameTexts{};
    std::array<engine::Text*, kRows> AbilityTexts{};
    HextechData* data = nullptr;
    int lockCount = 0;
    double price = 0;   // the stage's reroll price at its last display
    engine::GameObject* SettingPanel = nullptr;
    std::array<engine::Image*, kGrades> StopGradeToggles{};
    std::array<engine::Image*, kRows> StopAbilityToggles{};
    std::array<BigValue, kRows> hextechAbilities{1, 1, 1, 1, 1, 1, 1};

    void OnEnable() override;
    void OnDisable() override;

private:
    void DrawStopToggles();
};
