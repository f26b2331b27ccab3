#pragma once
// The states an Animator plays: names, lengths, loop flags, events at their times, and the
// state that follows when a one-shot state ends. Asset format
// (assets/animation/animators/<name>.json):
//   {"default": "Default",
//    "states": {"Default": {"length": 0}, "HitEffect": {"length": 0.3, "next": "Default",
//               "events": [{"name": "Flash", "time": 0.1}]}, "Idle": {"length": 1, "loop": true}}}

#include "engine/animation/SkeletonData.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct AnimatorState {
    AnimationClip clip;        // name, length, loop flag, events
    std::string next;          // played when a one-shot state ends; empty: it holds its end
};

class AnimatorController {
public:
    static std::optional<AnimatorController> FromJson(const nlohmann::json& data, std::string* error = nullptr);

    std::string defaultState;
    AnimatorState& AddState(std::string name, float length, bool loop = false);
    const AnimatorState* Find(std::string_view name) const;

private:
    std::map<std::string, AnimatorState, std::less<>> states_;
};

}  // namespace engine
