/*
 * Builds an animator's states from JSON and samples the child paths they carry. FromJson checks
 * each state, registers it through AddState, fills in its events and paths, and settles the
 * default state last. The first problem abandons the whole result and reports a reason, so a
 * caller gets a complete controller or none. The time order that ParsePath enforces is what lets
 * At search forward and stop at the first fitting segment.
 */
#include "engine/animation/AnimatorController.h"

namespace engine {

namespace {

// Reads one path, or returns nothing and explains through `why`, which must not be null.
std::optional<AnimationPath> ParsePath(const nlohmann::json& j, std::string* why) {
    if (!j.is_object() || !j.contains("child") || !j["child"].is_string() || j["child"].get<std::string>().empty()) {
        *why = "a path needs the name of its child";
        return std::nullopt;
    }
    AnimationPath path;
    path.child = j["child"].get<std::string>();
    // Missing keys become a null value, which the array test below rejects.
    const nlohmann::json keys = j.value("keys", nlohmann::json());
    if (!keys.is_array() || keys.empty()) {
        *why = "path of " + path.child + " needs keys";
        return std::nullopt;
    }
    for (const nlohmann::json& k : keys) {
        bool numbers = k.is_array() && (k.size() == 3 || k.size() == 4);
        // Stops at the first element that is not a number, and never indexes when the shape was
        // already wrong.
        for (std::size_t i = 0; numbers && i < k.size(); ++i) numbers = k[i].is_number();
        if (!numbers) {
            *why = "path of " + path.child + ": a key is [time, x, y] or [time, x, y, z]";
            return std::nullopt;
        }
        AnimationPathKey key{k[0].get<float>(), {k[1].get<float>(), k[2].get<float>(), k.size() == 4 ? k[3].get<float>() : 0}};
        // Equal times are allowed and make a jump; only a step back in time is refused.
        if (!path.keys.empty() && key.time < path.keys.back().time) {
            *why = "path of " + path.child + ": keys out of time order";
            return std::nullopt;
        }
        path.keys.push_back(key);
    }
    return path;
}

}  // namespace

// Interpolates linearly between neighbouring keys and holds the end positions outside them. With x
// 0 at time 0 and x 10 at time 2, time 0.5 gives u 0.25 and x 2.5.
Vector3 AnimationPath::At(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().position;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const AnimationPathKey& a = keys[i - 1];
        const AnimationPathKey& b = keys[i];
        // At a time shared by two keys the segment ending at the first is chosen, so the jump
        // shows only after that time.
        if (time > b.time) continue;
        const float span = b.time - a.time;
        const float u = span > 0 ? (time - a.time) / span : 1;
        return a.position + (b.position - a.position) * u;
    }
    return keys.back().position;
}

// Adding an existing name resets its length and loop flag but keeps its events, paths and `next`.
// A negative length becomes 0, and the first state added serves as default until another is
// chosen.
AnimatorState& AnimatorController::AddState(std::string name, float length, bool loop) {
    AnimatorState& s = states_[name];
    s.clip.name = std::move(name);
    s.clip.duration = length < 0 ? 0 : length;
    s.clip.loop = loop;
    if (defaultState.empty()) defaultState = s.clip.name;
    return s;
}

const AnimatorState* AnimatorController::Find(std::string_view name) const {
    auto it = states_.find(name);
    return it == states_.end() ? nullptr : &it->second;
}

std::optional<AnimatorController> AnimatorController::FromJson(const nlohmann::json& data, std::string* error) {
    auto fail = [&](std::string what) {
        if (error) *error = std::move(what);
        return std::nullopt;
    };
    if (!data.is_object() || !data.contains("states") || !data["states"].is_object())
        return fail("an animator needs an object of states");
    AnimatorController out;
    for (auto it = data["states"].begin(); it != data["states"].end(); ++it) {
        const auto& v = it.value();
        if (!v.is_object() || !v.contains("length") || !v["length"].is_number())
            return fail("state " + it.key() + " needs a length");
        AnimatorState& s = out.AddState(it.key(), v["length"].get<float>(), v.value("loop", false));
        // The name is not checked against the states here; Animator looks it up when the state
        // ends.
        if (v.contains("next") && v["next"].is_string()) s.next = v["next"].get<std::string>();
        if (v.contains("events")) {
            std::string why;
            auto events = ParseEvents(v["events"], &why);
            if (!events) return fail("state " + it.key() + ": " + why);
            s.clip.events = std::move(*events);
        }
        if (v.contains("paths")) {
            if (!v["paths"].is_array()) return fail("state " + it.key() + ": paths must be a list");
            for (const auto& p : v["paths"]) {
                std::string why;
                auto path = ParsePath(p, &why);
                if (!path) return fail("state " + it.key() + ": " + why);
                s.paths.push_back(std::move(*path));
            }
        }
    }
    // AddState has already filled in a default, which would hide whether the data named a usable
    // one.
    out.defaultState.clear();
    if (data.contains("default") && data["default"].is_string()) out.defaultState = data["default"].get<std::string>();
    if (out.defaultState.empty() || !out.Find(out.defaultState)) {
        // A default that is present but empty, not a string or unknown is an error. Only when it
        // is absent does the first state stand in, which is the first by name since nlohmann::json
        // sorts object keys; with no states it stays empty.
        if (data.contains("default")) return fail("the default state is not one of the states");
        out.defaultState = data["states"].empty() ? "" : data["states"].begin().key();
    }
    return out;
}

}  // namespace engine
