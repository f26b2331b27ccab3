#pragma once
// The drawable state of a skeleton stand-in: colour and alpha, scale (x -1 faces left), the
// skin, and the pose last applied (which animation, at what time). No bones are simulated.

#include "engine/Math.h"
#include "engine/animation/SkeletonData.h"
#include "engine/animation/Skin.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data = nullptr) : data_(std::move(data)) {}

    Color color = Color::white();      // r, g, b and alpha a
    float scaleX = 1, scaleY = 1;

    const SkeletonData* data() const { return data_.get(); }
    const Skin* skin() const { return skin_.get(); }
    void SetSkin(std::shared_ptr<const Skin> skin);
    bool SetSkin(std::string_view name);          // a skin of the data; false when missing

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    int setupPoses() const { return setupPoses_; }

    // The pose the last Apply showed (empty name: the set-up pose).
    std::string poseAnimation;
    float poseTime = 0;

    std::deque<std::string>* journal = nullptr;   // calls noted for tests

private:
    void Note(std::string what);
    std::shared_ptr<const SkeletonData> data_;
    std::shared_ptr<const Skin> skin_;
    int setupPoses_ = 0;
};

}  // namespace engine
