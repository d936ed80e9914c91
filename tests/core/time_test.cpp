/*
 * Runs frames of chosen lengths and checks how the clock clamps and scales them, and how many
 * fixed steps result.
 */
#include "engine/core/time.h"
#include "engine/core/component.h"
#include "fixture.h"

namespace {

struct StepCounter : eng::Component {
    int fixed = 0;
    void fixedUpdate() override {
        ++fixed;
        // Inside a fixed step deltaTime reads the step length, whatever the time scale.
        EXPECT_FLOAT_EQ(eng::Time::deltaTime(), 0.02f);
    }
};

using TimeTest = EngineTest;

TEST_F(TimeTest, FixedStepsFollowScaledTime) {
    struct Case {
        float scale;
        double frameSeconds;
        int frames;
        int fixedSteps;
    };
    // Sixty frames of 1/60 s make 1 s, or 50 steps of 0.02 s; at scale 0.2 only 0.2 s pass, giving
    // 10 steps.
    const Case cases[] = {
        {1.0f, 1.0 / 60, 60, 50},
        {0.2f, 1.0 / 60, 60, 10},
        {0.0f, 1.0 / 60, 60, 0},
        // A stall is clamped to 0.1 s per frame: five steps, never a spiral.
        {1.0f, 3.0, 2, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        reset();
        auto* counter = world.create("C")->addComponent<StepCounter>();
        eng::Time::setTimeScale(c.scale);
        frames(c.frames, c.frameSeconds);
        // Rounding in the accumulated time may move one step across the end of the run.
        EXPECT_NEAR(counter->fixed, c.fixedSteps, 1);
    }
}

TEST_F(TimeTest, FrameTimesAreClampedAndScaled) {
    eng::Time::setTimeScale(0.5f);
    frames(1, 2.0);
    EXPECT_FLOAT_EQ(eng::Time::unscaledDeltaTime(), eng::Time::kMaxDeltaTime);
    EXPECT_FLOAT_EQ(eng::Time::deltaTime(), 0.05f);
    EXPECT_EQ(eng::Time::frameCount(), 1u);
    // A negative scale is stored as zero, so time can stop but not run backwards.
    eng::Time::setTimeScale(-1.0f);
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
}

}  // namespace
