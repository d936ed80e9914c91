// Multisampling of the window: the renderer chooses it unless the command line asks, and a
// multisampled frame is resolved into the window (what is shown and what screenshots read).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/gl/gl_device.h"
#include "tests/support/picture.h"

namespace {

std::string logOf(const picture::Shot& shot) {
    std::ifstream in(shot.path.string() + ".log");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Multisampling, SoftwareRenderersAreKnownByName) {
    EXPECT_TRUE(eng::isSoftwareRenderer("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(eng::isSoftwareRenderer("softpipe"));
    EXPECT_TRUE(eng::isSoftwareRenderer("Google SwiftShader"));
    EXPECT_TRUE(eng::isSoftwareRenderer("Mesa X11 Software Rasterizer"));
    EXPECT_FALSE(eng::isSoftwareRenderer("Mali-G78"));
    EXPECT_FALSE(eng::isSoftwareRenderer("AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)"));
    EXPECT_FALSE(eng::isSoftwareRenderer(nullptr));
}

TEST(Multisampling, DefaultIsTheRenderersChoiceAndFourSamplesReachTheWindow) {
    picture::Shot chosen, four;
    chosen.takeOnce("RenderDemo", 5);
    if (!chosen.skip.empty())
        GTEST_SKIP() << chosen.skip;
    four.takeOnce("RenderDemo", 5, "--msaa 4");
    ASSERT_TRUE(chosen.ready()) << chosen.failure;
    ASSERT_TRUE(four.ready()) << four.failure;
    const std::string chosenLog = logOf(chosen);
    if (chosenLog.find("llvmpipe") != std::string::npos) {
        EXPECT_NE(chosenLog.find(", 1 sample, edges smoothed\n"), std::string::npos) << chosenLog;
    }
    EXPECT_NE(logOf(four).find(", 4 samples\n"), std::string::npos) << logOf(four);
    // Both frames show the pitch: green grass in the lower middle of the window.
    for (const picture::Shot* shot : {&chosen, &four}) {
        const picture::Rgb grass = shot->at(270.0f, 200.0f);
        EXPECT_GT(grass.g, grass.r + 30);
        EXPECT_GT(grass.g, grass.b + 30);
    }
}

// Without multisampling the scene's edges are smoothed: the pass changes pixels along edges and
// leaves the rest of the frame as it was (no shift, no wash over the whole picture).
TEST(Multisampling, WithoutItEdgesAreSmoothedAndTheRestIsLeftAlone) {
    picture::Shot smoothed, raw;
    smoothed.takeOnce("RenderDemo", 5, "--msaa 0");
    if (!smoothed.skip.empty())
        GTEST_SKIP() << smoothed.skip;
    raw.takeOnce("RenderDemo", 5, "--msaa 0 --smooth-edges off");
    ASSERT_TRUE(smoothed.ready()) << smoothed.failure;
    ASSERT_TRUE(raw.ready()) << raw.failure;
    EXPECT_NE(logOf(smoothed).find(", 1 sample, edges smoothed\n"), std::string::npos)
        << logOf(smoothed);
    EXPECT_NE(logOf(raw).find(", 1 sample\n"), std::string::npos) << logOf(raw);
    ASSERT_EQ(smoothed.image.width, raw.image.width);
    ASSERT_EQ(smoothed.image.height, raw.image.height);
    long changed = 0, pixels = 0;
    for (int y = 0; y < raw.image.height; ++y) {
        for (int x = 0; x < raw.image.width; ++x, ++pixels) {
            const picture::Rgb a = smoothed.at(static_cast<float>(x), static_cast<float>(y));
            const picture::Rgb b = raw.at(static_cast<float>(x), static_cast<float>(y));
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 12)
                ++changed;
        }
    }
    EXPECT_GT(changed, pixels / 1000);
    EXPECT_LT(changed, pixels / 10);
}

}  // namespace
