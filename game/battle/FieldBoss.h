#pragma once
// The stage boss's layered hit-point bar: the boss's hit points split into `hpcount` equal
// layers, the top one drawn over the next in a cycle of colours, with a gauge that trails the
// top layer. Shown when the boss is called; hidden when the fight ends (clear, flight, death).

#include "data/BigValue.h"

#include "engine/Component.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class FieldBoss : public engine::Component {
public:
    void SetMonster();                 // the boss is called
    void GetDamaged(BigValue damage);  // while the stage boss is up
    void Refresh();                    // every physics step while the stage boss is up
    void Hide();

    float GetHpRationInSingleBar(BigValue hp) const;
    std::string GetColorByLayer(BigValue hp) const;
    void SetHpCount(BigValue hp);
    float FollowGage();
    // dividend - whole(dividend / divisor) x divisor; throws std::invalid_argument on a zero divisor.
    static BigValue GetRemainder(BigValue dividend, BigValue divisor);

    engine::GameObject* BossHpPanel = nullptr;
    engine::Image* curHpBar = nullptr;
    engine::Image* nextHpBar = nullptr;
    engine::Image* followHpBar = nullptr;
    engine::Text* HpCountText = nullptr;
    BigValue maxHp, curHp, singleHp;
    float nowHpRatio = 1, followHpRatio = 1;
    int lastHpIndex = 0;
    std::string DefaultColor = "UI/BossHp/Default";
    std::vector<std::string> HpColors;
    int hpcount = 1;                   // layers; below 1 counts as 1

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    int Layers() const { return hpcount < 1 ? 1 : hpcount; }
};
