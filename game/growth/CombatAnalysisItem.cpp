/*
 * Fills one row of the combat analysis from a skill index, a damage total and a share of the
 * whole. Each widget is optional and is skipped when absent.
 */
#include "growth/CombatAnalysisItem.h"

#include "data/DataController.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// Two index ranges are in use, 0..13 and 100..113, and the second is shifted down by 100: index
// 103 reads kSkills[3]. Anything else returns an empty string, which SetCombatData takes as a sign
// to leave the name alone.
std::string CombatAnalysisItem::SkillName(int i) {
    static const char* kBasic[14] = {"데빌 스피어",        "데빌 스파이크",   "디멘션 블래스트", "레드 디멘션 블래스트",
                                     "드래곤 브레스",      "레드 드래곤 브레스", "데스 사이드",     "레드 데스 사이드",
                                     "디멘션 어썰트",      "레드 디멘션 어썰트", "다크 웨이브",     "체인 오브 다크니스",
                                     "카오스 템페스트",    "소울 리퍼"};
    static const char* kSkills[14] = {"울프 클로",   "썬더볼트",     "디멘션 오브",   "레이저 스크롤", "쇼크웨이브",
                                      "쉐도우 어썰트", "드래곤 블래스트", "데빌 로어",   "썬더 볼",      "디멘션 토네이도",
                                      "디멘션 메테오", "블랙홀",       "데빌 저지먼트", "디멘션 미사일"};
    if (i >= 0 && i < 14) return kBasic[i];
    if (i >= 100 && i < 114) return kSkills[i - 100];
    return {};
}

void CombatAnalysisItem::SetCombatData(int skillIndex, const BigValue& damage, double percentage) {
    if (SkillDamageText)
        // The share in single precision, one decimal (halves to even), shortest form: "12.3", "50".
        SkillDamageText->SetText(DataController::FormatNumberTwo(damage, true) + " / <color=#FFBD49>" +
                                 DataController::RoundedText(static_cast<double>(static_cast<float>(percentage) * 100.0f), 1) +
                                 "%</color>");
    // The bar takes the raw fraction while the text takes it times 100: a share of 0.5 sets the
    // bar to 0.5 and shows "50%".
    if (SkillDamageSlider) SkillDamageSlider->SetValue(static_cast<float>(percentage));
    std::string name = SkillName(skillIndex);
    if (SkillNameText && !name.empty()) SkillNameText->SetText(name);
}
