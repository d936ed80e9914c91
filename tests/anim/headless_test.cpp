// The headless program advances animators exactly as frames go by, without any rendering.
#include <gtest/gtest.h>

#include "../app/program.h"

TEST(AnimProgram, HeadlessRunAdvancesAnimatorsFrameByFrame) {
    const ProgramRun r =
        runStriker("--headless --scene Dancer --frames 30 --dump-state -",
                   std::string("STRIKER_CONTENT=") + STRIKER_TEST_DATA + "/content");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto dump = nlohmann::json::parse(r.out);
    ASSERT_TRUE(dump.contains("animators")) << r.out;
    ASSERT_EQ(dump["animators"].size(), 2u);
    for (const auto& a : dump["animators"]) {
        EXPECT_EQ(a["state"], "Sway");
        // 30 frames of 1/60 s through a 2 s clip.
        EXPECT_NEAR(a["time"].get<float>(), 0.25f, 1e-4f) << a["who"];
    }
}
