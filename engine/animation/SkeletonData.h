#pragma once
// A skeleton's authored data: its animations (lengths, default loop flags, events at their
// times) and its skins. Asset format (assets/animation/skeletons/<name>.json):
//   {"animations": {"attack": {"duration": 0.9, "loop": false,
//                              "events": [{"name": "SkillAttack", "time": 0.4}]}, ...},
//    "skins": {"default": {}, "costume/basic": {"body": "robe_basic"}, ...}}

#include "engine/animation/Skin.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimationEventKey {
    std::string name;
    float time = 0;        // seconds from the clip's start
};

struct AnimationClip {
    std::string name;
    float duration = 0;
    bool loop = false;     // what the data suggests; players pass their own flag
    std::vector<AnimationEventKey> events;   // by time
};

// Events of a clip whose local time goes from `from` to `to` (track time, may run past the
// clip's length when looping); `from` < 0 means nothing has been shown yet, so an event at 0
// counts. Each event fires once per pass: from < t <= to.
void EventsBetween(const AnimationClip& clip, bool loop, double from, double to, std::vector<const AnimationEventKey*>& out);
std::optional<std::vector<AnimationEventKey>> ParseEvents(const nlohmann::json& list, std::string* error);

class SkeletonData {
public:
    static std::optional<SkeletonData> FromJson(const nlohmann::json& data, std::string* error = nullptr);

    std::string name;
    const AnimationClip* FindAnimation(std::string_view name) const;
    const Skin* FindSkin(std::string_view name) const;
    void AddAnimation(AnimationClip clip);
    Skin& AddSkin(std::string name);
    const std::map<std::string, AnimationClip, std::less<>>& animations() const { return animations_; }

private:
    std::map<std::string, AnimationClip, std::less<>> animations_;
    std::map<std::string, std::unique_ptr<Skin>, std::less<>> skins_;
};

}  // namespace engine
