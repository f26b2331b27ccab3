/*
 * Holds a skeleton's clips and skins, reads them from JSON, and works out which clip events a step
 * of time passes. FromJson hands each event list to ParseEvents, which checks and sorts it, and
 * stores the results through AddAnimation and AddSkin. The first structural error ends the parse
 * with no data and a message, if the caller gave a place for it.
 */
#include "engine/animation/SkeletonData.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Callers write `return Fail(...), std::nullopt`: the comma drops the false and returns the empty
// optional.
bool Fail(std::string* error, std::string what) {
    if (error) *error = std::move(what);
    return false;
}
}  // namespace

// Appends to `out` without clearing it. The pointers lead into `clip.events`, so they last only as
// long as that list is unchanged.
void EventsBetween(const AnimationClip& clip, bool loop, double from, double to, std::vector<const AnimationEventKey*>& out) {
    if (clip.events.empty() || to < from) return;
    const double d = clip.duration;
    if (!loop || d <= 0) {
        // A one-shot clip stops at its length: with length 1, a step from 0.9 to 5 gives an event
        // at 1 but not one at 1.2.
        for (const auto& e : clip.events)
            if (e.time > from && e.time <= std::min(to, std::max(d, 0.0))) out.push_back(&e);
        return;
    }
    // Passes are counted from 0. With length 1, an event at 0.4 and a step from 0.9 to 2.5, passes
    // 0 to 2 are tried: 0.4 is too early, 1.4 and 2.4 are given.
    long first = from < 0 ? 0 : static_cast<long>(std::floor(from / d));
    long last = static_cast<long>(std::floor(to / d));
    for (long k = first; k <= last; ++k)
        for (const auto& e : clip.events) {
            double t = k * d + e.time;
            // The small margin lets an event right at the clip's end count, while one authored
            // beyond the end is left out of every pass.
            if (t > from && t <= to && e.time < d + 1e-9) out.push_back(&e);
        }
}

std::optional<std::vector<AnimationEventKey>> ParseEvents(const nlohmann::json& list, std::string* error) {
    std::vector<AnimationEventKey> out;
    if (!list.is_array()) return Fail(error, "events is not a list"), std::nullopt;
    for (const auto& e : list) {
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("time") || !e["time"].is_number())
            return Fail(error, "an event needs a name and a time"), std::nullopt;
        out.push_back({e["name"].get<std::string>(), e["time"].get<float>()});
    }
    // A stable sort keeps events of equal time in their authored order.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return out;
}

const AnimationClip* SkeletonData::FindAnimation(std::string_view n) const {
    auto it = animations_.find(n);
    return it == animations_.end() ? nullptr : &it->second;
}

const Skin* SkeletonData::FindSkin(std::string_view n) const {
    auto it = skins_.find(n);
    return it == skins_.end() ? nullptr : it->second.get();
}

void SkeletonData::AddAnimation(AnimationClip clip) {
    // The key is copied first because the clip, name included, is moved away next. A clip of the
    // same name is replaced.
    std::string key = clip.name;
    animations_[key] = std::move(clip);
}

// Returns the existing skin when the name is taken, so a second call adds to it and does not reset
// it.
Skin& SkeletonData::AddSkin(std::string n) {
    auto& slot = skins_[n];
    if (!slot) slot = std::make_unique<Skin>(n);
    return *slot;
}

std::optional<SkeletonData> SkeletonData::FromJson(const nlohmann::json& data, std::string* error) {
    if (!data.is_object()) return Fail(error, "skeleton data is a JSON object"), std::nullopt;
    SkeletonData out;
    if (auto a = data.find("animations"); a != data.end()) {
        if (!a->is_object()) return Fail(error, "animations is not an object"), std::nullopt;
        for (auto it = a->begin(); it != a->end(); ++it) {
            const auto& v = it.value();
            if (!v.is_object() || !v.contains("duration") || !v["duration"].is_number() || v["duration"].get<float>() < 0)
                return Fail(error, "animation " + it.key() + " needs a duration of 0 or more"), std::nullopt;
            AnimationClip clip{it.key(), v["duration"].get<float>(), v.value("loop", false), {}};
            if (v.contains("events")) {
                auto events = ParseEvents(v["events"], error);
                // The new message is built from the inner one before Fail overwrites it, so the
                // text from ParseEvents is kept after the animation's name.
                if (!events) return Fail(error, "animation " + it.key() + ": " + (error ? *error : "")), std::nullopt;
                clip.events = std::move(*events);
            }
            out.AddAnimation(std::move(clip));
        }
    }
    if (auto s = data.find("skins"); s != data.end()) {
        if (!s->is_object()) return Fail(error, "skins is not an object"), std::nullopt;
        for (auto it = s->begin(); it != s->end(); ++it) {
            if (!it.value().is_object()) return Fail(error, "skin " + it.key() + " is not an object"), std::nullopt;
            Skin& skin = out.AddSkin(it.key());
            // Slots whose value is not a string are passed over without an error.
            for (auto slot = it.value().begin(); slot != it.value().end(); ++slot)
                if (slot.value().is_string()) skin.SetAttachment(slot.key(), slot.value().get<std::string>());
        }
    }
    return out;
}

}  // namespace engine
