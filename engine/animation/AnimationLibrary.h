#pragma once
// Animation data of one world, read from the assets once per path and shared by every
// object that plays it (pooled monsters share one copy). Missing or bad files are logged once
// and give null.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class World;
class SkeletonData;
class AnimatorController;

class AnimationLibrary {
public:
    static AnimationLibrary& Of(World& world);
    explicit AnimationLibrary(World& world) : world_(world) {}

    std::shared_ptr<const SkeletonData> Skeleton(std::string_view path);        // "animation/skeletons/character"
    std::shared_ptr<const AnimatorController> Controller(std::string_view path); // "animation/animators/hp"

private:
    World& world_;
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> skeletons_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
};

}  // namespace engine
