/*
 * Sells and describes the basic gold stats, all driven by one table of members. The constructor
 * loads a member's numbers from the stat sheet, CheckEnableReinforce prices a purchase from them,
 * and ValueText picks a formula by the member's kind. The critical stats past the first tier also
 * stay locked until another stat is full, which is looked up afresh in the sheet and the player
 * record.
 */
#include "growth/GoldAbility.h"

#include "data/DataController.h"
#include "growth/BuyStepSelector.h"
#include "growth/MemberTable.h"
#include "startup/TutorialManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

#include <cmath>

const std::array<GoldAbility::Member, 13>& GoldAbility::Members() {
    using P = PlayerRecordFields;
    using K = Kind;
    // The lock key and the lock level must be set together or both left null, since only the key
    // is tested before the level is read. Critical damage tiers are locked by the critical rate
    // one tier lower, not by the previous damage tier: CriticalDam3 waits for criRate_2. Panels
    // hold references to these rows, so the table is static.
    static const std::array<Member, 13> kMembers{{
        {"AttackAbility", "atk", &P::goldAttackLevel, "ability_atk", K::Whole, nullptr, nullptr, false},
        {"HpAbility", "hp", &P::goldHpLevel, "ability_hp", K::Whole, nullptr, nullptr, true},
        {"DefAbility", "def", &P::goldDefLevel, "ability_def", K::Whole, nullptr, nullptr, false},
        {"PenetAbility", "penet", &P::goldpenetLevel, "ability_penet", K::Whole, nullptr, nullptr, false},
        {"HealAbility", "hpRegen", &P::goldHealLevel, "ability_hpRegen", K::Whole, nullptr, nullptr, false},
        {"CriticalPer1", "criRate_1", &P::goldCriPerLv_1, "ability_criPer_1", K::CritRate, nullptr, nullptr, false},
        {"CriticalPer2", "criRate_2", &P::goldCriPerLv_2, "ability_criPer_2", K::CritRate, "criRate_1", &P::goldCriPerLv_1, false},
        {"CriticalPer3", "criRate_3", &P::goldCriPerLv_3, "ability_criPer_3", K::CritRate, "criRate_2", &P::goldCriPerLv_2, false},
        {"CriticalPer4", "criRate_4", &P::goldCriPerLv_4, "ability_criPer_4", K::CritRate, "criRate_3", &P::goldCriPerLv_3, false},
        {"CriticalDam1", "criDmg_1", &P::goldCriDmgLv_1, "ability_criDmg_1", K::CritDamage, nullptr, nullptr, false},
        {"CriticalDam2", "criDmg_2", &P::goldCriDmgLv_2, "ability_criDmg_2", K::CritDamage, "criRate_1", &P::goldCriPerLv_1, false},
        {"CriticalDam3", "criDmg_3", &P::goldCriDmgLv_3, "ability_criDmg_3", K::CritDamage, "criRate_2", &P::goldCriPerLv_2, false},
        {"CriticalDam4", "criDmg_4", &P::goldCriDmgLv_4, "ability_criDmg_4", K::CritDamage, "criRate_3", &P::goldCriPerLv_3, false},
    }};
    return kMembers;
}

namespace {
// Returns null both when there is no DataController and when the key is unknown; callers treat the
// two alike.
const StatInfoObj* StatRow(const char* key) {
    DataController* data = DataController::Instance();
    if (!data) return nullptr;
    auto row = data->StatInfoObjs.find(key);
    return row == data->StatInfoObjs.end() ? nullptr : &row->second;
}
}  // namespace

const GoldAbility::Member* GoldAbility::FindMember(std::string_view panel) { return FindMemberByPanel(Members(), panel); }

GoldAbility::GoldAbility(const Member& member) : GoldStatPanel(member.level), member_(member) {
    const StatInfoObj* row = StatRow(member.key);
    if (!row) {
        // Without its row the panel stays at "MAX" and sells nothing.
        engine::Debug::LogError(std::string("GoldAbility: no stat sheet row \"") + member.key + "\"");
        abilityName = member.key;
        return;
    }
    const StatInfoObj& info = *row;
    abilityName = info.statName;
    startValue = static_cast<float>(info.startValue);
    growthValueRate = info.growthValueRate;
    growthValueRate2 = info.growthValueRate2;
    // Held in single precision, so a large sheet price keeps only about seven significant digits
    // in the sums below.
    startPrice = static_cast<float>(info.startPrice);
    growthPriceRate = info.growrhPriceRate;   // the sheet spells the key so
    maxLevel = info.maxlv;
}

int GoldAbility::Rate() const { return AbilityRate::rate; }

GoldStatPanel::Offer GoldAbility::CheckEnableReinforce(int level, int reinforceCount) const {
    if (level >= maxLevel) return {};
    // Compared in 64 bits: a step near the largest int must not wrap.
    int count = static_cast<long long>(level) + reinforceCount > maxLevel ? maxLevel - level : reinforceCount;
    // Placed after the clamp, this also turns away a zero or negative step.
    if (count <= 0) return {};
    double price = 0;
    // Each step is priced by the level it reaches, unlike the advanced stats, which use the level
    // before it. With growthPriceRate 2 and startPrice 10, going from level 3 to 5 costs 160 + 250
    // = 410.
    for (int l = level + 1; l <= level + count; ++l)
        price += std::pow(static_cast<double>(l), static_cast<double>(growthPriceRate)) * static_cast<double>(startPrice);
    return {true, count, price};
}

std::string GoldAbility::ValueText(int level) const {
    switch (member_.kind) {
    case Kind::Whole: {
        float v = startValue + growthValueRate * static_cast<float>(level);
        return DataController::FormatNumberTwo(v, true);
    }
    case Kind::CritRate: {
        float v = startValue + growthValueRate * static_cast<float>(level);
        return DataController::AbilityFormat(BigValue(static_cast<double>(v)), 2) + "%";
    }
    case Kind::CritDamage: {
        // Adds a compound part and a linear part, then takes off 1 so that level 0 shows 0%. With
        // growthValueRate2 1.1 and growthValueRate 0.1, level 2 gives (1.21 + 0.2 - 1) x 100 =
        // 41%. startValue plays no part in this kind.
        float linear = growthValueRate * static_cast<float>(level);
        double v = (std::pow(static_cast<double>(growthValueRate2), level) + static_cast<double>(linear) - 1) * 100;
        // Below 10000 three decimals, from there Korean units.
        return DataController::AbilityFormat(BigValue(v), 3) + "%";
    }
    }
    return {};
}

// A member without a lock key is always open. Otherwise it opens only when the recorded level of
// the other stat equals that stat's maxlv, and a missing sheet row counts as locked.
bool GoldAbility::LockedByLowerTier() const {
    if (!member_.lockKey) return false;
    const StatInfoObj* row = StatRow(member_.lockKey);
    return !row || DataController::playerData().*member_.lockLevel != row->maxlv;
}

void GoldAbility::RefreshLock() {
    if (LockPanel) LockPanel->SetActive(LockedByLowerTier());
}

// Counts as one under the member's own guide key, with no regard to how many levels were bought.
void GoldAbility::ReportGuide() const {
    if (TutorialManager* guide = TutorialManager::Instance()) guide->CheckCount(member_.guideKey, 1);
}
