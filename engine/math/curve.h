#pragma once
// Keyframed float curve: cubic Hermite segments between keys, held at the end values outside.
#include <vector>

namespace eng::math {

// Tangents are slopes (value per unit of time). An infinite tangent makes its segment a step
// that holds the left key's value.
struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
};

class AnimationCurve {
  public:
    std::vector<Keyframe> keys;  // sorted by time

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);  // sorts the keys by time

    // 0 for an empty curve, the first/last value before/after the keys.
    float evaluate(float time) const;
    // Inserts a key in time order with smooth tangents (the average slope of its neighbours);
    // a key at a time that already has one is ignored.
    void addKey(float time, float value);
    // Time from the first to the last key; 0 for fewer than two keys.
    float duration() const;

    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    // Zero tangents at both ends.
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve constant(float t0, float t1, float v);
    // 0 -> 1 over [0, 1] as s(t) = 3t^2 - 2t^3.
    static AnimationCurve smooth01();
};

}  // namespace eng::math
