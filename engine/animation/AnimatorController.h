#pragma once
// The states an Animator plays: names, lengths, loop flags, events at their times, and the
// state that follows when a one-shot state ends, and paths that carry a named child of the
// animated object through keyed local positions (straight lines between the keys, held before
// the first and after the last). Asset format (assets/animation/animators/<name>.json):
//   {"default": "Default",
//    "states": {"Default": {"length": 0}, "HitEffect": {"length": 0.3, "next": "Default",
//               "events": [{"name": "Flash", "time": 0.1}]}, "Idle": {"length": 1, "loop": true},
//               "Sweep": {"length": 1, "paths": [{"child": "Tip", "keys": [[0, 0, 0], [1, 4, 2]]}]}}}
// A key is [time, x, y] or [time, x, y, z], in rising time order.

#include "engine/Math.h"
#include "engine/animation/SkeletonData.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimationPathKey {
    float time = 0;            // seconds from the state's start
    Vector3 position;          // the child's local position then
};

struct AnimationPath {
    std::string child;         // a direct child of the animated object, by name
    std::vector<AnimationPathKey> keys;   // by time, at least one
    Vector3 At(float time) const;
};

struct AnimatorState {
    AnimationClip clip;        // name, length, loop flag, events
    std::string next;          // played when a one-shot state ends; empty: it holds its end
    std::vector<AnimationPath> paths;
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
