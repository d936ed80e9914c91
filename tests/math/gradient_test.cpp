/*
 * Checks gradient evaluation, where colour and alpha have separate key lists and are looked up
 * independently at the same time. Blended and fixed modes are covered, then gradients with missing
 * keys and the factory functions.
 */
#include "engine/math/gradient.h"

#include <gtest/gtest.h>

#include "tests/math/expect_near.h"

namespace eng::math {
namespace {

TEST(Gradient, BlendsColourAndAlphaSeparatelyAndClampsEnds) {
    Gradient g;
    g.colorKeys = {
        {Color::blue(), 1.0f}, {Color::red(), 0.0f}, {Color::green(), 0.5f}};  // any order
    g.alphaKeys = {{1.0f, 0.2f}, {0.0f, 0.6f}};
    struct Case {
        float t;
        Color expected;
    };
    // At 0.25 the colour is halfway from red to green, while alpha is 1 - 0.05 / 0.4 = 0.875.
    // Before the first and after the last key of a list, that key's value holds.
    const Case cases[] = {
        {-1.0f, {1, 0, 0, 1}},      {0.0f, {1, 0, 0, 1}},
        {0.2f, {0.6f, 0.4f, 0, 1}}, {0.25f, {0.5f, 0.5f, 0, 0.875f}},
        {0.5f, {0, 1, 0, 0.25f}},   {0.75f, {0, 0.5f, 0.5f, 0}},
        {1.0f, {0, 0, 1, 0}},       {2.0f, {0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(g.evaluate(c.t), c.expected) << c.t;
    }
}

TEST(Gradient, FixedModeHoldsEachKeyUpToIt) {
    Gradient g;
    g.mode = Gradient::Mode::Fixed;
    // A key's value applies up to and including its own time: 0.3 is still red, 0.31 is blue.
    // Colour and alpha switch at different times.
    g.colorKeys = {{Color::red(), 0.3f}, {Color::blue(), 0.7f}};
    g.alphaKeys = {{0.5f, 0.5f}, {1.0f, 1.0f}};
    EXPECT_EQ(g.evaluate(0.0f), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(g.evaluate(0.3f), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(g.evaluate(0.31f), (Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(g.evaluate(0.5f), (Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(g.evaluate(0.51f), (Color{0, 0, 1, 1}));
    EXPECT_EQ(g.evaluate(0.9f), (Color{0, 0, 1, 1}));
}

TEST(Gradient, EmptyAndFactories) {
    EXPECT_EQ(Gradient().evaluate(0.5f), Color::white());
    Gradient onlyAlpha;
    onlyAlpha.alphaKeys = {{0.25f, 0.0f}};
    // With no colour keys the colour falls back to white, and a lone alpha key holds everywhere.
    EXPECT_EQ(onlyAlpha.evaluate(0.7f), (Color{1, 1, 1, 0.25f}));

    const Color c{0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_EQ(Gradient::solid(c).evaluate(0.0f), c);
    EXPECT_EQ(Gradient::solid(c).evaluate(0.9f), c);
    const Gradient two = Gradient::twoColor(Color::black(), Color{1, 1, 1, 0});
    EXPECT_EQ(two.evaluate(0.25f), (Color{0.25f, 0.25f, 0.25f, 0.75f}));
    EXPECT_EQ(two.evaluate(1.5f), (Color{1, 1, 1, 0}));
}

}  // namespace
}  // namespace eng::math
