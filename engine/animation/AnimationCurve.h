#pragma once
// A keyframed curve of one value over time: cubic Hermite pieces between keys, each key with
// its own in and out slope. Before the first key and after the last the curve holds the end
// value; a curve without keys is 0 everywhere.

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;    // slope arriving at the key
    float outTangent = 0;   // slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // The keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1), flat at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    float Evaluate(float time) const;
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return keys_; }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
