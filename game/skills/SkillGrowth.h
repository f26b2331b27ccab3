#pragma once
// The growth rules the skill and summon screens share: a skill's level cap and next price, the
// effect values and their texts, the stage lock of a skill, the spare counts of equipment
// items by type word, and the requirement cell that shows one such item. Everything reads the
// live player record and the sheets at the moment it is asked.

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
struct EquipData;

struct SkillGrowth {
    static constexpr int kSkills = 14;
    static constexpr int kLastGrade = 13;

    // ---- skills
    // The level cap of skill i: lockLevel[t] below transcend level 3 or below summon grade 10,
    // else maxLevel2..maxLevel5 for grades 10..13. 0 without its sheet rows.
    static int Cap(int skill);
    // upgradeCost + addUpgradeCost x level, in 32-bit arithmetic (it wraps as the sheet's
    // integers do).
    static int Price(int upgradeCost, int addUpgradeCost, int level);
    // (useValue + addValue x level) x 100 in single precision, widened.
    static double Value(float useValue, float addValue, int level);
    // The stage index the best stage must reach for skill i (0 without a rule).
    static int UnlockValue(int skill);
    static bool Unlocked(int skill);

    // ---- texts
    // Replaces "{0}", "{1}", ... by the arguments; other text stays as it is.
    static std::string Format(std::string format, const std::vector<std::string>& args);
    static std::string Rounded(double value, int decimals);   // half to even, plain form

    // ---- equipment
    // The spare copies of item e of a type word; 0 for an unknown word or index.
    static int SpareCount(std::string_view type, int e);
    // "UI/Equip/GradePanel/" + the grade name of item e.
    static std::string GradePanel(int e);

    // ---- widgets
    static void SetText(engine::Text* text, std::string value);
    static void SetSprite(engine::Image* image, std::string path);
    static void Show(engine::GameObject* object, bool visible);
    static void Toast(std::string text);
    // The pooled "UpgradeEffect" under the anchor, at the anchor's position.
    static void UpgradeEffect(engine::GameObject* anchor);
};

// One requirement cell: an equipment item with its grade, stars and the spare count out of 1.
struct EquipNeedCell {
    engine::GameObject* root = nullptr;
    engine::Image* Background = nullptr;
    engine::Image* Frame = nullptr;
    engine::Image* Icon = nullptr;
    engine::Text* GradeText = nullptr;
    std::vector<engine::GameObject*> Stars;   // four marks, the first (e mod 4) + 1 shown
    engine::Image* CountBar = nullptr;        // full at a count of 1 or more
    engine::Text* CountText = nullptr;

    void Fill(int e, int count, std::string iconPath) const;
};
