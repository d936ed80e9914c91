/*
 * Builds, converts and interpolates unit quaternions for the engine's orientation convention. The
 * constructors meet in angleAxis, fromToRotation or a basis matrix, and degenerate input mostly
 * falls back to identity through kMinLength checks and normalizedOrIdentity. Since q and -q are
 * the same orientation, the interpolations flip one input when the dot product is negative, and
 * angle takes its absolute value. rotateTowards combines angle with slerpUnclamped to turn a limit
 * in degrees into a fraction.
 */
#include "engine/math/quat.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/math/mathf.h"

namespace eng::math {

namespace {

constexpr float kMinLength = 1e-6f;

float wrap360(float degrees) {
    // fmod keeps the sign of its input, so -30 stays -30 until the addition below makes it 330.
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) {
        r += 360.0f;
    }
    // -tiny + 360 rounds to 360 in float.
    return r >= 360.0f ? 0.0f : r;
}

glm::quat normalizedOrIdentity(const glm::quat& q) {
    const float len = glm::length(q);
    // The isfinite test is what catches NaN, because NaN compares false with kMinLength.
    if (len < kMinLength || !std::isfinite(len)) {
        return glm::quat(1, 0, 0, 0);
    }
    return q / len;
}

}  // namespace

glm::quat fromEuler(glm::vec3 degrees) {
    // The rightmost factor acts on a vector first, so swapping factors changes the convention that
    // toEuler inverts.
    return angleAxis(degrees.y, {0, 1, 0}) * angleAxis(degrees.x, {1, 0, 0}) *
           angleAxis(degrees.z, {0, 0, 1});
}

glm::vec3 toEuler(const glm::quat& q) {
    // Work in double on the rotation matrix R = Ry * Rx * Rz:
    //   row 1 = (cos x sin z, cos x cos z, -sin x), column 2 = (cos x sin y, -sin x, cos x cos y).
    const double len =
        std::sqrt(double(q.w) * q.w + double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z);
    if (len == 0.0 || !std::isfinite(len)) {
        return glm::vec3(0.0f);
    }
    const double w = q.w / len, x = q.x / len, y = q.y / len, z = q.z / len;
    const double m02 = 2 * (x * z + w * y);
    const double m22 = 1 - 2 * (x * x + y * y);
    const double m10 = 2 * (x * y + w * z);
    const double m11 = 1 - 2 * (x * x + z * z);
    const double m12 = 2 * (y * z - w * x);
    const double cosPitch = std::sqrt(m10 * m10 + m11 * m11);
    // cosPitch is a square root and never negative, which confines pitch to -90..90 degrees.
    const double pitch = std::atan2(-m12, cosPitch);
    double yaw = 0.0;
    double roll = 0.0;
    // Below ~sqrt(float epsilon) the yaw/roll entries are mostly rounding noise of the input.
    if (cosPitch > 2.5e-4) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; put it all in yaw.
        const double m00 = 1 - 2 * (y * y + z * z);
        const double m20 = 2 * (x * z - w * y);
        // With roll fixed at 0, m00 is cos y and m20 is -sin y. For example, Euler angles (90, 30,
        // 10) come back as about (90, 20, 0), the same orientation.
        yaw = std::atan2(-m20, m00);
    }
    constexpr double kToDeg = 180.0 / 3.14159265358979323846;
    return {wrap360(float(pitch * kToDeg)), wrap360(float(yaw * kToDeg)),
            wrap360(float(roll * kToDeg))};
}

glm::quat lookRotation(glm::vec3 forward, glm::vec3 up) {
    const float len = glm::length(forward);
    if (len < kMinLength) {
        return glm::quat(1, 0, 0, 0);
    }
    const glm::vec3 f = forward / len;
    const glm::vec3 side = glm::cross(up, f);  // left-handed: up x forward = right
    const float sideLen = glm::length(side);
    // A zero up vector ends here as well, since its cross product with f is zero.
    if (sideLen < kMinLength) {
        return fromToRotation({0, 0, 1}, f);
    }
    const glm::vec3 r = side / sideLen;
    // f and r are perpendicular unit vectors, so u needs no normalising. The up argument itself
    // need be neither unit length nor perpendicular to forward.
    const glm::vec3 u = glm::cross(f, r);
    return normalizedOrIdentity(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::quat angleAxis(float degrees, glm::vec3 axis) {
    const float len = glm::length(axis);
    if (len < kMinLength) {
        return glm::quat(1, 0, 0, 0);
    }
    return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

glm::quat nlerp(const glm::quat& a, const glm::quat& b, float t) {
    t = clamp01(t);
    // Without the flip the blend would take the long way round, or nearly cancel out halfway.
    const glm::quat target = glm::dot(a, b) < 0.0f ? -b : b;
    return normalizedOrIdentity(a * (1.0f - t) + target * t);
}

glm::quat slerp(const glm::quat& a, const glm::quat& b, float t) {
    return slerpUnclamped(a, b, clamp01(t));
}

glm::quat slerpUnclamped(const glm::quat& a, const glm::quat& b, float t) {
    float cosHalf = glm::dot(a, b);
    glm::quat target = b;
    if (cosHalf < 0.0f) {
        target = -b;
        cosHalf = -cosHalf;
    }
    if (cosHalf > 0.9995f) {
        // Nearly the same orientation: the sine formula divides by ~0.
        return normalizedOrIdentity(a + (target - a) * t);
    }
    // The dot product gives half the turn angle. For orientations 90 degrees apart half is 45
    // degrees, and at t = 0.5 both weights are sin 22.5 / sin 45, about 0.541.
    const float half = std::acos(std::min(cosHalf, 1.0f));
    const float sinHalf = std::sin(half);
    const float wa = std::sin((1.0f - t) * half) / sinHalf;
    const float wb = std::sin(t * half) / sinHalf;
    return normalizedOrIdentity(a * wa + target * wb);
}

glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float total = angle(from, to);
    if (total == 0.0f) {
        return to;
    }
    // A 90 degree gap with maxDegrees 30 gives t = 1/3. Only the upper end is capped, so a
    // negative maxDegrees turns away from the target.
    return slerpUnclamped(from, to, std::min(1.0f, maxDegrees / total));
}

float angle(const glm::quat& a, const glm::quat& b) {
    const float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    // acos is very steep near 1, so rounding noise would show up as a visible angle. Gaps below
    // about 0.16 degrees count as zero, and rotateTowards then returns its target directly.
    if (d > 1.0f - 1e-6f) {
        return 0.0f;
    }
    return std::acos(d) * 2.0f * kRad2Deg;
}

glm::quat fromToRotation(glm::vec3 from, glm::vec3 to) {
    const float lenFrom = glm::length(from);
    const float lenTo = glm::length(to);
    if (lenFrom < kMinLength || lenTo < kMinLength) {
        return glm::quat(1, 0, 0, 0);
    }
    const glm::vec3 a = from / lenFrom;
    const glm::vec3 b = to / lenTo;
    const float d = glm::dot(a, b);
    // Here both 1 + d and the cross product below are close to zero, so the general formula has no
    // usable axis.
    if (d < -1.0f + 1e-6f) {
        // Opposite: half a turn about any axis perpendicular to from.
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), a);
        if (glm::length(axis) < 1e-3f) {
            axis = glm::cross(glm::vec3(0, 1, 0), a);
        }
        return glm::angleAxis(kPi, glm::normalize(axis));
    }
    const glm::vec3 c = glm::cross(a, b);
    // The parts 1 + cos and sin times the axis are proportional to the half-angle quaternion, so
    // normalising avoids any trigonometry. Turning +z onto +x gives (1, 0, 1, 0) in w, x, y, z
    // order, which normalises to a yaw of 90.
    return normalizedOrIdentity(glm::quat(1.0f + d, c.x, c.y, c.z));
}

// q is expected to be unit length; the product does not normalise it. The same holds for right and
// up.
glm::vec3 forward(const glm::quat& q) {
    return q * glm::vec3(0, 0, 1);
}
glm::vec3 right(const glm::quat& q) {
    return q * glm::vec3(1, 0, 0);
}
glm::vec3 up(const glm::quat& q) {
    return q * glm::vec3(0, 1, 0);
}

}  // namespace eng::math
