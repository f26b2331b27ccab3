#pragma once
// The three passes (level, stage, newbie): ladders of rungs, each with a goal, a free reward and
// a paid one, in pages of ten rungs. A page is bought through the cash buy panel; a page's tab
// opens once every free reward of the pages before it is claimed. The three work alike and
// differ only in what `PassKind` holds. The selected page survives closing the screen.

#include "engine/Component.h"

#include <string>
#include <vector>

struct BattlePass2Obj;
struct PlayerData;
class DataController;
class PassRung;
class PassTab;
namespace engine {
class GameObject;
class Image;
class ScrollRect;
class Slider;
class Text;
}  // namespace engine

// What sets one pass apart from the others.
struct PassKind {
    std::vector<BattlePass2Obj> DataController::*rows;
    std::vector<bool> PlayerData::*bought;        // by page
    std::vector<bool> PlayerData::*freeClaimed;   // by rung index
    std::vector<bool> PlayerData::*paidClaimed;
    bool byStage;                                 // progress and titles by the highest stage
    const char* tabPrefix;
    const char* productPrefix;
    const char* claimPrefix;
    const char* claimAllTag;

    static const PassKind& Level();
    static const PassKind& Stage();
    static const PassKind& Newbie();

    const std::vector<BattlePass2Obj>& Rows() const;
    int Progress() const;                         // level + 1, or the highest stage index + 1
    std::string RungTitle(int goal) const;
    std::string ProgressStart() const;
    bool Bought(int page) const;
    // A rung's claim flag in the free or the paid column; an index outside the record reads as
    // claimed, so nothing is ever granted for it.
    bool Claimed(bool free, int index) const;
    bool SetClaimed(bool free, int index) const;  // false when the index is outside the record
    int Pages() const;
};

class PassBoard : public engine::Component {
public:
    explicit PassBoard(const PassKind& passKind) : kind(passKind) {}

    void SetTabObject();
    void OnClickTab(int selectIndex);
    void SetPassInfo();
    void GetAllButton();
    void BuyPass();

    const PassKind& kind;
    int index = 0;                                  // the selected page
    std::vector<const BattlePass2Obj*> PassDatas;   // the page's rungs, ten or fewer
    engine::Text* ExpText = nullptr;
    engine::Slider* ExpSlider = nullptr;
    std::vector<PassRung*> FreePassItems, BuyPassItems;
    std::vector<engine::GameObject*> ToggleObjs;
    engine::GameObject* BuyPassLockPanel = nullptr;
    engine::Image* BuyPassButtonImage = nullptr;
    std::vector<PassTab*> Tabs;
    engine::ScrollRect *TabScroll = nullptr, *ItemScroll = nullptr;
    int activeCount = 0;
    engine::Text* PassInfoText = nullptr;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Purchased() { SetPassInfo(); }
    void Claimed() { SetTabObject(); }
    int reportedShortPage_ = -1;
};

class LevelPass : public PassBoard {
public:
    LevelPass() : PassBoard(PassKind::Level()) {}
};

class StagePass : public PassBoard {
public:
    StagePass() : PassBoard(PassKind::Stage()) {}
};

class NewbiePass : public PassBoard {
public:
    NewbiePass() : PassBoard(PassKind::Newbie()) {}
};
