#include "engine/animation/AnimatorController.h"

namespace engine {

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
        if (v.contains("next") && v["next"].is_string()) s.next = v["next"].get<std::string>();
        if (v.contains("events")) {
            std::string why;
            auto events = ParseEvents(v["events"], &why);
            if (!events) return fail("state " + it.key() + ": " + why);
            s.clip.events = std::move(*events);
        }
    }
    out.defaultState.clear();
    if (data.contains("default") && data["default"].is_string()) out.defaultState = data["default"].get<std::string>();
    if (out.defaultState.empty() || !out.Find(out.defaultState)) {
        if (data.contains("default")) return fail("the default state is not one of the states");
        out.defaultState = data["states"].empty() ? "" : data["states"].begin().key();
    }
    return out;
}

}  // namespace engine
