/*
 * Sells and describes the advanced gold stats from their rows in the advanced stat sheet. The
 * constructor copies one row into per-tier arrays of start price, price rate and level cap. TierOf
 * then maps a level to a tier, and CheckEnableReinforce sums the price of a purchase inside that
 * tier. An empty Offer means there is nothing to buy.
 */
#include "growth/AdvAbility.h"

#include "data/DataController.h"
#include "growth/BuyStepSelector.h"
#include "growth/MemberTable.h"

#include "engine/Log.h"

#include <cmath>

const std::array<AdvAbility::Member, 5>& AdvAbility::Members() {
    using P = PlayerRecordFields;
    // Each panel keeps a reference to its row rather than a copy, so the table has static storage
    // and outlives them.
    static const std::array<Member, 5> kMembers{{
        {"AdvAtk", "adv_atk", &P::advGoldAttackLevel, false},
        {"AdvHp", "adv_hp", &P::advGoldHpLevel, true},
        {"AdvDef", "adv_def", &P::advGoldDefLevel, false},
        {"AdvPenet", "adv_penet", &P::advGoldPenetLevel, false},
        {"AdvHeal", "adv_heal", &P::advGoldHealLevel, false},
    }};
    return kMembers;
}

const AdvAbility::Member* AdvAbility::FindMember(std::string_view panel) { return FindMemberByPanel(Members(), panel); }

namespace {
using A = AdvStatInfoObj;
// The sheet's own tier fields; start prices past tier 8 and rates past tier 20 are derived.
constexpr std::array<double A::*, 8> kPrices{&A::startPrice, &A::startPrice2, &A::startPrice3, &A::startPrice4, &A::startPrice5, &A::startPrice6, &A::startPrice7, &A::startPrice8};
constexpr std::array<float A::*, 20> kRates{
        &A::growthPriceRate, &A::growthPriceRate2, &A::growthPriceRate3, &A::growthPriceRate4, &A::growthPriceRate5,
        &A::growthPriceRate6, &A::growthPriceRate7, &A::growthPriceRate8, &A::growthPriceRate9, &A::growthPriceRate10,
        &A::growthPriceRate11, &A::growthPriceRate12, &A::growthPriceRate13, &A::growthPriceRate14, &A::growthPriceRate15,
        &A::growthPriceRate16, &A::growthPriceRate17, &A::growthPriceRate18, &A::growthPriceRate19, &A::growthPriceRate20};
constexpr std::array<int A::*, AdvAbility::kTiers> kCaps{
        &A::maxlv, &A::maxlv2, &A::maxlv3, &A::maxlv4, &A::maxlv5, &A::maxlv6, &A::maxlv7, &A::maxlv8,
        &A::maxlv9, &A::maxlv10, &A::maxlv11, &A::maxlv12, &A::maxlv13, &A::maxlv14, &A::maxlv15, &A::maxlv16,
        &A::maxlv17, &A::maxlv18, &A::maxlv19, &A::maxlv20, &A::maxlv21, &A::maxlv22, &A::maxlv23, &A::maxlv24,
        &A::maxlv25, &A::maxlv26, &A::maxlv27, &A::maxlv28, &A::maxlv29, &A::maxlv30, &A::maxlv31, &A::maxlv32,
        &A::maxlv33, &A::maxlv34, &A::maxlv35, &A::maxlv36, &A::maxlv37, &A::maxlv38, &A::maxlv39, &A::maxlv40};
}  // namespace

AdvAbility::AdvAbility(const Member& member) : GoldStatPanel(member.level), member_(member) {
    DataController* data = DataController::Instance();
    const AdvStatInfoObj* row = nullptr;
    if (data)
        if (auto it = data->AdvStatInfoObjs.find(member.key); it != data->AdvStatInfoObjs.end()) row = &it->second;
    if (!row) {
        // Without its row every tier cap stays 0: the panel shows "MAX" and sells nothing.
        engine::Debug::LogError(std::string("AdvAbility: no advanced stat sheet row \"") + member.key + "\"");
        abilityName = member.key;
        return;
    }
    abilityName = row->statName;
    growthValueRate = row->growthValueRate;
    for (int k = 0; k < kTiers; ++k) {
        auto i = static_cast<std::size_t>(k);
        // The tiers must be filled in ascending order, because from k = 8 each start price builds
        // on the one before: a startPrice8 of 5 gives 500 at k = 8 and 50000 at k = 9. From k = 20
        // on, the tiers share one rate.
        startPrices[i] = k < 8 ? row->*kPrices[i] : startPrices[i - 1] * 100;
        growthPriceRates[i] = k < 20 ? row->*kRates[i] : row->fixGrowthPriceRate;
        maxLevels[i] = row->*kCaps[i];
    }
    maxLevel = maxLevels[kTiers - 1];
}

int AdvAbility::Rate() const { return AdvAbilityRate::rate; }

// The first cap above the level decides, so a level equal to a cap already belongs to the next
// tier: with caps 100 and 200, level 100 gives tier 1. This relies on the caps rising from tier to
// tier.
std::optional<int> AdvAbility::TierOf(int level) const {
    for (int k = 0; k < kTiers; ++k)
        if (level < maxLevels[static_cast<std::size_t>(k)]) return k;
    return std::nullopt;
}

GoldStatPanel::Offer AdvAbility::CheckEnableReinforce(int level, int reinforceCount) const {
    std::optional<int> tier = TierOf(level);
    if (!tier || reinforceCount <= 0) return {};
    auto k = static_cast<std::size_t>(*tier);
    const int cap = maxLevels[k];
    // The sum is compared in 64 bits so that a large step cannot wrap. With a cap of 100, level 95
    // and a step of 10 give an offer of 5 levels.
    int count = static_cast<long long>(level) + reinforceCount > cap ? cap - level : reinforceCount;
    // The exponent counts absolute levels, not levels within the tier. Start price 10 and rate 2
    // at level 3 cost 10 x 8 + 10 x 16 = 240 for two steps.
    double price = 0;
    // The exponent is the level before each step.
    for (int i = level; i < level + count; ++i)
        price += startPrices[k] * std::pow(static_cast<double>(growthPriceRates[k]), static_cast<double>(i));
    return {true, count, price};
}

std::string AdvAbility::ValueText(int level) const {
    // A rate of 1.5 at level 2 gives (2.25 - 1) x 100 = 125%, and level 0 gives 0%.
    BigValue v = (BigValue::Pow(BigValue(growthValueRate), level) - 1) * 100;
    return DataController::AbilityFormat(v, 3) + "%";
}

// Names the cap of the tier the current level is in, not the final maximum; the last cap appears
// once all earlier ones are reached.
std::string AdvAbility::MaxLevelLabel() const {
    int cap = maxLevels[kTiers - 1];
    for (int k = 0; k < kTiers - 1; ++k)
        if (maxLevels[static_cast<std::size_t>(k)] > level) {
            cap = maxLevels[static_cast<std::size_t>(k)];
            break;
        }
    return "Max Lv. " + std::to_string(cap);
}
