#pragma once
// The equipment summon: the kind tabs with their memory per group, the draw batches of
// "api/draw_proc.php" on the shared summon flow, the summon levels shown from the stored
// experience and the two level-reward tracks (an item and a ticket bonus for each level reached).
//
// Sections (GatchaManager.cpp): tabs · price · draw · reveal · levels · rewards

#include "core/Singleton.h"
#include "equipment/GatchaFlow.h"

#include "engine/Routine.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
class Toggle;
}  // namespace engine
class GatchaItem;
class GatchaRewardItem;
class GatchaRewardItem2;
class GatchaTab;
class GatchaSubtab;

class GatchaManager : public Singleton<GatchaManager, GatchaFlow> {
public:
    // ---- tabs
    // Selects summon kind 0 to 7; ring, necklace and earring refused as on the equipment
    // screen. Other values do nothing.
    void OnClickTab(int index);

    // ---- price
    bool CheckPrice(int index, int price, bool isTicket) const;
    bool PaymentProccess(int index, int price, bool isTicket);
    static int TicketCount(int index);

    // ---- draw
    void Gatcha(int index, int count, int price, bool isTicket);
    engine::Routine GetGatchaData(int index, int count, int price, bool isTicket);
    engine::Routine GetGatchaDataArray(int index, int count, int price, bool isTicket);
    void SetTimePackageCount(int index, int count);
    static constexpr int kTopLevel = 50;

    // ---- levels
    int GetDrawLevel(int exp) const;               // for the shown kind
    void SetGatchaLevel();

    // ---- rewards
    void SetRewarwdItem();    // the item track's next cell
    void SetRewarwdItem2();   // the ticket track's next cell
    void SetBubbleItem();     // the four preview icons
    void OnClickGetItem();
    void OnClickGetItem2();

    // Entry k: experience from level k to k + 1. Staff and book climb 50 levels, the rest 25.
    static const std::vector<int> levelExps, levelExps_2;
    // Entry c: the level claim c + 1 needs and what it pays.
    static const std::vector<int> rewardLevels, rewardLevels_2, rewardEquipIndexs, rewardEquipIndexs_2;
    static const std::vector<int> rewardLevels2, rewardTicketCounts;

    int lastShowTabIndex1 = 0;   // staff, book
    int lastShowTabIndex2 = 2;   // hat, glove, robe
    int lastShowTabIndex3 = 5;   // ring, necklace, earring
    int typeIndex = 0;
    const std::array<std::string, 8> equipTypeStrings{"staff", "book", "hat", "glove", "robe", "ring", "necklace", "earring"};
    // Draws granted in this process, for the status line; the screen itself is rebuilt with
    // every battle scene.
    static inline int grantedDraws = 0;

    // ---- widgets (the screen builder sets them; any may be absent)
    std::vector<GatchaSubtab*> GatchaSubtabs;
    std::vector<GatchaTab*> GatchaTabs;
    std::vector<engine::GameObject*> TypePages;   // one page per kind
    std::vector<GatchaItem*> Items;               // result cells, at least 44
    std::vector<engine::Text*> LevelTexts;             // both level texts
    std::vector<engine::Slider*> ExpSliders;
    std::vector<engine::Text*> ExpTexts;
    GatchaRewardItem* RewardItem = nullptr;        // item track
    engine::Text* RewardTitle = nullptr;
    GatchaRewardItem2* RewardItem2 = nullptr;      // ticket track
    engine::Text* RewardTitle2 = nullptr;
    std::array<engine::Image*, 4> BubbleIcons{};

    void Start() override;

private:
    bool CanPay(const Batch& b) const override { return CheckPrice(b.kind, b.price, b.isTicket); }
    bool Pay(const Batch& b) override { return PaymentProccess(b.kind, b.price, b.isTicket); }
    std::string TicketSprite(int kind) const override;
    int StoredExp(int kind) const override;
    std::string DrawScript() const override { return "api/draw_proc.php"; }
    int Ladder(int kind) const override { return kind <= 1 ? 44 : 40; }
    int TopLevel() const override { return kTopLevel; }
    void Grant(int kind, int item, int copies) override;
    void Granted(const Batch& batch, const GatchaData& reply, bool first) override;
    std::size_t CellCount() const override { return Items.size(); }
    void HideCells() override;
    void ShowCell(std::size_t cell, int kind, int item, int count) override;
    bool StaffOrBook() const { return typeIndex == 0 || typeIndex == 1; }
    int ShownExp() const;
    // The shown kind's claim counter of a track, or nothing when the record holds no such kind.
    int* Claimed(std::vector<int>& counters) const;
};
