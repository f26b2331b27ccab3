#pragma once
// The sweep: N keys of a key dungeon buy N times the reward of its last cleared level, N
// world-boss entries N times the dragon extract of the tier the best damage reaches. The
// player picks the count; the shared reward popup shows, credits and saves. A sweep never moves
// a progress index or an entry row.
//
// Sections: kinds · panel · count buttons · the sweep

#include "core/Singleton.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class DungeonClearManager : public Singleton<DungeonClearManager> {
public:
    // Sweep kinds: 0 mine, 1 summon dungeon, 2 soul forest, 3 sanctuary, 4 world boss,
    // 5 treasure, 6 aura, 7 hextech.
    static constexpr int kWorldBoss = 4;

    void OpenClearPanel(int index);
    void SetRewardInfo();
    void PrevButton();
    void NextButton();
    void MinButton();
    void MaxButton();
    void GetRewardButton();
    void GoShop();

    engine::GameObject* ClearPanel = nullptr;
    engine::Text* TitleText = nullptr;
    engine::Image* TopGemImage = nullptr;
    engine::Text* TopGemCountText = nullptr;
    engine::Image* RewardImage = nullptr;
    engine::Image* GemImage = nullptr;
    engine::Text* ItemNameText = nullptr;
    engine::Text* PriceText = nullptr;
    engine::Text* CountText = nullptr;
    engine::GameObject* PlusImage = nullptr;
    engine::GameObject* BlankImage = nullptr;

    int dungeonIndex = 0;
    double goods_count = 0;   // the first reward per key
    int maxCount = 0;         // keys (entries) held at the last refresh
    int count = 1;            // keys chosen, 1 to maxCount

private:
    int Held() const;
};
