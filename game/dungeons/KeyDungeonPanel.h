#pragma once
// The lobby of one key dungeon (StoneDungeonPanel ... HextechDungeonPanel: one design, the
// member row of KeyDungeons says what differs). It shows the next level and the rewards of the
// last cleared and of the next run, lets the player start nine levels further on (fast start),
// enters the dungeon map and opens the sweep. The entry row it chooses is game-wide state; the
// fast flag is saved with the record.
//
// Sections: becoming active · fast start · texts · entry and sweep

#include "core/EnumManager.h"

#include "engine/Component.h"

#include <vector>

namespace engine {
class GameObject;
class Text;
class Toggle;
}  // namespace engine
struct KeyDungeon;

class KeyDungeonPanel : public engine::Component {
public:
    explicit KeyDungeonPanel(const KeyDungeon& dungeon);

    void OnClickFastToggle();
    void FirstSetting();
    void SetDungeonInfo();
    void EnterDungeon();
    void ClearDungeon();

    const KeyDungeon& member;
    EnumManager::Maps MapEnum;
    bool isMoved = false;        // an entry has begun; the map switch makes the panel anew
    int dungeonInfo = 0;         // the sheet row of the next level

    engine::Text* TitleText = nullptr;
    engine::Text* LevelText = nullptr;
    engine::Text* InfoText = nullptr;
    engine::Text* TipText = nullptr;
    // Pair 1 is the only pair of the single-reward lobbies; pair 2 the treasure and aura lobbies'.
    engine::Text* NowRewardText1 = nullptr;
    engine::Text* NextRewardText1 = nullptr;
    engine::Text* NowRewardText2 = nullptr;
    engine::Text* NextRewardText2 = nullptr;
    engine::GameObject* LockPanel = nullptr;
    engine::Text* LockText = nullptr;
    engine::Toggle* FastToggle = nullptr;
    engine::GameObject* Finger = nullptr;                  // lobbies with a guide hint only
    std::vector<engine::GameObject*> Summons;              // the summon lobby's grade pictures

    void OnEnable() override;
    void OnDisable() override;

private:
    int Index() const;
    int Length() const;
    bool GuideLocked() const;   // toasts the unlock rule when the guide level is short of it
    void ShowToggle(bool on);
};
