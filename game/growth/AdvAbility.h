#pragma once
// The five advanced gold-stat panels (attack, hit points, defence, penetration, regeneration),
// opened once every gold stat is at its maximum. They buy like the gold stats, priced in up to
// forty tiers: tier k holds the levels below its cap Ck, a purchase never crosses the cap of the
// tier it starts in, and the value shown is the bonus of the multiplier growthValueRate^L.

#include "data/BigValue.h"
#include "growth/GoldStatPanel.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

class AdvAbility final : public GoldStatPanel {
public:
    static constexpr int kTiers = 40;
    struct Member {
        const char* panel;                 // the class name, also the panel widget's name
        const char* key;                   // the advanced stat sheet's statType
        int PlayerRecordFields::*level;
        bool setsMaxHp;
    };
    static const std::array<Member, 5>& Members();
    static const Member* FindMember(std::string_view panel);

    explicit AdvAbility(const Member& member);

    Offer CheckEnableReinforce(int level, int reinforceCount) const override;
    std::string ValueText(int level) const override;
    int Rate() const override;
    // The tier (0-based) whose levels hold `level`; none at the maximum.
    std::optional<int> TierOf(int level) const;

    const Member& member() const { return member_; }

    float growthValueRate = 1;
    std::array<double, kTiers> startPrices{};      // Pk
    std::array<float, kTiers> growthPriceRates{};  // Rk
    std::array<int, kTiers> maxLevels{};           // Ck, absolute levels

protected:
    std::string MaxLevelLabel() const override;
    bool RaisesMaxHp() const override { return member_.setsMaxHp; }

private:
    const Member& member_;
};
