// Multisampling of the window: the renderer chooses it unless the command line asks, and a
// multisampled frame is resolved into the window (what is shown and what screenshots read).
#include <gtest/gtest.h>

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
        EXPECT_NE(chosenLog.find(", 1 sample\n"), std::string::npos) << chosenLog;
    }
    EXPECT_NE(logOf(four).find(", 4 samples\n"), std::string::npos) << logOf(four);
    // Both frames show the pitch: green grass in the lower middle of the window.
    for (const picture::Shot* shot : {&chosen, &four}) {
        const picture::Rgb grass = shot->at(270.0f, 200.0f);
        EXPECT_GT(grass.g, grass.r + 30);
        EXPECT_GT(grass.g, grass.b + 30);
    }
}

}  // namespace
