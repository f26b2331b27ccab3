/*
 * Answers, for one level-stat row, how many levels a press may buy and at what price, what value
 * to show, and whether the points suffice. The sheet numbers are copied once in the constructor,
 * while the level is read from and written to the current LevelStat each time, so a preset switch
 * changes the row's level without rebuilding the row.
 */
#include "growth/LevelStatAbility.h"

#include "data/DataController.h"
#include "growth/BuyStepSelector.h"
#include "growth/MemberTable.h"
#include "startup/TutorialManager.h"

#include "engine/Log.h"

const std::array<LevelStatAbility::Member, 8>& LevelStatAbility::Members() {
    using L = LevelStat;
    static const std::array<Member, 8> kMembers{{
        {"Atk_LevelStat", "atk", &L::attackLevel, 0, false},
        {"Hp_LevelStat", "hp", &L::hpLevel, 0, true},
        {"Def_LevelStat", "def", &L::defLevel, 0, true},
        {"Penet_LevelStat", "penet", &L::penetLevel, 0, true},
        {"Heal_LevelStat", "hpRegen", &L::hpRegenLevel, 0, true},
        {"ExtraDmg_LevelStat", "extraDmg", &L::extraDmgLevel, 0, true},
        {"BossDmg_LevelStat", "bossDmg", &L::bossDmgLevel, 0, true},
        {"GoldRatio_LevelStat", "goldRatio", &L::goldRatioLevel, 1, true},
    }};
    return kMembers;
}

const LevelStatAbility::Member* LevelStatAbility::FindMember(std::string_view panel) { return FindMemberByPanel(Members(), panel); }

// member_ is kept as a reference, so pass an entry of Members(), whose static table outlives the
// row.
LevelStatAbility::LevelStatAbility(const Member& member) : member_(member) {
    DataController* data = DataController::Instance();
    const LevelStatInfoObj* info = nullptr;
    if (data)
        if (auto row = data->LevelStatInfoObjs.find(member.key); row != data->LevelStatInfoObjs.end()) info = &row->second;
    if (!info) {
        // Without its row the panel stays at "MAX" and sells nothing.
        engine::Debug::LogError(std::string("LevelStatAbility: no level-stat sheet row \"") + member.key + "\"");
        abilityName = member.key;
        return;
    }
    abilityName = info->statName;
    startValue = static_cast<float>(info->startValue);
    growthValue = info->growthValue;
    price = info->price;
    maxLevel = info->maxlv;
}

int LevelStatAbility::Rate() const { return LevelStatRate::rate; }

StatBuyPanel::Offer LevelStatAbility::CheckEnableReinforce(int level, int count) const {
    // With level 95, a cap of 100 and a count of 10, 105 passes the cap, so 5 levels are offered
    // at 5 times price. At the cap, or with a count of zero or less, the empty offer is returned.
    if (level >= maxLevel || count <= 0) return {};
    // Compared in 64 bits: a step near the largest int must not wrap.
    int levels = static_cast<long long>(level) + count > maxLevel ? maxLevel - level : count;
    return {true, levels, static_cast<double>(static_cast<long long>(levels) * price)};
}

std::string LevelStatAbility::ValueText(int level) const {
    // startValue is added as a percentage while growthValue is a fraction: a start of 100 with
    // growth 0.05 at level 20 gives 100 + 1 x 100, shown as 200%.
    float v = startValue + ((growthValue * static_cast<float>(level)) * 100.0f);
    return DataController::RoundedText(static_cast<double>(v), member_.decimals) + "%";
}

int LevelStatAbility::RecordLevel() const {
    const LevelStat* stats = DataController::CurrentLevelStat();
    return stats ? stats->*member_.level : 0;
}

bool LevelStatAbility::Affordable(double price) const {
    DataController* data = DataController::Instance();
    return data && static_cast<double>(data->GetLevelStoneCount()) >= price;
}

void LevelStatAbility::AddLevels(int count) {
    // No cap is checked here: count has to come from an offer already clipped to maxLevel.
    if (LevelStat* stats = DataController::CurrentLevelStat()) stats->*member_.level += count;
}

std::string LevelStatAbility::SaveTag() const { return member_.saves ? "upgrade_stat_" + abilityName : std::string(); }

void LevelStatAbility::ReportGuide() const {
    // The selected step counts, also when the cap clipped it.
    if (TutorialManager* guide = TutorialManager::Instance()) guide->CheckCount("level_stat", Rate());
}
