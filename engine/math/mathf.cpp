/*
 * Supplies the scalar clamping, interpolation, wrapping, smoothing and rounding that the other
 * math sources build on. Interpolation limits t through clamp01, the angle functions reduce to
 * deltaAngle and so to repeat, and conversions to int end in toIntSaturated. Nothing is stored
 * between calls; smoothDamp instead updates the velocity its caller passes in.
 */
#include "engine/math/mathf.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace eng::math {

namespace {

// Float -> int without the undefined behaviour of casting NaN or out-of-range values.
int toIntSaturated(float v) {
    if (std::isnan(v)) {
        return 0;
    }
    constexpr float kMax = 2147483520.0f;  // largest float below 2^31
    if (v >= kMax) {
        return std::numeric_limits<int>::max();
    }
    if (v <= -2147483648.0f) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(v);
}

}  // namespace

// NaN fails both comparisons and is returned unchanged, so clamp01 and the interpolations pass it
// on too.
float clamp(float v, float lo, float hi) {
    if (v < lo) {
        return lo;
    }
    if (v > hi) {
        return hi;
    }
    return v;
}

float clamp01(float v) {
    return clamp(v, 0.0f, 1.0f);
}

float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}

float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float inverseLerp(float a, float b, float v) {
    if (a == b) {
        return 0.0f;
    }
    // Also works for a descending range: a = 10, b = 0, v = 7.5 gives -2.5 / -10 = 0.25.
    return clamp01((v - a) / (b - a));
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    // A negative maxDelta moves away from the target, since the test above cannot succeed with it.
    return current + sign(target - current) * maxDelta;
}

bool approximately(float a, float b) {
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), FLT_EPSILON * 8.0f);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling exp. From 0 towards 10 at rest, with smoothTime 1,
    // deltaTime 0.5 and no effective speed limit, x is 1, decay about 0.368 and the output about
    // 2.63.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never pass the target: arriving there stops the motion.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

float repeat(float t, float length) {
    if (length == 0.0f) {
        return 0.0f;  // instead of 0/0
    }
    // floor rather than truncation makes negative input wrap upwards: repeat(-30, 360) is 330. The
    // clamp catches rounding that lands just outside the range.
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float pingPong(float t, float length) {
    t = repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float deltaAngle(float current, float target) {
    // From 350 to 10 the raw -340 wraps to 20; from 10 to 350 it wraps to 340 and becomes -20.
    float delta = repeat(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}

float lerpAngle(float a, float b, float t) {
    return a + deltaAngle(a, b) * clamp01(t);
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = deltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    // Aiming at current + delta takes the short way round, and the result is not wrapped: 350
    // towards 10 by 5 gives 355.
    return moveTowards(current, current + delta, maxDelta);
}

float smoothStep(float from, float to, float t) {
    t = smooth01(t);
    return to * t + from * (1.0f - t);
}

float smooth01(float t) {
    t = clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

float sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}

int roundToInt(float v) {
    return toIntSaturated(std::nearbyint(v));
}

int floorToInt(float v) {
    // floor comes before the cast, which truncates towards zero: -1.5 must become -2, not -1.
    return toIntSaturated(std::floor(v));
}

int ceilToInt(float v) {
    return toIntSaturated(std::ceil(v));
}

}  // namespace eng::math
