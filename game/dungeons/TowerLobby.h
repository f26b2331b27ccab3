#pragma once
// A tower lobby on the challenge tab of the 던전 menu (TowerDungeon for the infinity tower,
// HextechTowerPanel and TowerDungeon2 for the research base: one design, the member row says the
// layout): the next floor, its recommended strength and a preview of its rewards, and the entry.
// Towers need no key; the result panel raises the floor index after a cleared floor.

#include "core/EnumManager.h"

#include "engine/Component.h"

#include <vector>

namespace engine {
class Image;
class Text;
}  // namespace engine
class DungeonRewardItem;

class TowerLobby : public engine::Component {
public:
    enum class Layout { Infinity, Research, ResearchStage };
    struct Member {
        const char* panel;        // the class name, also the widget's name
        Layout layout;
        EnumManager::Maps map;
        const char* lockKey;
        const char* lastFloorToast;
    };
    static const std::vector<Member>& Members();

    explicit TowerLobby(const Member& m) : member(m) {}

    void EnterButton();

    const Member& member;
    int towerInfo = 0;           // the row shown
    int maxIndex = 0;            // the sheet's row count when the lobby opened
    engine::Image* EnterButtonImage = nullptr;
    engine::Text* EnterButtonText = nullptr;
    std::vector<DungeonRewardItem*> RewardItems;
    engine::Text* FloorText = nullptr;
    engine::Text* TitleText = nullptr;
    engine::Text* InfoText = nullptr;
    engine::Text* TipText = nullptr;
    engine::Text* DefText = nullptr;
    engine::Text* PenetText = nullptr;
    engine::Text* StageText = nullptr;

    void OnEnable() override;

private:
    int& FloorIndex() const;
};

// The tower menu's lock marker; it has no behaviour of its own.
class TowerCheckLock : public engine::Component {};
