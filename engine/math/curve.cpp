/*
 * Evaluates and edits a float curve stored as a time-sorted list of keys. The constructor sorts,
 * addKey inserts in place, and evaluate relies on that order for its binary search before passing
 * the two surrounding keys to hermite. Since keys is public, code that changes key times directly
 * must restore the order itself. The static builders only choose end keys and tangents, so their
 * shapes come from the same evaluation.
 */
#include "engine/math/curve.h"

#include <algorithm>
#include <cmath>

namespace eng::math {

namespace {

bool earlier(const Keyframe& x, const Keyframe& y) {
    return x.time < y.time;
}

float slope(const Keyframe& from, const Keyframe& to) {
    const float dt = to.time - from.time;
    return dt != 0.0f ? (to.value - from.value) / dt : 0.0f;
}

// Cubic Hermite between two keys at local position s in [0, 1]; tangents scale with the segment.
float hermite(const Keyframe& k0, const Keyframe& k1, float s) {
    // This must come before the blend, because an infinite tangent multiplied by a zero weight
    // would turn the result into NaN.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) {
        return k0.value;
    }
    const float dt = k1.time - k0.time;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * k0.value + (s3 - 2 * s2 + s) * k0.outTangent * dt +
           (-2 * s3 + 3 * s2) * k1.value + (s3 - s2) * k1.inTangent * dt;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {
    // The stable sort keeps keys that share a time in their given order.
    std::stable_sort(keys.begin(), keys.end(), earlier);
}

float AnimationCurve::evaluate(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    if (!(time > keys.front().time)) {  // also NaN
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // The checks above leave time strictly between the first and last key, so next is neither
    // begin nor end. k1.time is also greater than time, so the division below never sees a
    // zero-length segment, even with duplicate key times.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    return hermite(k0, k1, (time - k0.time) / (k1.time - k0.time));
}

void AnimationCurve::addKey(float time, float value) {
    const auto at = std::lower_bound(keys.begin(), keys.end(), time,
                                     [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys.end() && at->time == time) {
        return;
    }
    // Inserting can invalidate iterators, so the position is kept as an index.
    const auto index = at - keys.begin();
    keys.insert(at, Keyframe{time, value, 0, 0});
    const auto n = static_cast<std::ptrdiff_t>(keys.size());
    if (n < 2) {
        return;
    }
    Keyframe& key = keys[std::size_t(index)];
    float tangent = 0.0f;
    if (index == 0) {
        tangent = slope(key, keys[1]);
    } else if (index == n - 1) {
        tangent = slope(keys[std::size_t(n - 2)], key);
    } else {
        // With neighbours (0, 0) and (2, 4), adding (1, 1) averages the slopes 1 and 3 to a
        // tangent of 2. The neighbours keep their own tangents.
        tangent = 0.5f * (slope(keys[std::size_t(index - 1)], key) +
                          slope(key, keys[std::size_t(index + 1)]));
    }
    key.inTangent = tangent;
    key.outTangent = tangent;
}

float AnimationCurve::duration() const {
    return keys.size() < 2 ? 0.0f : keys.back().time - keys.front().time;
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) {
        return AnimationCurve({Keyframe{t0, v0, 0, 0}});
    }
    // When both inner tangents equal the slope, the cubic collapses to a straight line. The outer
    // tangents stay 0, as evaluate holds the end values there.
    const float tangent = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe{t0, v0, 0, tangent}, Keyframe{t1, v1, tangent, 0}});
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) {
        return AnimationCurve({Keyframe{t0, v0, 0, 0}});
    }
    return AnimationCurve({Keyframe{t0, v0, 0, 0}, Keyframe{t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::constant(float t0, float t1, float v) {
    return linear(t0, v, t1, v);
}

AnimationCurve AnimationCurve::smooth01() {
    return easeInOut(0, 0, 1, 1);
}

}  // namespace eng::math
