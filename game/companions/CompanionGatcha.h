#pragma once
// The aura and pet summons and their summon levels: batches of 10 to 30,000 draws that the
// server draws ("api/aura_draw_proc.php", "api/pet_draw_proc.php") on the shared summon flow,
// the reveal one cell per draw (up to 30) or per distinct item, the summon level computed from
// the stored experience, and the two level-reward tracks (an aura or pet per level, summon
// tickets for the first 20 levels). The two summons are twins; what differs is a GatchaSpec.
//
// Sections (CompanionGatcha.cpp): price · draw · levels · rewards

#include "core/EnumManager.h"
#include "core/GameData.h"
#include "equipment/GatchaFlow.h"

#include "engine/Routine.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine
struct GemData;
struct LadderEntry;
struct PlayerData;
struct TimePackageInfo;
class CompanionGatcha;
class CompanionGatchaItem;
class CompanionGatchaRewardItem;
class CompanionGatchaRewardItem2;

struct GatchaSpec {
    // ---- record, server and sheet
    int PlayerData::*exp;
    int PlayerData::*level;                  // as the server last returned it
    int PlayerData::*rewardLevel;            // item-track claims
    int PlayerData::*rewardLevel2;           // ticket-track claims
    int GemData::*tickets;
    TimePackageInfo PlayerData::*timePack;
    LadderEntry* (*entry)(PlayerData&, int index);
    std::string (*grade)(const GameData::Tables&, int index);   // the sheet's grade word
    CompanionGatcha* (*instance)();
    const char* drawScript;

    // ---- prices, keys, tags
    int rubiesPerDraw;
    int top30000From;                        // stored server level that shows the 30,000 button
    const char* lockKey;
    const char* guideKey;
    const char* saveTag;
    const char* ticketCode;
    const char* ticketSprite;
    EnumManager::RewardItem rewardKind;

    // ---- pictures
    std::string (*icon)(int index);
    bool stars;                              // index % 4 + 1 stars on a cell
    const char* (*flash)(int index);         // the reveal flash state; empty for none

    // ---- level tables: entry k is level k + 1
    std::vector<int> levelExps;              // experience from level k to k + 1
    std::vector<int> rewardLevels;           // level that unlocks item reward k
    std::vector<int> rewardEquipIndexs;      // the aura or pet item reward k pays
    std::vector<int> rewardLevels2;          // level that unlocks ticket reward k
    std::vector<int> rewardTicketCounts;
};

class CompanionGatcha : public GatchaFlow {
public:
    static constexpr int kItems = 32;

    explicit CompanionGatcha(const GatchaSpec& gatcha) : spec(gatcha) { endPanelWhenBlocked = true; }

    // ---- price
    int TicketCount() const;
    int RubyPrice(std::size_t button) const { return kDraws[button] * spec.rubiesPerDraw; }
    bool CheckPrice(int price, bool isTicket) const;
    bool PaymentProccess(int price, bool isTicket);
    void SetTimePackageCount(int count);

    // ---- draw
    void Gatcha(int count, int price, bool isTicket);
    engine::Routine GetGatchaData(int count, int price, bool isTicket);
    engine::Routine GetGatchaDataArray(int count, int price, bool isTicket);

    // ---- levels
    int GetDrawLevel(int exp) const { return DrawLevel(spec.levelExps, exp); }
    void SetGatchaLevel();

    // ---- rewards
    void SetRewarwdItem();
    void SetRewarwdItem2();
    void OnClickGetItem();
    void OnClickGetItem2();

    const GatchaSpec& spec;
    // Aura and pet draws granted in this process, for the status line.
    static inline int grantedDraws = 0;

    // ---- widgets (the screen builder sets them; any may be absent)
    std::vector<CompanionGatchaItem*> Items;      // reveal cells, at least 32
    engine::Text* LevelText = nullptr;            // the summon screen's level
    engine::Slider* ExpSlider = nullptr;
    engine::Text* ExpText = nullptr;
    engine::Text* GatchaLevelText = nullptr;      // the result window's
    engine::Slider* GatchaExpSlider = nullptr;
    engine::Text* GatchaExpText = nullptr;
    CompanionGatchaRewardItem* RewardItem = nullptr;
    engine::Text* GatchaRewardText = nullptr;
    engine::GameObject* FingerObject = nullptr;
    CompanionGatchaRewardItem2* RewardItem2 = nullptr;
    engine::Text* GatchaRewardText2 = nullptr;
    engine::GameObject* FingerObject2 = nullptr;

    void Start() override;

private:
    bool CanPay(const Batch& b) const override { return CheckPrice(b.price, b.isTicket); }
    bool Pay(const Batch& b) override { return PaymentProccess(b.price, b.isTicket); }
    std::string TicketSprite(int) const override { return spec.ticketSprite; }
    int StoredExp(int) const override;
    std::string DrawScript() const override { return spec.drawScript; }
    int Ladder(int) const override { return kItems; }
    int TopLevel() const override;
    void Paid(const Batch&) override;
    void Grant(int kind, int item, int copies) override;
    void Granted(const Batch& batch, const GatchaData& reply, bool first) override;
    std::size_t CellCount() const override { return Items.size(); }
    void HideCells() override;
    void ShowCell(std::size_t cell, int kind, int item, int count) override;
    int StoredLevel() const;   // the level of the stored experience
};
