/*
 * Checks that random draws stay within their bounds and that a seed or a saved state replays the
 * same sequence. The generator is shared static state, so each test seeds it before drawing.
 */
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/random.h"

namespace {

TEST(Random, RangesKeepTheirEnds) {
    eng::Random::seed(5);
    // Bounds checks alone would pass if an end value never came up, so 0 and 2, the lowest and
    // highest integers allowed, must both be seen.
    bool sawLow = false, sawHighInt = false;
    for (int i = 0; i < 20000; ++i) {
        const float f = eng::Random::range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 3.0f);
        const int n = eng::Random::range(0, 3);  // upper end excluded
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);
        sawLow |= n == 0;
        sawHighInt |= n == 2;
        const float v = eng::Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        ASSERT_LE(glm::length(eng::Random::insideUnitSphere()), 1.0f + 1e-6f);
        ASSERT_NEAR(glm::length(eng::Random::onUnitSphere()), 1.0f, 1e-4f);
    }
    EXPECT_TRUE(sawLow && sawHighInt);
    EXPECT_EQ(eng::Random::range(4, 4), 4);
    // A reversed range gives its first argument back, as the empty range 4 to 4 does.
    EXPECT_EQ(eng::Random::range(5, 2), 5);
    EXPECT_EQ(eng::Random::range(1.5f, 1.5f), 1.5f);
}

TEST(Random, SeedAndStateReplayTheSameSequence) {
    eng::Random::seed(42);
    const float first = eng::Random::value();
    eng::Random::seed(42);
    EXPECT_EQ(eng::Random::value(), first);
    const auto saved = eng::Random::state();
    std::vector<int> a, b;
    for (int i = 0; i < 50; ++i)
        a.push_back(eng::Random::range(0, 1000));
    // The state was saved after one draw, so this resumes in mid-sequence, which seeding again
    // would not do.
    eng::Random::setState(saved);
    for (int i = 0; i < 50; ++i)
        b.push_back(eng::Random::range(0, 1000));
    EXPECT_EQ(a, b);
    eng::Random::seed(43);
    EXPECT_NE(eng::Random::range(0, 1 << 30), a.front());
}

}  // namespace
