// Moving and spinning obstacles and targets: when they move, how far, and that no content can
// make their position NaN.
#include <cmath>
#include <fstream>

#include "field_fixture.h"
#include "game/field/animated_obstacle.h"
#include "game/field/field_state.h"
#include "game/field/target.h"
#include "game/levels/level_generator.h"

namespace striker {
namespace {

// NaN or infinity in a single component is enough to fail, so one bad axis cannot hide behind two
// good ones.
bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class MotionTest : public FieldTest {
  protected:
    // Takes the same offsets from kAway that spawn takes, so waypoints and blocks made by the
    // tests share one origin.
    eng::GameObject* point(const char* name, glm::vec3 p) {
        eng::GameObject* go = world.create(name);
        go->transform().setPosition(kAway + p);
        return go;
    }
    // A moving block travelling between two points 10 units apart, spinning about y.
    AnimatedObstacle* shuttle() {
        // The block starts midway, 5 units from either waypoint. At 3 units per second the first
        // leg takes 5/3 s and each full crossing 10/3 s.
        auto* mover = spawn("MovingBlock", {0, 0, 10})->getComponent<AnimatedObstacle>();
        mover->movePositions = {point("West", {-5, 0, 10}), point("East", {5, 0, 10})};
        mover->moveSpeed = 3.0f;
        mover->rotateSpeedY = 45.0f;
        return mover;
    }
    eng::GameObject* fixture(const char* file) {
        std::ifstream in(std::string(STRIKER_TEST_DATA) + "/" + file);
        std::vector<std::string> errors;
        // The parsed template stays in fixtures because instantiate gets just a raw pointer to it;
        // the vector owns it until the test object is destroyed.
        fixtures.push_back(
            eng::TemplateCache::instance().parse(nlohmann::json::parse(in), file, file, &errors));
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // vector.
        EXPECT_TRUE(errors.empty()) << errors.front();
        eng::GameObject* root = eng::instantiate(fixtures.back().get());
        root->transform().setPosition(kAway);
        return root;
    }
    std::vector<std::unique_ptr<eng::Template>> fixtures;
};

TEST_F(MotionTest, BlocksTravelAndSpinOnlyDuringAPlay) {
    AnimatedObstacle* mover = shuttle();
    frames(1);
    logic->playing = false;
    frames(60);
    // Exact equality is meant: between plays the block may not drift at all, even after 60 frames.
    EXPECT_EQ(mover->transform().position(), kAway + glm::vec3(0, 0, 10));
    EXPECT_NEAR(mover->transform().eulerAngles().y, 0.0f, 1e-3f);

    live();
    frames(60);  // one second at 3 units per second towards the first waypoint
    EXPECT_NEAR(mover->transform().position().x - kAway.x, -3.0f, 0.05f);
    EXPECT_NEAR(mover->transform().eulerAngles().y, 45.0f, 0.5f);
    frames(60);  // reaches it after 5/3 s and turns back east
    // Two seconds cover 6 units: 5 to the west point and about 1 back, so the index has stepped
    // from 0 to 1 and x is near -4.
    EXPECT_EQ(mover->moveIndex, 1);
    EXPECT_GT(mover->transform().position().x - kAway.x, -5.0f);
}

TEST_F(MotionTest, StartOnWaypointAimsAtTheNext) {
    AnimatedObstacle* mover = shuttle();
    // Both fields are set before the first frame, which is when the block is put on its waypoint
    // and aimed at the following one.
    mover->setOnMovePos = true;
    mover->moveIndex = 1;
    frames(1);
    EXPECT_EQ(mover->transform().position(), kAway + glm::vec3(5, 0, 10));
    // With two waypoints the index after 1 wraps round to 0.
    EXPECT_EQ(mover->moveIndex, 0);
    EXPECT_NEAR(mover->dist, 10.0f, 1e-4f);
    // endSpeed is moveSpeed over the length of the leg: 3 / 10 = 0.3 of the leg per second.
    EXPECT_NEAR(mover->endSpeed, 0.3f, 1e-5f);
}

TEST_F(MotionTest, DuplicateWaypointsNoSpeedAndAnIndexPastTheEndStayPut) {
    eng::GameObject* root = fixture("stuck_movers.json");
    frames(1);
    live();
    frames(120);
    const glm::vec3 second = kAway + glm::vec3(1, 0, 1);  // waypoint 7 of 3 is waypoint 1
    auto* mover = root->transform().find("Mover")->gameObject().getComponent<AnimatedObstacle>();
    auto* target = root->transform().find("Target")->gameObject().getComponent<Target>();
    // The element type is spelled out because the two pointers differ in type; as Component
    // pointers they can share one loop.
    for (eng::Component* c : std::initializer_list<eng::Component*>{mover, target}) {
        SCOPED_TRACE(c->name());
        EXPECT_TRUE(finite(c->transform().position()));
        EXPECT_EQ(c->transform().position(), second);
    }
    EXPECT_EQ(mover->moveIndex, 2);
    EXPECT_EQ(target->moveIndex, 2);
    // Zero speed over a zero distance would be 0 / 0, which is NaN. NaN equals nothing, so this
    // check rejects it too.
    EXPECT_EQ(mover->endSpeed, 0.0f);
}

TEST_F(MotionTest, ZeroLengthLegsCompleteAtOnceWhenMoving) {
    eng::GameObject* root = fixture("stuck_movers.json");
    auto* mover = root->transform().find("Mover")->gameObject().getComponent<AnimatedObstacle>();
    auto* target = root->transform().find("Target")->gameObject().getComponent<Target>();
    // The speeds go in before the first frame, so the legs are worked out with them from the
    // start.
    mover->moveSpeed = 2.0f;
    target->moveSpeed = 2.0f;
    frames(1);
    live();
    float eastmost = 0.0f;
    for (int i = 0; i < 240; ++i) {
        frames(1);
        // Checked on each frame, because std::max below keeps its first argument when the second
        // is NaN and would hide a bad position.
        ASSERT_TRUE(finite(mover->transform().position()));
        ASSERT_TRUE(finite(target->transform().position()));
        eastmost = std::max(eastmost, mover->transform().position().x - kAway.x);
    }
    EXPECT_NEAR(eastmost, 3.0f, 0.05f);  // it reached B and kept looping
}

TEST_F(MotionTest, TargetsMoveAndSpinWhileNoPlayIsLive) {
    eng::GameObject* root = fixture("stuck_movers.json");
    auto* target = root->transform().find("Target")->gameObject().getComponent<Target>();
    target->moveSpeed = 1.0f;
    target->rotateSpeed = 90.0f;
    frames(1);
    logic->playing = false;
    logic->GamePhase = Phase::Goal;  // the result screen shows
    frames(29);                      // half a second with the first frame
    // The target starts at x 1, so half a second at 1 unit per second brings it to at most 1.5;
    // 1.2 leaves slack.
    EXPECT_GT(target->transform().position().x - kAway.x, 1.2f);
    // 30 frames at 90 degrees per second give 45 degrees, the frame before the phase change
    // included.
    EXPECT_NEAR(target->transform().localEulerAngles().z, 45.0f, 0.5f);
}

TEST_F(MotionTest, GlowFadesToItsColourAndABlinkPulsesUntilStopped) {
    AnimatedObstacle* mover = shuttle();
    frames(1);
    // Goes through mover->renderer on each call, so it must not be used once the test has cleared
    // that pointer.
    auto emission = [&] { return mover->renderer->drawMaterial(0)->getColor("_EmissionColor"); };
    const eng::math::Color red(1, 0, 0, 1);
    mover->ChangeEmissionColor(red);
    frames(70);  // a little over a second of real time
    EXPECT_NEAR(emission().r, 1.0f, 0.01f);
    EXPECT_NEAR(emission().g, 0.0f, 0.01f);
    EXPECT_FALSE(mover->emissionColorChange);

    mover->BlinkAnimation(eng::math::Color(0, 0, 1, 1));
    frames(60);
    // Two samples one second apart catch the pulse high and then falling.
    const float blue = emission().b;
    frames(60);
    EXPECT_GT(blue, 0.5f);
    EXPECT_LT(emission().b, blue);  // on its way back
    mover->ChangeEmissionColor(eng::math::Color(0, 0, 0, 1));
    frames(240);
    EXPECT_NEAR(emission().b, 0.0f, 0.01f);  // the blink stopped

    // Nothing is asserted here: the calls pass by returning and letting the next frame run.
    mover->renderer = nullptr;  // without a body renderer both do nothing
    mover->BlinkAnimation(red);
    mover->ChangeEmissionColor(red);
    frames(1);
}

TEST_F(MotionTest, FieldStateReportsObstaclesTargetAndBackBarrier) {
    AnimatedObstacle* mover = shuttle();
    eng::GameObject* barrier = world.create("BackCollider");
    barrier->setActive(false);
    The::LevelGenerator->backCollider = barrier;
    spawn("TargetTopLeft", {0, 0, 20});
    frames(1);
    // Picks out the block by its world x, which is kAway's 300 because it still stands at offset
    // 0. Each call asks for a new report, so later changes to the block show up; no match gives a
    // null value.
    auto mine = [] {
        for (const auto& o : field::ObstaclesState()) {
            if (o["position"][0] == 300.0)
                return o;
        }
        return nlohmann::json();
    };
    ASSERT_FALSE(mine().is_null());
    EXPECT_EQ(mine()["position"], nlohmann::json::array({300.0, 0.0, 10.0}));
    EXPECT_EQ(mine()["name"], "MovingBlock");
    EXPECT_EQ(mine()["isMoving"], true);
    EXPECT_TRUE(mine().contains("rotation"));
    mover->isMoving = false;
    EXPECT_EQ(mine()["isMoving"], false);

    const auto target = field::TargetState();
    EXPECT_EQ(target["type"], "TopLeft");
    EXPECT_EQ(target["hit"], false);
    EXPECT_EQ(target["position"].size(), 3u);
    EXPECT_EQ(field::BackColliderState(), false);
}

}  // namespace
}  // namespace striker
