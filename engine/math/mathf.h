#pragma once
// Scalar helpers with the semantics game formulas are written against: interpolation clamps t,
// angles are degrees, rounding to int goes half to even and never overflows.
#include <limits>

namespace eng::math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

float clamp(float v, float lo, float hi);
float clamp01(float v);

float lerp(float a, float b, float t);  // t clamped to [0, 1]
float lerpUnclamped(float a, float b, float t);
// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
float inverseLerp(float a, float b, float v);
float moveTowards(float current, float target, float maxDelta);
// Equal within a relative tolerance of 1e-6, and never closer than 8 float epsilons.
bool approximately(float a, float b);

// Critically damped spring towards target; velocity is kept by the caller between frames.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);

// t wrapped into [0, length).
float repeat(float t, float length);
// t going back and forth between 0 and length.
float pingPong(float t, float length);
// Shortest signed difference target - current in degrees, in (-180, 180].
float deltaAngle(float current, float target);
float lerpAngle(float a, float b, float t);  // t clamped, along the shortest way round
float moveTowardsAngle(float current, float target, float maxDelta);
// Hermite ease between from and to, t clamped.
float smoothStep(float from, float to, float t);
// 3t^2 - 2t^3 with t clamped to [0, 1].
float smooth01(float t);

float sign(float v);      // 1 for zero and positive values, -1 for negative ones
int roundToInt(float v);  // halves go to the even neighbour; NaN -> 0, saturates at int range
int floorToInt(float v);
int ceilToInt(float v);

}  // namespace eng::math
