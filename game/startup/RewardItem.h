#pragma once
// One cell of the reward popup, taken from the pool "RewardItem": a background and frame by
// grade, one of three pictures, a grade name, a count and up to four stars.

#include "engine/Component.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}

class RewardItem : public engine::Component {
public:
    void SetGemItemInfo(const std::string& gemType, double count, bool isGetItem);
    void SetEquipItemInfo(const std::string& equipType, int equipIndex, double count);
    void SetSkillItemInfo(int skillIndex);
    void SetTranscendSkillItemInfo(int skillIndex, int transcendLevel);
    void SetRelicItemInfo(int relicIndex, double count);
    void SetAdvRelicItemInfo(int relicIndex, double count);
    void SetHextechRelicItemInfo(int relicIndex, double count);
    void SetAuraItemInfo(int equipIndex, double count);
    void SetPetItemInfo(int equipIndex, double count);
    void PushItem();

    // The picture of a currency or other item code.
    static std::string GemSprite(const std::string& gemType);
    static std::string EquipGrade(int equipIndex);     // "일반" .. "지옥", empty past the ladder
    static std::string AuraGrade(int equipIndex);      // steps of four, empty past "영혼"
    static std::string PlainNumber(double count);

    engine::Image* BackgroundImage = nullptr;
    engine::Image* BackgroundEdge = nullptr;
    engine::Image* ItemImage = nullptr;      // equipment
    engine::Image* GemImage = nullptr;       // currencies and relics
    engine::Image* AuraImage = nullptr;      // auras and pets
    engine::Text* GradeText = nullptr;
    engine::Text* CountText = nullptr;
    std::vector<engine::GameObject*> Stars;
    engine::Animator* Ani = nullptr;

    // The cell template registered under "RewardItem".
    static engine::GameObject& Build(engine::GameObject* parent);

private:
    enum class Picture { None, Gem, Item, Aura };
    void Begin(Picture picture);
    void ShowStars(int count);
    void SetGradePanel(const std::string& grade);
    void SetItemPanel();
};
