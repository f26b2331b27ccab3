#pragma once
// A skeletal animation stand-in on a game object: its skeleton (colour, flip, skin) and its
// animation state (tracks, queue), advanced every frame by game time x `timeScale`. Events at
// their authored times reach every component of the object as OnAnimationEvent(name), and
// the state's onEvent listeners.
//
//   auto& anim = obj.AddComponent<engine::SkeletonAnimation>("animation/skeletons/character");
//   anim.state().SetAnimation(0, "attack", false);
//   anim.state().AddAnimation(0, "idle", true, 0);

#include "engine/Component.h"
#include "engine/animation/AnimationState.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonData.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SkeletonAnimation : public Component {
public:
    SkeletonAnimation() = default;
    explicit SkeletonAnimation(std::string dataPath) : dataPath_(std::move(dataPath)) {}
    explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

    float timeScale = 1;               // this skeleton's own speed (0.5 for slow motion)
    bool loop = true;                  // the loop flag SetAnimationName plays with

    Skeleton& skeleton() { return skeleton_; }
    AnimationState& state() { return state_; }
    const SkeletonData* skeletonData() const { return data_.get(); }
    bool HasAnimation(std::string_view name) const;

    // The name on track 0; setting the one already playing does not restart it.
    std::string animationName() const;
    void SetAnimationName(std::string_view name);

    // Clear the tracks, set `name`, set-up pose, and show its first frame now.
    TrackEntry* PlayFromSetupPose(std::string_view name, bool loopIt);

    // The last calls made on the state and skeleton, oldest first (SetAnimation, AddAnimation,
    // ClearTracks, SetToSetupPose, SetSkin, ...).
    const std::deque<std::string>& calls() const { return calls_; }

    void Awake() override;
    void Update() override;

private:
    void Attach();

    std::string dataPath_;
    std::shared_ptr<const SkeletonData> data_;
    Skeleton skeleton_;
    AnimationState state_;
    std::deque<std::string> calls_;
    HandlerId eventHandler_ = 0;
};

}  // namespace engine
