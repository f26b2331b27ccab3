#pragma once
// A state-machine animator stand-in: named states with lengths, played from their start by
// Play(name), advanced every frame by game time x `speed`. Events at their times reach every
// component of the object as OnAnimationEvent(name). A one-shot state holds its end, or goes
// on to its `next` state. A state's paths place their children at every frame, and at each
// event's own time just before it is heard, so a listener reads where the path was then.

#include "engine/Component.h"
#include "engine/animation/AnimatorController.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::string controllerPath) : path_(std::move(controllerPath)) {}
    explicit Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {}

    float speed = 1;

    // From `normalizedTime` (0 the start, 1 the end) of the state; an unknown name is logged
    // and changes nothing.
    bool Play(std::string_view state, float normalizedTime = 0);
    void Rebind();                     // back to the default state, at its start

    const std::string& currentState() const { return state_; }
    bool IsInState(std::string_view name) const { return state_ == name; }
    float stateTime() const { return time_; }
    float normalizedTime() const;      // 1 and beyond once a one-shot state has ended
    bool HasState(std::string_view name) const;
    const std::vector<std::string>& plays() const { return plays_; }   // every Play, in order
    const AnimatorController* controller() const { return controller_.get(); }

    void Awake() override;
    void Update() override;

private:
    void Enter(const AnimatorState& s, float time);
    void Place(const AnimatorState& s, float time);

    std::string path_;
    std::shared_ptr<const AnimatorController> controller_;
    const AnimatorState* current_ = nullptr;
    std::string state_;
    float time_ = 0;
    unsigned entries_ = 0;             // states entered, so a listener's Play is noticed
    double shown_ = -1;
    std::vector<std::string> plays_;
};

}  // namespace engine
