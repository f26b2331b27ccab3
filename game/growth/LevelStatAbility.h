#pragma once
// The eight level-stat rows of growth tab 1 (attack, hit points, defence, penetration,
// regeneration, normal-monster damage, boss damage, gold ratio), bought with trait points: every
// character level is worth 10 of them and every level-stat level spends its row's price. The
// levels live in the level-stat preset the current combined preset names; nothing is deducted on
// a purchase, a raised level lowers the points left. One behaviour; what differs by stat is the
// member table (Members()). Each row reads its sheet row once, when it is made.
//
// A hold ends only at the cap: with too few points it toasts every step until the release.

#include "data/RecordTypes.h"
#include "growth/StatBuyPanel.h"

#include <array>
#include <string_view>

class LevelStatAbility final : public StatBuyPanel {
public:
    struct Member {
        const char* panel;           // the class name, also the row widget's name
        const char* key;             // the level-stat sheet's statType
        int LevelStat::*level;
        int decimals;                // of the value shown
        bool saves;                  // the attack row waits for the next save of any cause
    };
    static const std::array<Member, 8>& Members();
    static const Member* FindMember(std::string_view panel);

    explicit LevelStatAbility(const Member& member);

    Offer CheckEnableReinforce(int level, int count) const override;
    std::string ValueText(int level) const override;
    int RecordLevel() const override;
    int Rate() const override;

    const Member& member() const { return member_; }

    float startValue = 0;
    float growthValue = 0;
    int price = 0;                   // trait points per level

    static constexpr const char* kShortPoints = "특성 포인트가 부족합니다.";

protected:
    bool Affordable(double price) const override;
    void Pay(double) override {}     // points are what the levels have not spent
    void AddLevels(int count) override;
    EnumManager::Gems Currency() const override { return EnumManager::Gems::LevelStone; }
    const char* ShortToast() const override { return kShortPoints; }
    std::string SaveTag() const override;
    bool LevelBeforeGoldEvent() const override { return true; }
    bool HoldEndsWhenShort() const override { return false; }
    void ReportGuide() const override;

private:
    const Member& member_;
};
