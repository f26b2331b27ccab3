#pragma once
// One pooled pickup of a normal-stage kill: shows its kind, is flung out by a small upward
// force (the spread slot fans several out), bounces, is pulled to the character 2 s after a
// ground contact and grants its good when it touches the character.

#include "engine/Component.h"
#include "engine/Math.h"

#include <string>
#include <vector>

namespace engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
struct Collision2D;
}  // namespace engine

class DropItem : public engine::Component {
public:
    void SetItemData(int index);
    void PushItem();
    void GetTimer();
    // The launch force of a spread slot: straight up at 0, then left and right, wider each pair.
    static engine::Vector3 SlotForce(int index);
    // The equipment picture number of an equipment number.
    static int EquipPicture(int equipNum);

    // ---- grants ----
    void GetGold();
    void GetStone();
    void GetDice();
    void GetHat();
    void GetGlove();
    void GetRobe();
    void GetRuby();
    void GetCostumeCoin();
    void GetWord();
    void Grant();                      // by itemName

    std::string itemName;
    std::vector<engine::GameObject*> Objects;   // 0 gold, 1 stone, 2 dice, 3 equipment, 5 ruby, 6 word, 7 coin
    std::vector<engine::GameObject*> Words;     // 12
    int wordIndex = 0;
    engine::SpriteRenderer* EquipImage = nullptr;
    engine::Vector3 ForceVector;
    bool isGetting = false;
    engine::Vector3 TargetPosition;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void GetEquip(const char* kind, const char* logFormat);
    engine::Rigidbody2D* body_ = nullptr;
};
