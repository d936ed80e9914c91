#pragma once
// Orientation helpers in the world convention: left-handed, +y up, +z forward, +x right, degrees.
// Euler angles (x = pitch, y = yaw, z = roll) apply z, then x, then y: q = qy * qx * qz, so a
// yaw of +90 turns +z into +x and a pitch of +90 turns +z into -y.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace eng::math {

glm::quat fromEuler(glm::vec3 degrees);
// Degrees, each component in [0, 360); pitch is folded into [-90, 90] (as 270..360 and 0..90).
glm::vec3 toEuler(const glm::quat& q);

// Rotation whose forward is `forward` and whose up is as close to `up` as possible. Identity when
// forward is (nearly) zero; when forward is parallel to up, the shortest turn from +z to forward.
glm::quat lookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});
glm::quat angleAxis(float degrees, glm::vec3 axis);

// Normalised linear interpolation, t clamped to [0, 1], along the shortest path.
glm::quat nlerp(const glm::quat& a, const glm::quat& b, float t);
// Spherical interpolation along the shortest path; t clamped to [0, 1].
glm::quat slerp(const glm::quat& a, const glm::quat& b, float t);
glm::quat slerpUnclamped(const glm::quat& a, const glm::quat& b, float t);
// Turn from towards to by at most maxDegrees, never past it.
glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
// Angle in degrees between two orientations, [0, 180].
float angle(const glm::quat& a, const glm::quat& b);
// Shortest turn carrying direction from onto direction to; identity for zero vectors.
glm::quat fromToRotation(glm::vec3 from, glm::vec3 to);

glm::vec3 forward(const glm::quat& q);  // q * +z
glm::vec3 right(const glm::quat& q);    // q * +x
glm::vec3 up(const glm::quat& q);       // q * +y

}  // namespace eng::math
