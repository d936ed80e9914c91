// The ball on the engine: braking to rest, the dribble spin and the lead point opponents aim at.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/template.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/quat.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/actors/ball_controller.h"

namespace {

// Builds a bare world by hand: a slab whose top face lies at y 0 (centre -0.5, height 1) and one
// Ball prefab above it. Time moves on only through frames().
class BallTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The engine and its log are process-wide, so they are cleared here as well as in
        // TearDown; objects left by an earlier test would otherwise share the world with this
        // ball.
        reset();
        eng::GameObject* ground = world.create("Ground");
        ground->tag = "Field";
        ground->transform().setPosition({0, -0.5f, 0});
        ground->addComponent<eng::BoxCollider>()->setSize({100, 1, 100});
        eng::GameObject* go = eng::instantiate(eng::Prefab{"Ball"});
        ASSERT_NE(go, nullptr);
        go->transform().setPosition({0, 0.5f, 0});
        ball = go->getComponent<striker::BallController>();
        ASSERT_NE(ball, nullptr);
        frames(1);
    }
    void TearDown() override { reset(); }
    static void reset() {
        eng::Engine::instance().shutdown();
        eng::log::clearEntries();
    }
    static void frames(int n, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i)
            eng::Engine::instance().frame(seconds);
    }
    eng::World& world = eng::World::instance();
    striker::BallController* ball = nullptr;
};

class BallBraking : public BallTest, public ::testing::WithParamInterface<glm::vec3> {};

TEST_P(BallBraking, LongFrameNeverReversesOrSpeedsUpAndTheBallEndsAtRest) {
    eng::Rigidbody& body = *ball->rigidbody;
    body.setConstraints(striker::BallController::kGround);
    body.setVelocity(GetParam());
    frames(1);
    ball->StopBall();
    frames(3);
    const glm::vec3 before = body.velocity();
    // The ball must still be moving here, or the direction and slow-down checks below would have
    // nothing to compare.
    ASSERT_GT(glm::length(before), 0.5f);
    // A stall of a whole second (the engine caps it) arrives while the ball brakes.
    frames(1, 1.0);
    const glm::vec3 after = body.velocity();
    EXPECT_GT(glm::dot(before, after), 0.0f) << "reversed";
    EXPECT_LT(glm::length(after), glm::length(before));
    int n = 0;
    float last = glm::length(after);
    // The cap of 3000 frames, 50 seconds of game time, turns a ball that never finishes braking
    // into a failed check below instead of a hang.
    while (ball->stopBall && n++ < 3000) {
        frames(1);
        const float now = glm::length(body.velocity());
        EXPECT_LE(now, last + 1e-4f);
        last = now;
    }
    EXPECT_FALSE(ball->stopBall);
    // An exact comparison: braking must end with the velocity at zero, a small remainder is not
    // enough.
    EXPECT_EQ(body.velocity(), glm::vec3(0.0f));
}

INSTANTIATE_TEST_SUITE_P(Striker, BallBraking,
                         ::testing::Values(glm::vec3(6, 0, 0), glm::vec3(-3, 0, 4),
                                           glm::vec3(0, 0, -9), glm::vec3(2, 0, 2)));

TEST_F(BallTest, LeadPointOfNoTimeIsWhereTheBallIs) {
    ball->rigidbody->setConstraints(striker::BallController::kGround);
    ball->rigidbody->setVelocity({4, 0, 3});
    frames(2);
    // Exactly equal, since a lead of zero seconds must add nothing to the position of the moving
    // ball.
    EXPECT_EQ(ball->NextPointAfterTime(0.0f), ball->transform().position());
    EXPECT_NE(ball->NextPointAfterTime(10.0f), ball->transform().position());
}

TEST_F(BallTest, DribbleSpinStartsOnceAndStopsFrozen) {
    eng::GameObject* holder = world.create("Holder");
    ball->SetBall(holder, {0, 0.5f, 0.8f}, nullptr);
    ball->RotateWhenRunning();
    // The repeated call must leave the running spin alone. Two spins at once would make 360
    // degrees in the half second below, which leaves the ball facing as it began.
    ball->RotateWhenRunning();
    EXPECT_EQ(ball->rigidbody->constraints(), striker::BallController::kSpin);
    frames(30);  // half a second at 360 degrees a second: half a turn, not a whole one
    const float turned =
        eng::math::angle(glm::identity<glm::quat>(), ball->transform().localRotation());
    // One frame turns 360 / 60 = 6 degrees, so the tolerance of 15 forgives a spin that is two
    // frames early or late.
    EXPECT_NEAR(turned, 180.0f, 15.0f);
    ball->StopRotateWhenRunning();
    EXPECT_EQ(ball->rigidbody->constraints(), striker::BallController::kFrozen);
    EXPECT_FALSE(ball->rotateWhenRunningCoroutine);
}

}  // namespace
