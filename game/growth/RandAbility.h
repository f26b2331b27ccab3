#pragma once
// One random-ability slot view of the random-ability page: it shows line `level` of the active
// ability preset and rerolls it with dice. The reroll rule (price, guards, draws) lives here as
// statics, so the page's confirmed reroll runs the same draws without the guards.
//
// Sections: the line rules · the view

#include "data/RecordTypes.h"

#include "engine/Component.h"

#include <array>
#include <string>

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine
struct RandomStatLockInfoObj;

class RandAbility : public engine::Component {
public:
    // ---- the line rules
    static constexpr int kStats = 8;
    static constexpr int kGrades = 5;
    static const std::array<const char*, kStats>& StatKeys();     // "addAtk" ... "goldRatio"
    static const std::array<const char*, kStats>& StatLabels();   // "공격력" ... "골드 획득량"
    static const std::array<const char*, kGrades>& GradeNames();  // "일반" ... "초월급"
    // The stat position of a key, -1 for another text.
    static int StatPosition(const std::string& key);
    // The grade's row of the grade table, -1 for a text outside it.
    static int GradeIndex(const std::string& grade);
    // The grade a draw d (0 to 999) gives, by the normal or the high-grade odds.
    static const char* GradeOf(int d, bool highGrade);
    // Line `slot` of the active ability preset; null when the slot or the preset is out of range.
    static AbilityData* Line(int slot);
    static const RandomStatLockInfoObj* SlotRow(int slot);
    // Dice per reroll of the slot: the sheet's price, ten times in high-grade mode; 0 without a row.
    static double Price(int slot);
    // The slot's floor is not cleared: the lock text, else empty.
    static std::string LockText(int slot);
    // The value the line gives as the slot shows it ("12.5"); empty for a line without a stat.
    static std::string ValueText(const AbilityData& line, int slot);
    // Pays the price (dice down, the dice track up); false, with the toast, when it is not covered.
    static bool Pay(int slot);
    // The draws of a reroll: a stat row, then a grade, and the repeat mission.
    static void Draw(AbilityData& line);

    // ---- the view
    void SetAbilityInfo();
    // One guarded reroll; false when it stopped (short dice, a guard, a floor not cleared), which
    // ends a hold.
    bool ResetAbility();
    void PlayAni(int index);
    void SetFirstInfo(int i) { level = i; }

    int level = 0;
    engine::Text* LevelText = nullptr;
    engine::Text* GradeText = nullptr;
    engine::Text* InfoText = nullptr;
    engine::Text* PriceText = nullptr;
    engine::GameObject* LockPanel = nullptr;
    engine::Text* LockInfoText = nullptr;
    engine::Animator* Ani = nullptr;
    std::array<std::string, kGrades> gradeColors{"4B4B4B", "006400", "1B74C6", "C827CF", "C50000"};
    AbilityData data;

    void OnEnable() override;
    void OnDisable() override;

private:
    // The guard that fires for the line, 0 none, 1 ResetAbilityPanel, 2 ResetAbilityPanel2.
    static int Guard(const AbilityData& line);
};
