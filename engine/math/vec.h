#pragma once
// Vector helpers on glm with the semantics game formulas are written against: interpolation
// clamps t, angles are degrees, degenerate input gives zero instead of NaN.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace eng::math {

// Unit vector along v; exactly zero for vectors shorter than 1e-6.
glm::vec3 normalized(glm::vec3 v);
glm::vec2 normalized(glm::vec2 v);

glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t);  // t clamped to [0, 1]
glm::vec2 lerp(glm::vec2 a, glm::vec2 b, float t);
glm::vec3 lerpUnclamped(glm::vec3 a, glm::vec3 b, float t);
glm::vec2 lerpUnclamped(glm::vec2 a, glm::vec2 b, float t);

// Step at most maxDelta towards target, landing on it exactly.
glm::vec3 moveTowards(glm::vec3 current, glm::vec3 target, float maxDelta);

// Zero when onNormal is (nearly) zero.
glm::vec3 project(glm::vec3 v, glm::vec3 onNormal);
// v unchanged when planeNormal is (nearly) zero.
glm::vec3 projectOnPlane(glm::vec3 v, glm::vec3 planeNormal);
glm::vec3 clampMagnitude(glm::vec3 v, float maxLength);

// Unsigned angle in degrees, [0, 180]; 0 when either vector is (nearly) zero.
float angle(glm::vec3 from, glm::vec3 to);
// Angle in degrees, positive when from -> to is a positive turn about axis (as angleAxis does).
float signedAngle(glm::vec3 from, glm::vec3 to, glm::vec3 axis);

// Critically damped spring towards target, all axes together; velocity is kept by the caller.
glm::vec3 smoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime);

// dir mirrored on the plane with the given (unit) normal.
glm::vec3 reflect(glm::vec3 dir, glm::vec3 normal);
float distance(glm::vec3 a, glm::vec3 b);
// Direction turns along the arc, length interpolates linearly; t clamped.
glm::vec3 slerp(glm::vec3 a, glm::vec3 b, float t);
glm::vec3 slerpUnclamped(glm::vec3 a, glm::vec3 b, float t);

}  // namespace eng::math
