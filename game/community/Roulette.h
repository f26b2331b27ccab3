#pragma once
// The daily wheel: eight prize slots, 7 spins a server day, the first free and each later one
// paid by a rewarded ad unless ad removal was bought. The slot is drawn when the spin starts; the
// prize is credited 2 s later through the reward popup, and only then is the spin spent.

#include "engine/Component.h"

#include <array>
#include <string>

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine

class Roulette : public engine::Component {
public:
    void StartSpin();
    void StartRoulette();     // also the handler of the roulette ad's reward
    void ShowResult();
    void SetRouletteCount();
    void Ready();             // for an animation event

    // The slot of a draw a (0 to 99) and a coin (0 or 1) between the two slots of its pair.
    static int SlotOf(int a, int coin);
    // The icon of a prize code; empty for a code without one.
    static std::string IconOf(const std::string& itemCode);

    // The wheel in the roulette window's `body`; the wheel's panel is `panel`.
    static Roulette& Build(engine::GameObject& panel, engine::GameObject& body);

    static constexpr int kSpinsPerDay = 7;
    const std::array<std::string, 8> items{"ruby", "dice", "ruby", "dice", "ruby", "dice", "ruby", "dice"};
    const std::array<int, 8> itemCounts{5000, 5000, 10000, 10000, 30000, 30000, 50000, 50000};
    bool isReady = true;      // no spin in progress
    int rewardIndex = 0;      // the slot of the running spin
    engine::Animator* Ani = nullptr;
    engine::GameObject* AdsIcon = nullptr;
    engine::Text* CountText = nullptr;
    std::array<engine::Image*, 8> ItemImages{};
    std::array<engine::Text*, 8> ItemCountTexts{};

    static inline int spins = 0;   // prizes credited this run, for the status line

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool listening_ = false;
};
