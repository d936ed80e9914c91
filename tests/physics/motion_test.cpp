// Bodies under impulses, gravity, drag, constraints, force modes and sleep.
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "physics_fixture.h"

using eng::ForceMode;
using eng::RigidbodyConstraints;

// Moves balls and boxes in scenes built by the fixture and compares where they end up with values
// worked out by hand. A test sets forces, constraints, sleep or a parent, advances with steps() at
// 0.02 s each, then reads velocity and position. Tests that loop over cases call reset() first, so
// no body of one case meets those of the next. Impulses and velocity changes are visible at once,
// while forces and accelerations need a step to act.
TEST_F(PhysicsTest, GroundBallKickedByImpulseRollsAndKeepsItsHeight) {
    ground();
    eng::Rigidbody* rb = ball({0, 0.25f, 0});
    // With the height frozen gravity cannot press the ball onto the field, so there is no friction
    // to slow it.
    rb->setConstraints(RigidbodyConstraints::FreezePositionY);
    steps(5);
    rb->addForce({0, 0, 3}, ForceMode::Impulse);
    EXPECT_FLOAT_EQ(rb->velocity().z, 3.0f);
    for (int i = 0; i < 100; ++i) {
        steps(1);
        // Checked after each step, because a small hop that settles again would not show at the
        // end.
        ASSERT_FLOAT_EQ(rb->transform().position().y, 0.25f) << "step " << i;
    }
    // Nothing pushes it down, so the field neither brakes nor lifts it.
    const glm::vec3 p = rb->transform().position();
    EXPECT_NEAR(p.z, 3.0f * 100 * 0.02f, 0.01f);
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().z, 3.0f, 0.02f);
}

TEST_F(PhysicsTest, FreeBallFliesTheParabolaOfTheAimLine) {
    const float speed = 10.0f;
    for (float angle : {30.0f, 45.0f, 60.0f}) {
        reset();
        eng::Rigidbody* rb = ball({0, 10, 0});
        const float a = glm::radians(angle);
        // VelocityChange leaves mass out, so the launch speed is exactly 10 in the direction of
        // the angle.
        rb->addForce({0, std::sin(a) * speed, std::cos(a) * speed}, ForceMode::VelocityChange);
        glm::vec3 last = rb->transform().position();
        float landing = -1.0f;
        for (int i = 0; i < 400 && landing < 0.0f; ++i) {
            steps(1);
            const glm::vec3 p = rb->transform().position();
            // The first step down through the launch height. The landing point is interpolated
            // between the two positions: from y = 10.06 to 9.94 the crossing lies halfway. Without
            // that the result could be off by a whole step's travel.
            if (p.y < 10.0f && last.y >= 10.0f && i > 0)
                landing = last.z + (p.z - last.z) * (last.y - 10.0f) / (last.y - p.y);
            last = p;
        }
        const float g = -eng::Physics::gravity().y;
        // The range on level ground, v^2 * sin(2a) / g: about 10.2 units at 45 degrees and 8.8 at
        // both 30 and 60. The 3 percent allowed below covers moving in steps instead of along a
        // smooth curve.
        const float expected = speed * speed * std::sin(2.0f * a) / g;
        EXPECT_NEAR(landing, expected, expected * 0.03f) << angle << " degrees";
    }
}

TEST_F(PhysicsTest, DragSlowsAFlyingBallByItsFactorEveryStep) {
    eng::Rigidbody* rb = ball({0, 5, 0}, 0.25f, false);
    rb->setDrag(2.0f);
    rb->setVelocity({10, 0, 0});
    // A control without drag, five units to the side so that the two never touch.
    eng::Rigidbody* free = ball({0, 5, 5}, 0.25f, false);
    free->setVelocity({10, 0, 0});
    steps(50);
    // Each step divides the speed by 1 + 2 * 0.02 = 1.04, leaving about 1.41 after 50. Multiplying
    // by 0.96 instead would give about 1.30 and fail.
    EXPECT_NEAR(rb->velocity().x, 10.0f * std::pow(1.0f / 1.04f, 50.0f), 1e-3f);
    EXPECT_FLOAT_EQ(free->velocity().x, 10.0f);
}

TEST_F(PhysicsTest, BouncinessDecidesHowHighADroppedBallComesBack) {
    eng::PhysicMaterial bouncy;
    bouncy.bounciness = 1.0f;
    bouncy.bounceCombine = eng::PhysicMaterialCombine::Maximum;
    struct Case {
        const eng::PhysicMaterial* material;
        float minPeak, maxPeak;
    };
    // The first case returns almost to the drop height of 2; the null material must leave the ball
    // near its resting height of 0.25.
    for (const Case& c : {Case{&bouncy, 1.5f, 2.1f}, Case{nullptr, 0.0f, 0.3f}}) {
        reset();
        ground();
        eng::Rigidbody* rb = ball({0, 2, 0});
        rb->gameObject().getComponent<eng::SphereCollider>()->setMaterial(c.material);
        float peak = 0.0f;
        bool landed = false;
        for (int i = 0; i < 150; ++i) {
            steps(1);
            const float y = rb->transform().position().y;
            // Resting height is 0.25, so below 0.4 the ball is at the ground. The peak counts only
            // from then on, or the drop itself would be taken for the bounce.
            if (y < 0.4f)
                landed = true;
            if (landed)
                peak = std::max(peak, y);
        }
        EXPECT_TRUE(landed);
        EXPECT_GE(peak, c.minPeak);
        EXPECT_LE(peak, c.maxPeak);
    }
}

TEST_F(PhysicsTest, ConstraintSetsOfTheBallLockWhatTheyName) {
    using C = RigidbodyConstraints;
    // Leaves just the rotation about the body's own x axis free.
    const C spin = C::FreezePosition | C::FreezeRotationY | C::FreezeRotationZ;
    struct Case {
        const char* name;
        C constraints;
        bool falls;
        bool spinsAboutOwnX;
        bool spinsAboutY;
    };
    const Case cases[] = {
        {"frozen", C::FreezeAll, false, false, false},
        {"spin", spin, false, true, false},
        {"ground", C::FreezePositionY, false, true, true},
        {"free", C::None, true, true, true},
    };
    for (const Case& c : cases) {
        reset();
        eng::Rigidbody* rb = ball({0, 5, 0});
        // Turned, so the body's own x axis differs from the world's.
        rb->transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        rb->setConstraints(c.constraints);
        // Well above the spins of 2 and 3 given below, so the cap has no part in the result.
        rb->setMaxAngularVelocity(50.0f);
        rb->addTorque(rb->transform().right() * 2.0f, ForceMode::VelocityChange);
        rb->addTorque({0, 3, 0}, ForceMode::VelocityChange);
        steps(10);
        const glm::vec3 w = rb->angularVelocity();
        // Ten steps of free fall drop the ball by about 0.2, so 4.9 separates falling from held.
        EXPECT_EQ(rb->transform().position().y < 4.9f, c.falls) << c.name;
        // Measured along the body's own x axis, which after the turn is the world's -z. A free
        // axis keeps a spin of about 2, a locked one none.
        EXPECT_EQ(std::abs(glm::dot(w, rb->transform().right())) > 1.0f, c.spinsAboutOwnX)
            << c.name;
        EXPECT_EQ(std::abs(w.y) > 1.0f, c.spinsAboutY) << c.name;
        if (c.constraints == C::FreezeAll) {
            EXPECT_FLOAT_EQ(rb->transform().position().y, 5.0f);
        }
    }
}

TEST_F(PhysicsTest, ForceModesChangeVelocityAsTheirUnitsSay) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step from a push of 10 on a body of mass 2
    };
    // For a push of 10 on mass 2 this gives 0.1, 0.2, 5 and 10: Force and Impulse divide by mass,
    // Force and Acceleration multiply by the step.
    for (const Case& c :
         {Case{ForceMode::Force, 10.0f / 2.0f * 0.02f},
          Case{ForceMode::Acceleration, 10.0f * 0.02f}, Case{ForceMode::Impulse, 10.0f / 2.0f},
          Case{ForceMode::VelocityChange, 10.0f}}) {
        reset();
        eng::Rigidbody* rb = ball({0, 5, 0}, 0.25f, false);
        rb->setMass(2.0f);
        steps(1);
        rb->addForce({10, 0, 0}, c.mode);
        steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
    }
}

TEST_F(PhysicsTest, RelativeForceAndTorqueUseTheBodysOwnAxes) {
    eng::Rigidbody* rb = ball({0, 5, 0}, 0.5f, false);
    // After this quarter turn the body's own z axis is the world's x axis, so a push and a twist
    // along own z must both show up in x.
    rb->transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    steps(1);
    rb->addRelativeForce({0, 0, 1}, ForceMode::VelocityChange);
    const glm::vec3 v = rb->velocity();
    EXPECT_NEAR(v.x, 1.0f, 1e-5f);
    EXPECT_NEAR(v.z, 0.0f, 1e-5f);
    // Impulse torque on a solid sphere (I = 2/5 m r^2 = 0.1): 0.2 gives 2 rad/s.
    rb->addRelativeTorque({0, 0, 0.2f}, ForceMode::Impulse);
    EXPECT_NEAR(rb->angularVelocity().x, 2.0f, 1e-3f);
}

TEST_F(PhysicsTest, MaximumAngularVelocityCapsSpin) {
    eng::Rigidbody* rb = ball({0, 5, 0}, 0.25f, false);
    rb->setMaxAngularVelocity(20.0f);
    rb->setAngularVelocity({100, 0, 0});
    // The setter cuts 100 to 20 at once, without a step.
    EXPECT_FLOAT_EQ(rb->angularVelocity().x, 20.0f);
    rb->addTorque({0, 0, 500}, ForceMode::Impulse);
    steps(1);
    // The spin now has an x and a z part. The cap applies to the length of the whole vector, not
    // to each axis.
    EXPECT_LE(glm::length(rb->angularVelocity()), 20.0f + 1e-3f);
}

TEST_F(PhysicsTest, SleepingBodyWaitsUntilWokenOrHit) {
    ground();
    eng::Rigidbody* rb = ball({0, 3, 0});
    // Put to sleep in mid-air: gravity must not move it until it is woken.
    rb->sleep();
    steps(20);
    EXPECT_TRUE(rb->isSleeping());
    EXPECT_FLOAT_EQ(rb->transform().position().y, 3.0f);
    rb->wakeUp();
    steps(30);
    // 30 steps fall about 1.8 units, from 3 to roughly 1.2.
    EXPECT_LT(rb->transform().position().y, 1.5f);

    // Asleep from creation, then struck by another ball.
    eng::Rigidbody* target = ball({5, 0.25f, 0});
    target->sleep();
    eng::Rigidbody* striker = ball({3, 0.25f, 0});
    // The surfaces are 1.5 apart, so at 5 units per second the hit comes after about 15 of the 60
    // steps.
    striker->setVelocity({5, 0, 0});
    steps(60);
    EXPECT_FALSE(target->isSleeping());
    EXPECT_GT(target->transform().position().x, 5.5f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndCarriesWhatItPushes) {
    ground();
    eng::GameObject* pusher = box("Pusher", {0, 0.5f, 0}, {1, 1, 1});
    auto* kinematic = pusher->addComponent<eng::Rigidbody>();
    kinematic->setIsKinematic(true);
    // The ball's near side is 0.25 from the pusher's face, so contact comes after five moves and
    // the others push.
    eng::Rigidbody* rb = ball({1.0f, 0.25f, 0});
    steps(2);
    for (int i = 0; i < 30; ++i) {
        pusher->transform().translate({0.05f, 0, 0}, true);
        steps(1);
    }
    // The velocity was never set; it comes from the transform's motion, 0.05 per 0.02 s = 2.5.
    EXPECT_NEAR(kinematic->velocity().x, 2.5f, 1e-3f);
    EXPECT_NEAR(pusher->transform().position().x, 1.5f, 1e-4f);
    // The pusher's face ends at x = 2, so a ball that was carried and not run through has its
    // centre beyond that.
    EXPECT_GT(rb->transform().position().x, 2.0f);
    EXPECT_GT(rb->velocity().x, 1.0f);
}

TEST_F(PhysicsTest, NoStepsAtTimeScaleZero) {
    eng::Rigidbody* rb = ball({0, 5, 0});
    steps(1);
    const std::uint64_t before = stepCount();
    eng::Time::setTimeScale(0.0f);
    // frames() is used because here frames pass without any step being due.
    frames(30);
    EXPECT_EQ(stepCount(), before);
    EXPECT_FLOAT_EQ(rb->transform().position().y, rb->position().y);
    const float y = rb->transform().position().y;
    eng::Time::setTimeScale(1.0f);
    steps(5);
    // Exactly five: the paused frames were not saved up to be caught up on later.
    EXPECT_EQ(stepCount(), before + 5);
    EXPECT_LT(rb->transform().position().y, y);
}

TEST_F(PhysicsTest, HeldBallFollowsItsCarrierAndFallsWhenReleased) {
    ground();
    eng::GameObject* carrier = world.create("Carrier");
    eng::Rigidbody* rb = ball({0, 3, 0});
    rb->transform().setParent(&carrier->transform(), false);
    rb->transform().setLocalPosition({0, 0.25f, 0.5f});
    // Frozen, so gravity cannot pull the ball out of its place on the carrier.
    rb->setConstraints(RigidbodyConstraints::FreezeAll);
    for (int i = 0; i < 20; ++i) {
        carrier->transform().translate({0, 0, 0.1f}, true);
        steps(1);
    }
    EXPECT_NEAR(rb->transform().localPosition().z, 0.5f, 1e-5f);
    // The body has followed the parent: 20 moves of 0.1 plus the local offset of 0.5 give 2.5.
    EXPECT_NEAR(rb->position().z, 2.5f, 1e-4f);
    carrier->transform().setPosition({0, 2, 2});
    // Here true keeps the world position, so the ball starts its fall from where it was held, at y
    // = 2.25 and z = 2.5. It must come after the carrier's move, which sets that place.
    rb->transform().setParent(nullptr, true);
    rb->setConstraints(RigidbodyConstraints::None);
    steps(60);
    EXPECT_NEAR(rb->transform().position().y, 0.25f, 0.02f);
    // It drops straight down: the carrier's movement must not be left in the ball as speed.
    EXPECT_NEAR(rb->transform().position().z, 2.5f, 0.05f);
}
