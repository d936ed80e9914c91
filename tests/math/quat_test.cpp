/*
 * Pins down the rotation conventions and checks the quaternion helpers against them: +X is right,
 * +Y up, +Z forward, with Euler angles in degrees. The first tests fix the axes and the order of
 * the Euler turns, and later ones lean on that by building inputs with fromEuler and reading
 * results with toEuler. Orientations are compared with sameRotation where the sign of the
 * quaternion doesn't matter, and with sameEuler where the angles themselves do. Degenerate input,
 * such as zero vectors, opposite directions and vertical pitch, has a defined result in these
 * tests.
 */
#include "engine/math/quat.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/mathf.h"
#include "tests/math/expect_near.h"

namespace eng::math {
namespace {

// Euler angles in degrees; wraps the difference so 359.99 and 0 compare equal.
testing::AssertionResult sameEuler(glm::vec3 a, glm::vec3 b, float tol = 2e-3f) {
    // This compares angles, not orientations: {120, 0, 0} and {60, 180, 180} are the same rotation
    // but differ here.
    for (int i = 0; i < 3; ++i) {
        if (std::abs(deltaAngle(a[i], b[i])) > tol) {
            return testing::AssertionFailure()
                   << testing::PrintToString(a) << " vs " << testing::PrintToString(b);
        }
    }
    return testing::AssertionSuccess();
}

TEST(QuatConventions, DirectionsOfBasicRotations) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
        glm::vec3 up;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},  // positive yaw turns forward to the right
        {{0, -90, 0}, {-1, 0, 0}, {0, 1, 0}},
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},  // positive pitch looks down
        {{-90, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},  // positive roll tips up to the left
        {{0, 180, 0}, {0, 0, -1}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.euler));
        const glm::quat q = fromEuler(c.euler);
        EXPECT_TRUE(near(forward(q), c.forward));
        EXPECT_TRUE(near(q * glm::vec3(0, 0, 1), c.forward));
        EXPECT_TRUE(near(up(q), c.up));
        // Right is up cross forward, in that order: (0, 1, 0) x (0, 0, 1) = (1, 0, 0). Swapping
        // the operands would give left.
        EXPECT_TRUE(near(right(q), glm::cross(c.up, c.forward)));
    }
}

TEST(QuatConventions, EulerAppliesZThenXThenY) {
    const glm::vec3 angles[] = {{30, 40, 50}, {-20, 170, 10}, {80, -45, 200}, {10, 20, 0}};
    const glm::vec3 probe = glm::normalize(glm::vec3(0.3f, -0.5f, 0.8f));
    for (const glm::vec3& e : angles) {
        SCOPED_TRACE(testing::PrintToString(e));
        const glm::quat qx = angleAxis(e.x, {1, 0, 0});
        const glm::quat qy = angleAxis(e.y, {0, 1, 0});
        const glm::quat qz = angleAxis(e.z, {0, 0, 1});
        // In a quaternion product the rightmost factor acts first, so roll comes before pitch and
        // yaw comes last.
        EXPECT_TRUE(sameRotation(fromEuler(e), qy * qx * qz));
        // Turning a vector one axis at a time checks the order again without relying on the
        // quaternion product. The probe has three different nonzero components, so a mixed-up axis
        // shows.
        EXPECT_TRUE(near(fromEuler(e) * probe, qy * (qx * (qz * probe))));
    }
}

TEST(QuatConventions, ToEulerRoundTripsAndStaysInRange) {
    // Pitch stays within 90 degrees of level in this table, because steeper pitch comes back as
    // different angles. Negative input returns as its positive equivalent, -30 as 330, which
    // sameEuler accepts.
    const glm::vec3 angles[] = {
        {0, 0, 0},      {0, 90, 0},      {45, 0, 0},      {300, 0, 0},    {0, 0, 135},
        {30, 200, 10},  {89, 10, 20},    {271, 359, 359}, {10, 180, 180}, {60, 270, 90},
        {330, 45, 315}, {0.5f, 0, 0.5f}, {-30, -60, -90},
    };
    for (const glm::vec3& e : angles) {
        SCOPED_TRACE(testing::PrintToString(e));
        const glm::vec3 back = toEuler(fromEuler(e));
        EXPECT_TRUE(sameEuler(back, e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            // The upper bound is strict. Adding 360 to a tiny negative angle can round to exactly
            // 360.0f, which has to come back as 0 instead.
            EXPECT_LT(back[i], 360.0f);
        }
    }
}

TEST(QuatConventions, ToEulerFoldsPitchAndHandlesGimbalLock) {
    // Pitch past vertical comes back as the same orientation with yaw and roll flipped.
    EXPECT_TRUE(sameEuler(toEuler(fromEuler({120, 0, 0})), {60, 180, 180}));
    // Straight down or up: the combined yaw/roll ends up in yaw, roll 0, same orientation.
    for (const glm::vec3& e : {glm::vec3(90, 30, 20), glm::vec3(270, 10, 0)}) {
        SCOPED_TRACE(testing::PrintToString(e));
        // At vertical pitch, yaw and roll turn about the same line, so only their combination
        // survives: {90, 30, 20} is the same orientation as {90, 10, 0}.
        const glm::vec3 back = toEuler(fromEuler(e));
        EXPECT_NEAR(back.z, 0.0f, 1e-3f);
        // The tighter tolerance matters because the dot product changes little for small angles:
        // 1e-5 still allows about half a degree.
        EXPECT_TRUE(sameRotation(fromEuler(back), fromEuler(e), 1e-5f));
    }
}

TEST(QuatLookRotation, MatchesEulerAndHandlesDegenerateInput) {
    EXPECT_TRUE(sameEuler(toEuler(lookRotation({1, 0, 0})), {0, 90, 0}));
    // The direction needn't have unit length.
    EXPECT_TRUE(sameEuler(toEuler(lookRotation({0, 0, -3})), {0, 180, 0}));
    EXPECT_TRUE(sameEuler(toEuler(lookRotation({0, -1, 1})), {45, 0, 0}));

    const glm::vec3 f = glm::normalize(glm::vec3(1, 2, 3));
    const glm::vec3 u = glm::normalize(glm::vec3(0.2f, 1, 0));
    const glm::quat q = lookRotation(f * 5.0f, u);
    EXPECT_TRUE(near(forward(q), f));
    // Up stays in the plane of forward and the hint, on the hint's side.
    EXPECT_NEAR(glm::dot(up(q), f), 0.0f, 1e-5f);
    // Right is already perpendicular to forward. Being perpendicular to the hint as well is what
    // puts up in their common plane.
    EXPECT_NEAR(glm::dot(right(q), u), 0.0f, 1e-5f);
    EXPECT_GT(glm::dot(up(q), u), 0.0f);

    EXPECT_TRUE(sameRotation(lookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0)));
    // A nonzero direction this short is treated like zero and gives the identity.
    EXPECT_TRUE(sameRotation(lookRotation({1e-8f, 0, 0}), glm::quat(1, 0, 0, 0)));
    // Parallel to up: still looks along forward, no NaN.
    for (const glm::vec3& dir : {glm::vec3(0, 1, 0), glm::vec3(0, -2, 0)}) {
        const glm::quat p = lookRotation(dir);
        EXPECT_TRUE(near(forward(p), glm::normalize(dir)));
    }
    // Forward alone would leave the turn about the vertical open, so this also fixes yaw and roll
    // at 0.
    EXPECT_TRUE(sameEuler(toEuler(lookRotation({0, 1, 0})), {270, 0, 0}));
}

TEST(QuatInterpolation, NlerpAndSlerpAgreeAtEndsAndMidpointOnly) {
    const glm::quat a = fromEuler({0, 0, 0});
    const glm::quat b = fromEuler({0, 120, 0});
    for (float t : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(sameRotation(nlerp(a, b, t), slerp(a, b, t)));
    }
    // slerp turns at a constant rate, so a quarter of 120 degrees is 30.
    EXPECT_TRUE(sameEuler(toEuler(slerp(a, b, 0.25f)), {0, 30, 0}));
    // nlerp blends components and then normalizes, which lags at this point: it reaches about 27.8
    // degrees, outside the 0.5 allowed.
    EXPECT_FALSE(sameEuler(toEuler(nlerp(a, b, 0.25f)), {0, 30, 0}, 0.5f));
    // t is clamped; the unclamped form extrapolates along the arc.
    EXPECT_TRUE(sameRotation(slerp(a, b, 2.0f), b));
    EXPECT_TRUE(sameRotation(nlerp(a, b, -1.0f), a));
    // 1.5 times the 120 degree arc is 180.
    EXPECT_TRUE(sameEuler(toEuler(slerpUnclamped(a, b, 1.5f)), {0, 180, 0}));
}

TEST(QuatInterpolation, ShortestPathWhenDotIsNegative) {
    const glm::quat a = fromEuler({0, 10, 0});
    const glm::quat b = -fromEuler({0, -10, 0});  // same orientation, opposite sign
    // Guards the premise: with a positive dot product the checks below wouldn't exercise the sign
    // flip.
    ASSERT_LT(glm::dot(a, b), 0.0f);
    // Without flipping one sign, the w parts would cancel at the midpoint and leave a yaw of 180
    // instead of 0.
    EXPECT_TRUE(sameEuler(toEuler(slerp(a, b, 0.5f)), {0, 0, 0}));
    EXPECT_TRUE(sameEuler(toEuler(nlerp(a, b, 0.5f)), {0, 0, 0}));
    // A straight blend of two unit quaternions is shorter than 1, so the result must be normalized
    // again.
    EXPECT_NEAR(glm::length(nlerp(a, b, 0.3f)), 1.0f, 1e-5f);
}

TEST(QuatRotateTowards, StepsByMaxDegreesAndNeverOvershoots) {
    const glm::quat from = fromEuler({0, 0, 0});
    const glm::quat to = fromEuler({0, 90, 0});
    EXPECT_NEAR(angle(from, to), 90.0f, 1e-3f);
    EXPECT_NEAR(angle(rotateTowards(from, to, 30.0f), from), 30.0f, 1e-2f);
    // A step equal to or larger than the remaining 90 degrees must land on the target.
    for (float step : {90.0f, 91.0f, 1000.0f}) {
        EXPECT_TRUE(sameRotation(rotateTowards(from, to, step), to));
    }
    glm::quat q = fromEuler({10, 200, 30});
    const glm::quat goal = fromEuler({-40, 15, 0});
    float previous = angle(q, goal);
    // Two orientations are at most 180 degrees apart, so 26 steps of 7 are enough. The remaining
    // steps check that the rotation stays at the goal.
    for (int i = 0; i < 40; ++i) {
        q = rotateTowards(q, goal, 7.0f);
        const float now = angle(q, goal);
        // The small slack absorbs float noise once the goal is reached.
        EXPECT_LE(now, previous + 1e-3f);
        previous = now;
    }
    EXPECT_TRUE(sameRotation(q, goal));
}

TEST(QuatFromTo, CarriesFromOntoToIncludingOpposite) {
    const glm::vec3 pairs[][2] = {
        {{0, 0, 1}, {1, 0, 0}},  {{1, 2, 3}, {-3, 0.5f, 2}}, {{0, 0, 1}, {0, 0, -1}},
        {{1, 0, 0}, {-4, 0, 0}}, {{0, 2, 0}, {0, 1, 0}},
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(testing::PrintToString(p[0]) + " -> " + testing::PrintToString(p[1]));
        // Only the carried vector is compared, because for opposite directions any perpendicular
        // axis gives a valid half turn. Inputs of other lengths are normalized here, since a
        // rotation can't change length.
        EXPECT_TRUE(near(fromToRotation(p[0], p[1]) * glm::normalize(p[0]), glm::normalize(p[1])));
    }
    // A zero vector has no direction to turn from, so the identity is expected.
    EXPECT_TRUE(sameRotation(fromToRotation({0, 0, 0}, {1, 0, 0}), glm::quat(1, 0, 0, 0)));
}

}  // namespace
}  // namespace eng::math
