#pragma once
// The equipment summon: the kind tabs with their memory per group, the draw batches the server
// decides (a GET of "api/draw_proc.php"; the reply is read and checked, then paid, then granted),
// the repeat, the reveal on game time, the summon levels shown from the stored experience and
// the two level-reward tracks (an item and a ticket bonus for each level reached).
//
// Sections (GatchaManager.cpp): tabs · price · draw · reveal · levels · rewards

#include "core/Singleton.h"
#include "equipment/GatchaData.h"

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

class GatchaManager : public Singleton<GatchaManager> {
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
    void OnClickSkipToggle();
    bool drawing() const { return drawing_; }      // a batch is out or being revealed
    static constexpr double kDrawTimeout = 10.0;   // seconds, real time; then as an empty reply
    static constexpr int kTopLevel = 50;
    // The drawn indexes counted per item, highest count first, first appearance among ties.
    static std::vector<std::pair<int, int>> GroupDraws(const std::vector<int>& draw);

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
    GatchaData data;
    // Draws granted in this process, for the status line; the screen itself is rebuilt with
    // every battle scene.
    static inline int grantedDraws = 0;

    // ---- widgets (the screen builder sets them; any may be absent)
    std::vector<GatchaSubtab*> GatchaSubtabs;
    std::vector<GatchaTab*> GatchaTabs;
    std::vector<engine::GameObject*> TypePages;   // one page per kind
    engine::GameObject* GatchaPanel = nullptr;    // the summon window
    std::vector<GatchaItem*> Items;               // result cells, at least 44
    engine::GameObject* EndPanel = nullptr;
    engine::Button* AgainButton = nullptr;
    engine::Text* CountText = nullptr;
    engine::Text* PriceText = nullptr;
    engine::Image* PriceIcon = nullptr;
    engine::Toggle* SkipToggle = nullptr;
    engine::Toggle* RepeatToggle = nullptr;
    std::vector<engine::GameObject*> TicketViewers;   // by kind
    engine::GameObject* LoadingPanel = nullptr;
    std::vector<engine::Text*> LevelTexts;             // both level texts
    std::vector<engine::Slider*> ExpSliders;
    std::vector<engine::Text*> ExpTexts;
    GatchaRewardItem* RewardItem = nullptr;        // item track
    engine::Text* RewardTitle = nullptr;
    GatchaRewardItem2* RewardItem2 = nullptr;      // ticket track
    engine::Text* RewardTitle2 = nullptr;
    std::array<engine::Image*, 4> BubbleIcons{};

    void Start() override;

    void OnDisable() override;

private:
    engine::Routine DrawRoutine(int index, int count, int price, bool isTicket, bool grouped);
    void HideResults();
    void RepeatOff();
    bool StaffOrBook() const { return typeIndex == 0 || typeIndex == 1; }
    int ShownExp() const;
    // The shown kind's claim counter of a track, or nothing when the record holds no such kind.
    int* Claimed(std::vector<int>& counters) const;
    bool drawing_ = false;
};
