// Mipmap levels made on the CPU: sizes, and the rounding the software renderer's own levels have
// (checked against it: screenshots of the game are the same bytes with either).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/mipmaps.h"

namespace {

std::vector<std::uint8_t> grey(const std::vector<int>& values) {
    std::vector<std::uint8_t> rgba;
    for (int v : values)
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v),
                                 static_cast<std::uint8_t>(v), 255});
    return rgba;
}

TEST(Mipmaps, OnlyPowersOfTwoAreMadeHere) {
    EXPECT_TRUE(eng::mipmaps::madeHere(256, 128));
    EXPECT_TRUE(eng::mipmaps::madeHere(4, 64));
    EXPECT_TRUE(eng::mipmaps::madeHere(1, 1));
    EXPECT_FALSE(eng::mipmaps::madeHere(96, 64));
    EXPECT_FALSE(eng::mipmaps::madeHere(0, 64));
}

TEST(Mipmaps, EachTexelIsItsBlockHalvedAcrossThenDownRoundingUp) {
    struct Case {
        int width, height;
        std::vector<int> above;
        std::vector<int> below;
    };
    const Case cases[] = {
        {2, 2, {0, 1, 0, 0}, {1}},       // (0+1) rounds up to 1, then (1+0) up to 1
        {2, 2, {0, 1, 1, 0}, {1}},       // not the plain mean rounded down (0)
        {2, 2, {10, 20, 30, 41}, {26}},  // 15, 36 → 25.5 up to 26
        {2, 2, {255, 255, 255, 254}, {255}},
        {4, 1, {0, 10, 20, 31}, {5, 26}},  // a row keeps its height of 1
        {1, 4, {0, 10, 20, 31}, {5, 26}},  // a column its width of 1
        {4, 2, {0, 2, 4, 6, 8, 10, 12, 14}, {5, 9}},
    };
    for (const Case& c : cases) {
        const auto out = eng::mipmaps::halve(grey(c.above).data(), c.width, c.height);
        EXPECT_EQ(out, grey(c.below)) << c.width << "x" << c.height << " from " << c.above[0];
    }
}

TEST(Mipmaps, ChannelsStayApart) {
    const std::vector<std::uint8_t> above = {255, 0, 0,   255, 0, 255, 0, 255,
                                             0,   0, 255, 0,   0, 0,   0, 0};
    EXPECT_EQ(eng::mipmaps::halve(above.data(), 2, 2),
              (std::vector<std::uint8_t>{64, 64, 64, 128}));
}

}  // namespace
