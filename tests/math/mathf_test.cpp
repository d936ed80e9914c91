/*
 * Checks the scalar helpers: interpolation, angles in degrees, repetition, rounding, tolerant
 * comparison and damped motion. Many cases sit on the edges, such as empty ranges, ties, values
 * too big for an int, NaN and a zero time step.
 */
#include "engine/math/mathf.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include <gtest/gtest.h>

namespace eng::math {
namespace {

TEST(Mathf, InterpolationClampsT) {
    EXPECT_FLOAT_EQ(lerp(2, 4, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(lerp(2, 4, 3), 4);
    EXPECT_FLOAT_EQ(lerp(2, 4, -3), 2);
    EXPECT_FLOAT_EQ(lerpUnclamped(2, 4, 2), 6);
    EXPECT_FLOAT_EQ(inverseLerp(2, 4, 3.5f), 0.75f);
    EXPECT_FLOAT_EQ(inverseLerp(2, 4, 9), 1);
    // With equal bounds the formula would divide by zero, and the expected answer is 0.
    EXPECT_FLOAT_EQ(inverseLerp(3, 3, 9), 0);
    EXPECT_FLOAT_EQ(smoothStep(10, 20, 0.5f), 15);
    EXPECT_FLOAT_EQ(smoothStep(10, 20, 2), 20);
    for (float t : {-1.0f, 0.0f, 0.2f, 0.5f, 0.9f, 1.0f, 3.0f}) {
        const float c = clamp01(t);
        EXPECT_FLOAT_EQ(smooth01(t), 3 * c * c - 2 * c * c * c) << t;
    }
}

TEST(Mathf, MoveTowardsAndAngles) {
    EXPECT_FLOAT_EQ(moveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(moveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(moveTowards(0, -10, 3), -3);

    struct Case {
        float current, target, delta;
    };
    // The result is target minus current, wrapped to the short way round: 350 - 10 = 340 becomes
    // -20. A half turn comes out as +180, not -180.
    const Case angles[] = {{10, 350, -20}, {350, 10, 20},  {0, 180, 180},
                           {0, 540, 180},  {-720, 90, 90}, {0, -190, 170}};
    for (const Case& c : angles) {
        EXPECT_FLOAT_EQ(deltaAngle(c.current, c.target), c.delta) << c.current << " " << c.target;
    }
    // The result continues from the start angle and isn't wrapped: 350 + 20 * 0.5 = 360, and with
    // t clamped to 1 it is 370.
    EXPECT_FLOAT_EQ(lerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(lerpAngle(350, 10, 5), 370);
    EXPECT_FLOAT_EQ(moveTowardsAngle(350, 10, 5), 355);
    // The step covers the 20 degrees left, so the target comes back as it was passed, 10 and not
    // 370.
    EXPECT_FLOAT_EQ(moveTowardsAngle(350, 10, 50), 10);
}

TEST(Mathf, RepeatPingPongSign) {
    EXPECT_FLOAT_EQ(repeat(7, 3), 1);
    // Unlike std::fmod, which would give -1, the result stays within the length.
    EXPECT_FLOAT_EQ(repeat(-1, 3), 2);
    EXPECT_FLOAT_EQ(repeat(5, 0), 0);
    EXPECT_FLOAT_EQ(pingPong(1.5f, 2), 1.5f);
    EXPECT_FLOAT_EQ(pingPong(3, 2), 1);
    EXPECT_FLOAT_EQ(pingPong(4, 2), 0);
    // Zero counts as positive, so sign never yields 0 here.
    EXPECT_FLOAT_EQ(sign(0), 1);
    EXPECT_FLOAT_EQ(sign(-0.1f), -1);
}

TEST(Mathf, RoundingHalvesToEvenAndSaturates) {
    struct Case {
        float v;
        int round, floor, ceil;
    };
    // Ties go to the even neighbour: 0.5 gives 0, and both 1.5 and 2.5 give 2. std::round would
    // give 1, 2 and 3.
    const Case cases[] = {{0.5f, 0, 0, 1},    {1.5f, 2, 1, 2},     {2.5f, 2, 2, 3},
                          {-0.5f, 0, -1, 0},  {-1.5f, -2, -2, -1}, {2.4f, 2, 2, 3},
                          {-2.6f, -3, -3, -2}};
    for (const Case& c : cases) {
        EXPECT_EQ(roundToInt(c.v), c.round) << c.v;
        EXPECT_EQ(floorToInt(c.v), c.floor) << c.v;
        EXPECT_EQ(ceilToInt(c.v), c.ceil) << c.v;
    }
    // Casting an out-of-range float or NaN to int is undefined behaviour in C++, so these need a
    // defined result: the nearest int limit, or 0 for NaN.
    EXPECT_EQ(roundToInt(1e20f), INT_MAX);
    EXPECT_EQ(floorToInt(-1e20f), INT_MIN);
    EXPECT_EQ(ceilToInt(NAN), 0);
}

TEST(Mathf, ApproximatelyUsesRelativeAndAbsoluteTolerance) {
    EXPECT_TRUE(approximately(1.0f, 1.0f + FLT_EPSILON));
    // Near zero a relative tolerance shrinks to nothing, so a small absolute one takes over,
    // between 5 and 9 epsilons. At 1e6 the relative one lets 0.5 pass but not 2.
    EXPECT_TRUE(approximately(0.0f, 5 * FLT_EPSILON));
    EXPECT_FALSE(approximately(0.0f, 9 * FLT_EPSILON));
    EXPECT_TRUE(approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(approximately(1e6f, 1e6f + 2.0f));
    EXPECT_FALSE(approximately(1.0f, 1.001f));
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    struct Case {
        float start, target, smoothTime, maxSpeed, dt;
    };
    // The capped case moves at most 15 / 30 = 0.5 per step, so 100 units need at least 200 of the
    // 2000 steps. The last case passes a negative smoothing time, which must still converge.
    const Case cases[] = {{0, 10, 0.3f, INFINITY, 1 / 60.0f},
                          {10, -5, 0.05f, INFINITY, 0.1f},
                          {0, 100, 0.5f, 15, 1 / 30.0f},
                          {2, 2, 0.2f, INFINITY, 1 / 60.0f},
                          {0, 1, -1, INFINITY, 1 / 60.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " -> " << c.target);
        float x = c.start;
        float v = 0;
        const float dir = sign(c.target - c.start);
        for (int i = 0; i < 2000; ++i) {
            const float prev = x;
            // v is passed by reference and carries the velocity from one step to the next, so the
            // loop must keep reusing it.
            x = smoothDamp(x, c.target, v, c.smoothTime, c.maxSpeed, c.dt);
            ASSERT_FALSE(std::isnan(x) || std::isnan(v));
            // Multiplying by dir makes a positive value mean "past the target" for falling motion
            // too.
            EXPECT_LE((x - c.target) * dir, 1e-5f) << "step " << i;
            EXPECT_LE(std::fabs(x - prev), c.maxSpeed * c.dt + 1e-4f) << "step " << i;
        }
        EXPECT_NEAR(x, c.target, 1e-3f);
    }
    // Already at the target but still moving, with a zero time step: a velocity worked out by
    // dividing by dt would become NaN.
    float v = 2;
    EXPECT_FLOAT_EQ(smoothDamp(3, 3, v, 0.3f, INFINITY, 0), 3);
    EXPECT_FALSE(std::isnan(v));
}

}  // namespace
}  // namespace eng::math
