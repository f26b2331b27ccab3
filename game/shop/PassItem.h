#pragma once
// A rung cell of a pass: the free or the paid reward of one rung. `LevelPassItem` sits on the
// level pass, `PassItem` on the stage pass, `NewbiePassItem` on the newbie pass. A tap claims
// the rung; a paid rung of an unbought page is refused by the cell itself, not only hidden.

#include "engine/Component.h"

struct BattlePass2Obj;
struct PassKind;
namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class PassRung : public engine::Component {
public:
    explicit PassRung(const PassKind& passKind) : kind(passKind) {}

    void SetItemInfo(const BattlePass2Obj& row);
    void UpdateUI();
    void GetItem();      // the cell's tap
    int GetAllItem();    // 1 when claimed now (its reward appended to the list), else 0

    const PassKind& kind;
    bool isFreePass = true;
    const BattlePass2Obj* data = nullptr;
    bool isGetItem = false;
    engine::Text *TitleText = nullptr, *ItemCountText = nullptr;
    engine::Image* ItemImage = nullptr;
    engine::GameObject *GetPanel = nullptr, *LockPanel = nullptr;

private:
    bool Reached() const;
    bool Open() const;   // a free rung, or a paid rung of a bought page
    void Claim();        // sets the flag, appends the reward, reports the guide progress
};

class LevelPassItem : public PassRung {
public:
    LevelPassItem();
};

class PassItem : public PassRung {
public:
    PassItem();
};

class NewbiePassItem : public PassRung {
public:
    NewbiePassItem();
};
