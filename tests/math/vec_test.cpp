/*
 * Pins down the vector helpers on small inputs whose results can be worked out by hand. Exact
 * equality is used where a result must be returned untouched, such as a clamped end point or a
 * zero vector, and a tolerance where rounding is expected. The damping test instead runs a
 * simulation, feeding position and velocity back in at each step and checking limits along the
 * way.
 */
#include "engine/math/vec.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "tests/math/expect_near.h"

namespace eng::math {
namespace {

TEST(VecNormalized, TinyOrZeroVectorsGiveExactlyZero) {
    // The third vector is about 5.8e-7 long and must still give zero, while 2e-6 below must
    // normalize, so the cutoff lies between them. Squaring 1e-30f underflows to zero in float.
    for (const glm::vec3& v : {glm::vec3(0), glm::vec3(1e-7f, 0, 0),
                               glm::vec3(3e-7f, -3e-7f, 4e-7f), glm::vec3(1e-30f, 1e-30f, 0)}) {
        const glm::vec3 n = normalized(v);
        EXPECT_EQ(n, glm::vec3(0)) << testing::PrintToString(v);
    }
    EXPECT_EQ(normalized(glm::vec2(5e-7f, 0)), glm::vec2(0));
    EXPECT_TRUE(near(normalized(glm::vec3(0, 3, 4)), {0, 0.6f, 0.8f}));
    EXPECT_TRUE(near(normalized(glm::vec3(2e-6f, 0, 0)), {1, 0, 0}));
    EXPECT_FLOAT_EQ(glm::length(normalized(glm::vec2(3, -4))), 1.0f);
}

TEST(VecInterpolation, LerpClampsMoveTowardsLandsExactly) {
    const glm::vec3 a(0, 0, 0), b(10, -10, 2);
    EXPECT_EQ(lerp(a, b, 2.0f), b);
    EXPECT_EQ(lerp(a, b, -1.0f), a);
    EXPECT_TRUE(near(lerpUnclamped(a, b, 1.5f), {15, -15, 3}));
    EXPECT_EQ(lerp(glm::vec2(1, 1), glm::vec2(3, 5), 0.5f), glm::vec2(2, 3));

    EXPECT_TRUE(near(moveTowards({0, 0, 0}, {0, 0, 10}, 3), {0, 0, 3}));
    // The remaining distance is 1 and the step 5, so the result is the target itself, not a point
    // beyond it.
    EXPECT_EQ(moveTowards({1, 2, 3}, {1, 2, 4}, 5), glm::vec3(1, 2, 4));
    EXPECT_TRUE(near(moveTowards({0, 0, 0}, {0, 0, 10}, -2), {0, 0, -2}));  // moves away

    // Vector slerp turns the direction and lerps the length.
    const glm::vec3 s = slerp({2, 0, 0}, {0, 0, 4}, 0.5f);
    EXPECT_NEAR(glm::length(s), 3.0f, 1e-4f);
    EXPECT_TRUE(near(glm::normalize(s), glm::normalize(glm::vec3(1, 0, 1))));
    EXPECT_TRUE(near(slerp({1, 0, 0}, {0, 1, 0}, 7.0f), {0, 1, 0}));
    // Opposite directions have no unique turning plane, so only the length and a zero x are
    // required, not which perpendicular is chosen.
    const glm::vec3 opposite = slerp({1, 0, 0}, {-1, 0, 0}, 0.5f);
    EXPECT_NEAR(glm::length(opposite), 1.0f, 1e-4f);
    EXPECT_NEAR(opposite.x, 0.0f, 1e-4f);
}

TEST(VecGeometry, ProjectionsAnglesAndDegenerateInput) {
    // The axis need not be unit length: dot 8 over squared length 4 gives 2, times (0, 2, 0) is
    // (0, 4, 0).
    EXPECT_TRUE(near(project({3, 4, 5}, {0, 2, 0}), {0, 4, 0}));
    EXPECT_TRUE(near(projectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5}));
    EXPECT_EQ(project({3, 4, 5}, {0, 0, 0}), glm::vec3(0));
    EXPECT_EQ(projectOnPlane({3, 4, 5}, {0, 0, 0}), glm::vec3(3, 4, 5));
    EXPECT_TRUE(near(clampMagnitude({0, 30, 40}, 5), {0, 3, 4}));
    EXPECT_EQ(clampMagnitude({0, 1, 1}, 5), glm::vec3(0, 1, 1));
    EXPECT_TRUE(near(reflect({1, -1, 0}, {0, 1, 0}), {1, 1, 0}));
    EXPECT_FLOAT_EQ(distance({1, 2, 3}, {4, 6, 3}), 5.0f);

    struct Case {
        glm::vec3 from, to;
        float unsignedDeg, signedAboutY;
    };
    // The 1e-4 radian case needs a method that is precise near zero: its cosine rounds to 1 in
    // float, so a plain acos would return 0.
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}, 90, 90},  // turning right is positive about +y
        {{0, 0, 1}, {-1, 0, 0}, 90, -90},
        {{0, 0, 1}, {0, 0, -2}, 180, 180},
        {{1, 0, 0}, {1, 0, 1e-4f}, 0.0057296f, -0.0057296f},
        {{0, 0, 0}, {1, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.from) + " -> " + testing::PrintToString(c.to));
        EXPECT_NEAR(angle(c.from, c.to), c.unsignedDeg, 1e-4f);
        EXPECT_NEAR(signedAngle(c.from, c.to, {0, 1, 0}), c.signedAboutY, 1e-4f);
    }
}

TEST(VecSmoothDamp, ConvergesWithoutOvershoot) {
    struct Case {
        glm::vec3 start, target;
        float smoothTime, maxSpeed, dt;
    };
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 0.3f, INFINITY, 1 / 60.0f},
        {{5, -3, 2}, {-1, 4, 0}, 0.1f, INFINITY, 0.1f},  // large step relative to smoothTime
        {{0, 0, 0}, {0, 0, 100}, 0.5f, 20.0f, 1 / 30.0f},
        {{1, 1, 1}, {1, 1, 1}, 0.2f, INFINITY, 1 / 60.0f},
        {{0, 0, 0}, {3, 0, 0}, 0.0f, INFINITY, 1 / 60.0f},  // smoothTime clamped, no NaN
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.start) + " -> " + testing::PrintToString(c.target));
        glm::vec3 pos = c.start;
        glm::vec3 vel(0);
        // Zero when start equals target, which keeps the overshoot check below free of NaN.
        const glm::vec3 dir = normalized(c.target - c.start);
        const float total = glm::length(c.target - c.start);
        for (int i = 0; i < 2000; ++i) {
            const glm::vec3 prev = pos;
            pos = smoothDamp(pos, c.target, vel, c.smoothTime, c.maxSpeed, c.dt);
            ASSERT_FALSE(std::isnan(pos.x) || std::isnan(vel.x));
            EXPECT_LE(glm::dot(pos - c.start, dir), total + 1e-4f) << "step " << i;
            // With infinite maxSpeed this bound is infinite and holds for finite steps; the capped
            // case allows 20 / 30, about 0.67 per step.
            EXPECT_LE(glm::length(pos - prev), c.maxSpeed * c.dt + 1e-4f) << "step " << i;
        }
        EXPECT_TRUE(near(pos, c.target, 1e-3f));
    }
    // A zero time step must leave the position alone despite the existing velocity; a NaN from
    // dividing by dt would fail the comparison.
    glm::vec3 vel(1, 0, 0);
    EXPECT_EQ(smoothDamp({0, 0, 0}, {1, 0, 0}, vel, 0.3f, INFINITY, 0.0f), glm::vec3(0));
}

}  // namespace
}  // namespace eng::math
