#pragma once
// A stat panel bought with gold (the gold stats and the advanced gold stats): its level is a
// field of the record, its price is taken from the gold, and each purchase saves with the tag
// "reinforce_gold_" and the stat's name.

#include "growth/StatBuyPanel.h"

struct PlayerRecordFields;

class GoldStatPanel : public StatBuyPanel {
public:
    int RecordLevel() const override;

    static constexpr const char* kShortGold = "골드가 부족합니다.";

protected:
    explicit GoldStatPanel(int PlayerRecordFields::*levelField) : levelField_(levelField) {}

    bool Affordable(double price) const override;
    void Pay(double price) override;
    void AddLevels(int count) override;
    EnumManager::Gems Currency() const override { return EnumManager::Gems::Gold; }
    const char* ShortToast() const override { return kShortGold; }
    std::string SaveTag() const override { return "reinforce_gold_" + abilityName; }

private:
    int PlayerRecordFields::*levelField_;
};
