/*
 * GoogleTest finds the PrintTo overloads by argument-dependent lookup, so they must stay in the
 * namespaces of their types. The comparison helpers print through the same overloads and return an
 * AssertionResult, so a failed EXPECT_TRUE shows both values.
 */
#pragma once
// Approximate comparisons of glm values with readable failure messages.
#include <ostream>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/math/color.h"

namespace glm {
inline void PrintTo(const vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const quat& q, std::ostream* os) {
    *os << "quat(w " << q.w << ", " << q.x << ", " << q.y << ", " << q.z << ")";
}
}  // namespace glm

namespace eng::math {
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "Color(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace eng::math

// The tolerance is inclusive and applies to each component, not to the distance. A NaN component
// fails, since its comparison is false.
inline testing::AssertionResult near(const glm::vec3& a, const glm::vec3& b, float tol = 1e-4f) {
    const glm::vec3 d = a - b;
    if (std::abs(d.x) <= tol && std::abs(d.y) <= tol && std::abs(d.z) <= tol) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << testing::PrintToString(a) << " vs " << testing::PrintToString(b);
}

// Same orientation: q and -q are the same rotation.
inline testing::AssertionResult sameRotation(const glm::quat& a, const glm::quat& b,
                                             float tol = 1e-4f) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so tol
    // isn't in degrees: 1e-4 accepts about 1.6 degrees.
    if (std::abs(std::abs(glm::dot(a, b)) - 1.0f) <= tol) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << testing::PrintToString(a) << " vs " << testing::PrintToString(b);
}
