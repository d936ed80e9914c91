#include "engine/math/curve.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/math/expect_near.h"

namespace eng::math {
namespace {

TEST(AnimationCurve, LinearAndSmoothShapesWithClampedEnds) {
    const AnimationCurve lin = AnimationCurve::linear(1, 10, 3, 20);
    const AnimationCurve smooth = AnimationCurve::smooth01();
    const AnimationCurve ease = AnimationCurve::easeInOut(2, 5, 4, 1);
    struct Case {
        float t, linear;
    };
    for (const Case& c : {Case{-5, 10}, Case{1, 10}, Case{1.5f, 12.5f}, Case{2, 15},
                          Case{2.9f, 19.5f}, Case{3, 20}, Case{100, 20}}) {
        EXPECT_NEAR(lin.evaluate(c.t), c.linear, 1e-4f) << c.t;
    }
    for (float t : {-1.0f, 0.0f, 0.1f, 0.25f, 0.5f, 0.75f, 0.9f, 1.0f, 2.0f}) {
        const float s = std::fmin(std::fmax(t, 0.0f), 1.0f);
        const float expected = 3 * s * s - 2 * s * s * s;
        EXPECT_NEAR(smooth.evaluate(t), expected, 1e-6f) << t;
        // Same shape stretched over [2, 4] and from 5 down to 1.
        EXPECT_NEAR(ease.evaluate(2 + 2 * t), 5 - 4 * expected, 1e-5f) << t;
    }
    EXPECT_FLOAT_EQ(lin.duration(), 2);
    EXPECT_FLOAT_EQ(AnimationCurve::constant(0, 5, 7).evaluate(2.5f), 7);
}

TEST(AnimationCurve, TangentsScaleWithSegmentLength) {
    // Tangent 1 on both ends of a flat segment of length 4: slope at the ends is 1 per unit of
    // time, so just after the start the value rises at that slope.
    const AnimationCurve c({Keyframe{0, 0, 0, 1}, Keyframe{4, 0, 1, 0}});
    EXPECT_NEAR((c.evaluate(0.001f) - c.evaluate(0)) / 0.001f, 1.0f, 1e-2f);
    EXPECT_NEAR((c.evaluate(4) - c.evaluate(3.999f)) / 0.001f, 1.0f, 1e-2f);
    // Hermite midpoint: (m0 - m1) / 8 with m = tangent * length.
    EXPECT_NEAR(c.evaluate(2), 0.0f, 1e-6f);
    const AnimationCurve rise({Keyframe{0, 0, 0, 2}, Keyframe{4, 0, 0, 0}});
    EXPECT_NEAR(rise.evaluate(2), 2.0f * 4 / 8, 1e-5f);
    // Infinite tangent: a step that holds the left value.
    const AnimationCurve step({Keyframe{0, 1, 0, INFINITY}, Keyframe{1, 5, 0, 0}});
    EXPECT_FLOAT_EQ(step.evaluate(0.99f), 1);
    EXPECT_FLOAT_EQ(step.evaluate(1), 5);
}

TEST(AnimationCurve, EmptySingleUnsortedAndAddKey) {
    EXPECT_FLOAT_EQ(AnimationCurve().evaluate(3), 0);
    EXPECT_FLOAT_EQ(AnimationCurve().duration(), 0);
    EXPECT_FLOAT_EQ(AnimationCurve({Keyframe{2, 7}}).evaluate(-1), 7);
    EXPECT_FLOAT_EQ(AnimationCurve({Keyframe{2, 7}}).evaluate(9), 7);
    EXPECT_FLOAT_EQ(AnimationCurve::linear(1, 3, 1, 9).evaluate(5), 3);

    const AnimationCurve unsorted({Keyframe{1, 10}, Keyframe{0, 0}});
    EXPECT_FLOAT_EQ(unsorted.keys.front().time, 0);
    EXPECT_FLOAT_EQ(unsorted.evaluate(-1), 0);

    AnimationCurve c;
    c.addKey(2, 4);
    c.addKey(0, 0);
    c.addKey(1, 3);
    c.addKey(1, 99);  // time already keyed
    ASSERT_EQ(c.keys.size(), 3u);
    EXPECT_FLOAT_EQ(c.keys[0].time, 0);
    EXPECT_FLOAT_EQ(c.keys[1].time, 1);
    EXPECT_FLOAT_EQ(c.keys[2].time, 2);
    EXPECT_FLOAT_EQ(c.evaluate(1), 3);
    // Smooth tangent of the middle key: average of the slopes 3 and 1.
    EXPECT_FLOAT_EQ(c.keys[1].inTangent, 2);
    EXPECT_FLOAT_EQ(c.keys[1].outTangent, 2);
    EXPECT_FLOAT_EQ(c.duration(), 2);
}

}  // namespace
}  // namespace eng::math
