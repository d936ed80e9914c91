// Impact feedback: which set an impact speed picks, and the haptic pulse of a real impact.
#include "field_fixture.h"
#include "game/field/extended_rigidbody.h"
#include "game/util/prefs.h"

namespace striker {
namespace {

using Feedback = ExtendedRigidbody::CollisionFeedback;

Feedback range(float minImpact, float maxImpact) {
    Feedback f;
    f.minImpact = minImpact;
    f.maxImpact = maxImpact;
    return f;
}

TEST(ImpactRange, BoundsAreExclusiveAndTwoZeroBoundsAcceptEverything) {
    struct Case {
        float minImpact, maxImpact, force;
        bool within;
    } cases[] = {
        {0, 0, 0, true},  {0, 0, 1000, true}, {-1, 0, 3, true},     {0, -2, 0.5f, true},
        {2, 5, 2, false}, {2, 5, 5, false},   {2, 5, 2.001f, true}, {2, 5, 4.999f, true},
        {2, 5, 1, false}, {2, 5, 6, false},   {0, 5, 0, false},     {0, 5, 0.01f, true},
        {5, 2, 3, false},  // an upside-down range accepts nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minImpact << ".." << c.maxImpact << " @ " << c.force);
        EXPECT_EQ(
            ExtendedRigidbody::ImpactForceWithinRange(range(c.minImpact, c.maxImpact), c.force),
            c.within);
    }
}

TEST(ImpactRange, FirstMatchingSetFires) {
    ExtendedRigidbody body;
    body.collisionSets = {range(0.5f, 6), range(3, 14), range(0, 0)};
    EXPECT_EQ(body.FeedbackFor(4), &body.collisionSets[0]);
    EXPECT_EQ(body.FeedbackFor(10), &body.collisionSets[1]);
    EXPECT_EQ(body.FeedbackFor(0.2f), &body.collisionSets[2]);
    body.collisionSets.pop_back();
    EXPECT_EQ(body.FeedbackFor(0.2f), nullptr);
}

class ImpactTest : public FieldTest {
  protected:
    void TearDown() override {
        Prefs::vibrationEnabled = true;
        FieldTest::TearDown();
    }
    // Drops a ball onto a static block from `height` above its top; the haptic pulses made.
    std::vector<std::string> drop(float height, bool vibration = true) {
        reload();
        Prefs::vibrationEnabled = vibration;  // the settings toggle
        // Off to the side, clear of the scene's own goal.
        spawn("StaticBlock", {20, 0, 0});
        frames(1);
        ball({20, 1.8f + 0.25f + height, 0}, {}, false);
        frames(120);
        std::vector<std::string> pulses;
        for (const auto& e : events("haptic"))
            pulses.push_back(e["strength"]);
        return pulses;
    }
};

TEST_F(ImpactTest, HarderImpactsPulseHarderAndTheSwitchSilencesThem) {
    using V = std::vector<std::string>;
    EXPECT_EQ(drop(0.6f), V{"light"});   // about 3.4 units per second
    EXPECT_EQ(drop(3.0f), V{"medium"});  // about 7.7
    EXPECT_EQ(drop(12.0f), V{"heavy"});  // about 15.3
    EXPECT_TRUE(drop(12.0f, false).empty());
}

}  // namespace
}  // namespace striker
