#pragma once
// The thirteen gold-stat panels of the growth screen: attack, hit points, defence, penetration,
// regeneration, four crit rates and four crit damages. One behaviour; what differs by stat is
// the member table (Members()). Each panel reads its stat-sheet row once, when it is made.
//
// Crit tiers 2 to 4 (rate and damage) sit behind a lock overlay until the crit rate one tier
// lower is at its maximum; the purchase refuses silently while that holds, so the overlay is
// only what the player sees, not what keeps the level safe.

#include "growth/GoldStatPanel.h"

#include <array>
#include <string>

namespace engine {
class GameObject;
}

class GoldAbility final : public GoldStatPanel {
public:
    enum class Kind { Whole, CritRate, CritDamage };
    struct Member {
        const char* panel;                       // the class name, also the panel widget's name
        const char* key;                         // the stat sheet's statType
        int PlayerRecordFields::*level;          // the record's level
        const char* guideKey;
        Kind kind;
        const char* lockKey;                     // the crit rate one tier lower, or null
        int PlayerRecordFields::*lockLevel;
        bool setsMaxHp;
    };
    static const std::array<Member, 13>& Members();
    static const Member* FindMember(std::string_view panel);

    explicit GoldAbility(const Member& member);

    Offer CheckEnableReinforce(int level, int reinforceCount) const override;
    std::string ValueText(int level) const override;
    int Rate() const override;

    const Member& member() const { return member_; }
    bool LockedByLowerTier() const;          // the lower crit rate is not at its maximum

    // Row values, as the panel keeps them.
    float startValue = 0;
    float growthValueRate = 0;
    float growthValueRate2 = 0;
    float startPrice = 0;
    float growthPriceRate = 0;

    engine::GameObject* LockPanel = nullptr;   // crit tiers 2 to 4

protected:
    void RefreshLock() override;
    bool Blocked() const override { return LockedByLowerTier(); }
    bool LevelBeforeGoldEvent() const override { return member_.kind == Kind::CritRate; }
    bool ToastInHold() const override { return member_.kind == Kind::Whole; }
    bool RaisesMaxHp() const override { return member_.setsMaxHp; }
    void ReportGuide() const override;

private:
    const Member& member_;
};
