#pragma once
// The two draw events of the event screen: a free prize draw a few times a server day from one
// weighted 21-row list. The ball machine (`RandomGacha`) wants kills since its last draw and
// tumbles its balls before the prize; the animated event (`RandomGacha2`) pays five times the
// amounts after a 3.5 s animation. The prize is drawn after the animation, whatever it showed,
// and credited through the reward popup; leaving a panel mid-draw draws and counts nothing.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/animation/AnimationCurve.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Image;
class Rigidbody2D;
class Slider;
class Text;
}  // namespace engine

// What both events share: the prize list, the weighted draw and the list's display.
class DrawEvent : public engine::Component {
public:
    static constexpr int kRows = 21;
    static constexpr int kDrawsPerDay = 5;
    static const std::array<const char*, kRows> items;
    static const std::array<float, kRows> probabilities;   // percent, summing to 100

    // The row of a roll r in [0, 100]: the first whose running sum of chances exceeds r; a roll
    // at the full sum logs a warning and takes the last row.
    static int DrawRow(float r);
    // A uniform roll of the row, with this event's amount.
    std::pair<std::string, int> DrawItem() const;
    // "5%": one decimal at most, in its shortest form.
    static std::string RateText(float percent);

    std::array<int, kRows> itemCounts{};
    std::vector<engine::Text*> ItemTitleTexts;   // one per row
    std::vector<engine::Text*> ItemRateTexts;
    engine::Text* GachaCountText = nullptr;
    engine::Image* GachaButtonImage = nullptr;
    bool isRunning = false;

    static inline int draws = 0;   // prizes credited by both events this run, for the status line

    void Start() override;

protected:
    explicit DrawEvent(int amountScale);
    // Credits `prize` through the reward popup under `tag`.
    static void Credit(const std::pair<std::string, int>& prize, const std::string& tag);
};

class RandomGacha : public DrawEvent {
public:
    RandomGacha() : DrawEvent(1) {}

    struct Option {
        engine::GameObject* Visuals = nullptr;   // the ball picture that drops
    };

    void Engage();
    engine::Routine GetReward();
    void UpdateUI();

    static constexpr std::array<int, kDrawsPerDay> monsterCounts{500, 1000, 2000, 4000, 8000};

    int shufflesCount = 5;
    float shufflesInterval = 0.2f;
    float dropSpeed = 1;
    float minShuffleSpeed = 0, maxShuffleSpeed = 0;
    engine::AnimationCurve powerOverIteration, dropAnimationCurve, shadowAlphaOverDrop;
    engine::Vector2 startDropPosition, endDropPosition;
    engine::Image* shadow = nullptr;
    std::vector<Option> options;
    std::vector<engine::Rigidbody2D*> balls;
    std::vector<std::pair<engine::Rigidbody2D*, float>> gravityByBody;

    engine::Text* MonsterCountInfo = nullptr;
    engine::Slider* MonsterCountSlider = nullptr;

    // The ball machine in its event page.
    static RandomGacha& Build(engine::GameObject& page);

    void OnEnable() override;
    void OnDisable() override;

private:
    void RestoreGravity();
    void PutBackDropped();

    engine::GameObject* dropped_ = nullptr;
    engine::Vector3 droppedFrom_;
    bool listening_ = false;
};

class RandomGacha2 : public DrawEvent {
public:
    RandomGacha2() : DrawEvent(5) {}

    void GachaButton();
    engine::Routine GetReward();
    void UpdateUI();

    static constexpr float kAnimationSeconds = 3.5f;
    engine::Animator* GachaAni = nullptr;

    // The animated event in its event page.
    static RandomGacha2& Build(engine::GameObject& page);

    void OnEnable() override;
    void OnDisable() override;
};
