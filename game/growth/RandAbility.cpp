/*
 * Rolls random ability lines and shows them, one view to a slot. The view draws from a copy in
 * `data`, while a reroll writes into the player record through the pointer Line returns.
 * ResetAbility tests the line, the floor, the dice and the guard before it pays, so a refusal
 * costs nothing. After the draw it redraws the slot, recomputes the abilities and saves.
 * RandAbilityPanel uses the same Line, Pay and Draw for a confirmed reroll but leaves out Guard.
 */
#include "growth/RandAbility.h"
// Sections: the line rules · the view · the reroll

#include "battle/CharacterHp.h"
#include "core/EventManager.h"
#include "core/GameData.h"
#include "core/NotificationManager.h"
#include "core/TimeManager.h"
#include "data/DataController.h"
#include "growth/RandAbilityPanel.h"
#include "startup/TutorialManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

const GameData::Tables& Tables() {
    const DataController* data = DataController::Instance();
    const GameData::Tables* sheets = data ? data->sheets() : nullptr;
    return sheets ? *sheets : GameData::tables();
}

// How far each grade lies between a stat's minimum and maximum. The lowest grade already sits a
// fifth of the way up, and the highest reaches the maximum.
constexpr float kGradePositions[RandAbility::kGrades] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f};

void Set(engine::Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

}  // namespace

// ---- the line rules -------------------------------------------------------------------------

const std::array<const char*, RandAbility::kStats>& RandAbility::StatKeys() {
    // The order is shared: StatPosition turns a key into a position that also indexes StatLabels,
    // the randomStatInfo rows and the player's abilityStatSetting flags. Moving a key means moving
    // all of them.
    static const std::array<const char*, kStats> k{"addAtk",   "addHp",   "penetration", "def",
                                                   "extraDmg", "bossDmg", "expRatio",    "goldRatio"};
    return k;
}

const std::array<const char*, RandAbility::kStats>& RandAbility::StatLabels() {
    static const std::array<const char*, kStats> k{"공격력",            "생명력, 생명력 회복량", "관통력",
                                                   "방어력",            "일반 몬스터 피해량",    "보스 몬스터 피해량",
                                                   "경험치 획득량",     "골드 획득량"};
    return k;
}

const std::array<const char*, RandAbility::kGrades>& RandAbility::GradeNames() {
    // These texts are stored in the lines themselves and compared as text, so changing one makes
    // existing lines of that grade unknown to GradeIndex. Guard also spells out the last two.
    static const std::array<const char*, kGrades> k{"일반", "중급", "상급", "최상급", "초월급"};
    return k;
}

int RandAbility::StatPosition(const std::string& key) {
    for (int p = 0; p < kStats; ++p)
        if (key == StatKeys()[static_cast<std::size_t>(p)]) return p;
    return -1;
}

int RandAbility::GradeIndex(const std::string& grade) {
    for (int g = 0; g < kGrades; ++g)
        if (grade == GradeNames()[static_cast<std::size_t>(g)]) return g;
    return -1;
}

const char* RandAbility::GradeOf(int d, bool highGrade) {
    const auto& n = GradeNames();
    // Out of 1000 draws the high-grade odds are 650, 300 and 50 for the upper three grades. The
    // normal odds below are 500, 300, 165, 30 and 5, so a d of 964 is still the third grade and
    // 965 the fourth.
    if (highGrade) return d < 650 ? n[2] : d < 950 ? n[3] : n[4];
    return d < 500 ? n[0] : d < 800 ? n[1] : d < 965 ? n[2] : d < 995 ? n[3] : n[4];
}

AbilityData* RandAbility::Line(int slot) {
    PlayerData& pd = DataController::playerData();
    const PresetData* preset = DataController::CurrentPreset();
    if (!preset || preset->abilityPresetIndex < 0 ||
        static_cast<std::size_t>(preset->abilityPresetIndex) >= pd.AbilityDataPresets.size())
        return nullptr;
    auto& lines = pd.AbilityDataPresets[static_cast<std::size_t>(preset->abilityPresetIndex)].AbilityDatas;
    if (slot < 0 || static_cast<std::size_t>(slot) >= lines.size()) return nullptr;
    // Points into the player record, so a write through it changes the preset in use; it holds
    // only as long as the list is not resized.
    return &lines[static_cast<std::size_t>(slot)];
}

const RandomStatLockInfoObj* RandAbility::SlotRow(int slot) {
    const auto& rows = Tables().randomStatLockInfo;
    if (slot < 0 || static_cast<std::size_t>(slot) >= rows.size()) return nullptr;
    return &rows[static_cast<std::size_t>(slot)];
}

double RandAbility::Price(int slot) {
    const RandomStatLockInfoObj* row = SlotRow(slot);
    if (!row) return 0;
    return static_cast<double>(row->price) * (DataController::playerData().randAbilityCheckRate ? 10 : 1);
}

std::string RandAbility::LockText(int slot) {
    const RandomStatLockInfoObj* row = SlotRow(slot);
    // Empty means open, but a slot without a row gives empty as well, which is why the rerolls
    // test SlotRow separately.
    if (!row || DataController::playerData().infinityTowerIndex >= row->towerIndex) return {};
    return "조건 : 무한의 탑 " + std::to_string(row->towerIndex) + "층 돌파";
}

std::string RandAbility::ValueText(const AbilityData& line, int slot) {
    const int p = StatPosition(line.statType);
    const auto& stats = Tables().randomStatInfo;
    const RandomStatLockInfoObj* lock = SlotRow(slot);
    if (p < 0 || static_cast<std::size_t>(p) >= stats.size() || !lock) return {};
    const int g = GradeIndex(line.grade);
    // An unknown grade falls back to the stat's minimum.
    const float position = g < 0 ? 0.0f : kGradePositions[g];
    const auto& row = stats[static_cast<std::size_t>(p)];
    // With a minimum of 0.1, a maximum of 0.5 and the third grade, 0.1 + 0.6 x 0.4 = 0.34; a slot
    // rate of 2 doubles it to 0.68, shown as 68 percent.
    const float value = (row.minValue + position * (row.maxValue - row.minValue)) * static_cast<float>(lock->rate);
    return DataController::RoundedText(static_cast<double>(value * 100.0f), 2);
}

bool RandAbility::Pay(int slot) {
    const double price = Price(slot);
    PlayerData& pd = DataController::playerData();
    if (pd.gemData.dice < price) {
        NotificationManager::Toast("주사위가 부족합니다.");
        return false;
    }
    pd.gemData.dice -= price;
    pd.diceTimePackData.progress += price;
    return true;
}

void RandAbility::Draw(AbilityData& line) {
    const auto& rows = Tables().randomStatInfo;
    // The row count is the exclusive upper bound, as 1000 is for d, so the sheet must have at
    // least one row.
    const int r = engine::Random::Range(0, static_cast<int>(rows.size()));
    const int d = engine::Random::Range(0, 1000);
    const bool highGrade = DataController::playerData().randAbilityCheckRate;
    line.grade = GradeOf(d, highGrade);
    // A high-grade reroll costs ten times the dice and counts as ten for the mission.
    EventManager::Instance().RepeatMission(5, highGrade ? 10 : 1);
    line.statType = rows[static_cast<std::size_t>(r)].stat;
}

int RandAbility::Guard(const AbilityData& line) {
    const PlayerData& pd = DataController::playerData();
    bool any = false;
    for (bool flag : pd.abilityStatSetting) any = any || flag;
    const int p = StatPosition(line.statType);
    // `any` means the player has ticked some stat, `match` that this line's stat is among them.
    // With nothing ticked, the level checks alone decide.
    const bool match = any && p >= 0 && static_cast<std::size_t>(p) < pd.abilityStatSetting.size() &&
                       pd.abilityStatSetting[static_cast<std::size_t>(p)];
    const bool top = line.grade == "최상급", transcend = line.grade == "초월급";
    const bool l1 = pd.randAbilityCheckLevel_1, l2 = pd.randAbilityCheckLevel_2;
    if (top && l1 && (!any || match)) return 1;
    // The highest grade is held by either level check. With randAbilityCheckLevel_2 on and only
    // attack ticked, an attack line returns 2, while a gold line falls through to 0 and is
    // rerolled.
    if (transcend && (l1 || l2)) {
        if (!any) return 1;
        if (match) return 2;
    }
    // With both level checks off, a ticked stat is held at whatever grade it has.
    if (!l1 && !l2 && match) return 2;
    return 0;
}

// ---- the view -------------------------------------------------------------------------------

void RandAbility::OnEnable() {
    // This event covers changes of preset, page and price mode; the next one only starts the
    // animation after a confirmed reroll.
    EventManager::SelectRandAbilityPresetEvent.Add(this, &RandAbility::SetAbilityInfo);
    EventManager::ResetRandAbilityEvent.Add(this, &RandAbility::PlayAni);
    SetAbilityInfo();
}

void RandAbility::OnDisable() {
    EventManager::SelectRandAbilityPresetEvent.Remove(this, &RandAbility::SetAbilityInfo);
    EventManager::ResetRandAbilityEvent.Remove(this, &RandAbility::PlayAni);
}

void RandAbility::SetAbilityInfo() {
    const AbilityData* line = Line(level);
    // A slot without a line draws an empty record, so no text of the previous line stays behind.
    data = line ? *line : AbilityData{};
    Set(LevelText, "Lv." + std::to_string(level + 1));
    Set(PriceText, DataController::GeneralFormat(Price(level)));
    const int g = GradeIndex(data.grade);
    // An unknown grade gives -1, which cannot index the array, so it takes the first colour.
    const std::string& colour = gradeColors[static_cast<std::size_t>(g < 0 ? 0 : g)];
    Set(GradeText, "<color=#" + colour + ">[" + data.grade + "]</color>");
    const int p = StatPosition(data.statType);
    const std::string value = ValueText(data, level);
    Set(InfoText, p < 0 || value.empty() ? "-" : std::string(StatLabels()[static_cast<std::size_t>(p)]) + " + " + value + "%");
    const std::string lock = LockText(level);
    if (LockPanel) LockPanel->SetActive(!lock.empty());
    Set(LockInfoText, lock);
}

void RandAbility::PlayAni(int index) {
    // The event reaches all enabled views, and only the one showing that slot plays.
    if (index == level && Ani) Ani->Play("ResetAbility");
}

// ---- the reroll -----------------------------------------------------------------------------

bool RandAbility::ResetAbility() {
    AbilityData* line = Line(level);
    if (!line || !SlotRow(level) || Tables().randomStatInfo.empty()) {
        engine::Debug::LogError("random ability slot " + std::to_string(level) + " has no line or sheet row; no reroll");
        return false;
    }
    // The lock panel is only a cover: the floor is tested here too.
    if (std::string lock = LockText(level); !lock.empty()) {
        NotificationManager::Toast(std::move(lock));
        return false;
    }
    // Tested before the guard, so no confirmation opens for a reroll the player cannot pay.
    if (DataController::playerData().gemData.dice < Price(level)) {
        NotificationManager::Toast("주사위가 부족합니다.");
        return false;
    }
    // The line is worth keeping, so nothing is paid here. The panel remembers the slot, and its
    // own ResetAbility does the reroll if the player confirms. Returning false also ends a held
    // button.
    if (const int guard = Guard(*line)) {
        if (RandAbilityPanel* panel = RandAbilityPanel::Instance()) {
            if (guard == 1) panel->OpenResetAbilityPanel(level);
            else panel->OpenResetAbilityPanel2(level);
        }
        if (TimeManager* clock = TimeManager::Instance()) clock->Save("randAbility_force", true);
        return false;
    }
    // The result can be ignored: the dice were tested above and nothing has spent any since.
    Pay(level);
    if (TutorialManager* guide = TutorialManager::Instance()) guide->CheckCount("rand_ability", 1);
    Draw(*line);

    SetAbilityInfo();
    EventManager::Instance().RefreshGem(EnumManager::Gems::Dice);
    PlayAni(level);
    // The same order as RandAbilityPanel::Recompute: abilities first, then the summary views and
    // the maximum hit points, because a line can carry the hit-point stat.
    if (DataController* dc = DataController::Instance()) dc->SetAbility();
    if (RandAbilityPanel* panel = RandAbilityPanel::Instance()) panel->RefreshAbilityPanelInfo();
    if (CharacterHp* hp = CharacterHp::Instance()) hp->SetMaxHp();
    if (TimeManager* clock = TimeManager::Instance()) clock->Save("randAbility", false);
    return true;
}
