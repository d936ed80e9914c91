/*
 * Extends the scalar helpers to vectors, adding projection, angles, reflection and spherical
 * interpolation. The clamped interpolations limit t and delegate to their unclamped forms, and
 * slerpUnclamped falls back to lerpUnclamped where a rotation axis is undefined or unnecessary.
 * Short vectors are tested before divisions by length, with a result chosen for each case instead
 * of NaN. As in the scalar version, smoothDamp keeps its state in the caller's velocity.
 */
#include "engine/math/vec.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/mathf.h"

namespace eng::math {

namespace {

constexpr float kMinLength = 1e-6f;

// Any unit vector perpendicular to the unit vector n.
glm::vec3 anyPerpendicular(glm::vec3 n) {
    // Crossing with an axis nearly parallel to n would give a tiny vector. Below 0.9 the cross
    // product with x has a length of at least about 0.43.
    const glm::vec3 other = std::fabs(n.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::normalize(glm::cross(n, other));
}

}  // namespace

glm::vec3 normalized(glm::vec3 v) {
    const float len = glm::length(v);
    return len < kMinLength ? glm::vec3(0.0f) : v / len;
}

glm::vec2 normalized(glm::vec2 v) {
    const float len = glm::length(v);
    return len < kMinLength ? glm::vec2(0.0f) : v / len;
}

glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t) {
    return lerpUnclamped(a, b, clamp01(t));
}
glm::vec2 lerp(glm::vec2 a, glm::vec2 b, float t) {
    return lerpUnclamped(a, b, clamp01(t));
}
glm::vec3 lerpUnclamped(glm::vec3 a, glm::vec3 b, float t) {
    return a + (b - a) * t;
}
glm::vec2 lerpUnclamped(glm::vec2 a, glm::vec2 b, float t) {
    return a + (b - a) * t;
}

glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDelta) {
    const glm::vec3 toTarget = target - current;
    const float sqrDist = glm::dot(toTarget, toTarget);
    // The zero test avoids 0 / 0 below. The sign test matters because squaring would hide a
    // negative maxDelta, which is meant to step away from the target.
    if (sqrDist == 0.0f || (maxDelta >= 0.0f && sqrDist <= maxDelta * maxDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDist) * maxDelta;
}

glm::vec3 project(glm::vec3 v, glm::vec3 onNormal) {
    const float sqrLen = glm::dot(onNormal, onNormal);
    if (sqrLen < FLT_EPSILON) {
        return glm::vec3(0.0f);
    }
    // Dividing by the squared length lets onNormal have other lengths than 1: (3, 4, 0) onto (2,
    // 0, 0) is 2 * 6 / 4, giving (3, 0, 0).
    return onNormal * (glm::dot(v, onNormal) / sqrLen);
}

glm::vec3 projectOnPlane(glm::vec3 v, glm::vec3 planeNormal) {
    const float sqrLen = glm::dot(planeNormal, planeNormal);
    if (sqrLen < FLT_EPSILON) {
        // Without a usable normal there is nothing to remove, so v stays whole, whereas project
        // returns zero.
        return v;
    }
    return v - planeNormal * (glm::dot(v, planeNormal) / sqrLen);
}

glm::vec3 clampMagnitude(glm::vec3 v, float maxLength) {
    // Comparing squares saves a square root for vectors already short enough. (3, 4, 0) limited to
    // 2 becomes (1.2, 1.6, 0).
    if (glm::dot(v, v) > maxLength * maxLength) {
        return normalized(v) * maxLength;
    }
    return v;
}

float angle(glm::vec3 from, glm::vec3 to) {
    if (glm::length(from) < kMinLength || glm::length(to) < kMinLength) {
        return 0.0f;
    }
    // atan2 keeps precision for nearly parallel vectors, where acos of the dot does not.
    return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)) * kRad2Deg;
}

float signedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis) {
    // The sign tells which side of axis the turn lies on: +z to +x about +y is 90, the reverse
    // -90. sign(0) is 1, so parallel and opposite vectors give a non-negative angle.
    return angle(from, to) * sign(glm::dot(axis, glm::cross(from, to)));
}

glm::vec3 smoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 originalTarget = target;
    glm::vec3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float sqrChange = glm::dot(change, change);
    // The limit applies to the length of the offset, not to each component, so capping the speed
    // keeps the direction.
    if (sqrChange > maxChange * maxChange) {
        change = change / std::sqrt(sqrChange) * maxChange;
    }
    target = current - change;
    // temp must be taken from the old velocity before the next line overwrites it, since the
    // output uses it too.
    const glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 output = target + (change + temp) * decay;
    // Never pass the target: arriving there stops the motion.
    if (glm::dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        velocity = glm::vec3(0.0f);
    }
    return output;
}

glm::vec3 reflect(glm::vec3 dir, glm::vec3 normal) {
    // normal must be unit length, as its length enters twice. (1, -1, 0) against (0, 1, 0) gives
    // (1, 1, 0).
    return dir - 2.0f * glm::dot(normal, dir) * normal;
}

float distance(glm::vec3 a, glm::vec3 b) {
    return glm::length(a - b);
}

glm::vec3 slerp(glm::vec3 a, glm::vec3 b, float t) {
    return slerpUnclamped(a, b, clamp01(t));
}

glm::vec3 slerpUnclamped(glm::vec3 a, glm::vec3 b, float t) {
    constexpr float kEpsilon = 1e-5f;
    const float lenA = glm::length(a);
    const float lenB = glm::length(b);
    if (lenA < kEpsilon || lenB < kEpsilon) {
        return lerpUnclamped(a, b, t);
    }
    const glm::vec3 dirA = a / lenA;
    const float cosAngle = glm::dot(a, b) / (lenA * lenB);
    if (cosAngle > 1.0f - kEpsilon) {
        return lerpUnclamped(a, b, t);
    }
    // Opposite vectors have a zero cross product, so a perpendicular axis is picked to define the
    // half turn.
    const glm::vec3 axis =
        cosAngle < -1.0f + kEpsilon ? anyPerpendicular(dirA) : glm::normalize(glm::cross(a, b));
    const float turn = std::acos(std::clamp(cosAngle, -1.0f, 1.0f)) * t;
    // Direction and length are interpolated separately: from (2, 0, 0) to (0, 4, 0) at t = 0.5 the
    // direction turns 45 degrees and the length is 3. glm::angleAxis takes radians, which is what
    // acos returns.
    return glm::angleAxis(turn, axis) * dirA * lerpUnclamped(lenA, lenB, t);
}

}  // namespace eng::math
