// Contact and trigger callbacks: who hears them, how often, and safety when objects go away.
#include <glm/geometric.hpp>

#include "physics_fixture.h"

// Builds small scenes with the fixture's helpers, advances them with steps() and checks which
// contact and trigger callbacks arrived. Recorder components on either side of a pair log them as
// text such as "triggerEnter:Ball", where the name is that of the other object, and also keep the
// collision data. Remover instead changes the scene from inside a callback, to show that the
// remaining listeners of that contact are skipped. The expected counts follow from distance, speed
// and a step of 0.02 s.
TEST_F(PhysicsTest, BallThroughTriggerBoxEntersOnceAndExitsOnce) {
    eng::GameObject* zone = box("Zone", {0, 0, 5}, {4, 2, 2}, true);
    auto* zoneLog = zone->addComponent<Recorder>();
    eng::Rigidbody* rb = ball({0, 0, 0}, 0.25f, false);
    rb->setVelocity({0, 0, 5});
    auto* ballLog = rb->gameObject().addComponent<Recorder>();
    // At 5 units per second a step covers 0.1, so 150 steps carry the ball 15 units, well past the
    // zone's far face at z = 6.
    steps(150);
    EXPECT_EQ(zoneLog->count("triggerEnter:Ball"), 1);
    EXPECT_EQ(zoneLog->count("triggerExit:Ball"), 1);
    // Inside for (2 + 0.5) / 5 s: about 25 steps of staying.
    EXPECT_NEAR(zoneLog->count("triggerStay:Ball"), 25, 2);
    EXPECT_EQ(ballLog->count("triggerEnter:Zone"), 1);
    EXPECT_EQ(ballLog->count("triggerExit:Zone"), 1);
    ASSERT_FALSE(zoneLog->events.empty());
    // The order matters too: nothing may be logged before the enter or after the exit.
    EXPECT_EQ(zoneLog->events.front(), "triggerEnter:Ball");
    EXPECT_EQ(zoneLog->events.back(), "triggerExit:Ball");
    EXPECT_TRUE(zoneLog->collisions.empty());
}

TEST_F(PhysicsTest, KinematicCharacterMovedOntoRestingBallFiresTheTrigger) {
    ground();
    eng::Rigidbody* rb = ball({0, 0.25f, 0});
    steps(200);  // long enough to fall asleep
    eng::GameObject* piece = world.create("Enemy");
    piece->tag = "Piece";
    piece->transform().setPosition({0, 1, -4});
    auto* trigger = piece->addComponent<eng::CapsuleCollider>();
    trigger->setIsTrigger(true);
    // The moving side is the kinematic one; the ball lies still and has to be noticed without
    // moving itself.
    piece->addComponent<eng::Rigidbody>()->setIsKinematic(true);
    auto* pieceLog = piece->addComponent<Recorder>();
    auto* ballLog = rb->gameObject().addComponent<Recorder>();
    // 40 moves of 0.1 bring the piece from z = -4 to 0, right over the ball. Stepping after each
    // move shows physics a gradual approach instead of one jump, and the walk ends in contact, so
    // no exit is expected.
    for (int i = 0; i < 40; ++i) {
        piece->transform().translate({0, 0, 0.1f}, true);
        steps(1);
    }
    EXPECT_EQ(pieceLog->count("triggerEnter:Ball"), 1);
    EXPECT_EQ(ballLog->count("triggerEnter:Enemy"), 1);
    // A trigger passes through: the ball is still where it was.
    EXPECT_NEAR(rb->transform().position().z, 0.0f, 1e-3f);
    EXPECT_TRUE(pieceLog->collisions.empty());
}

TEST_F(PhysicsTest, TriggersNeedABodyOnOneSide) {
    eng::GameObject* zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* log = zone->addComponent<Recorder>();
    // The wall overlaps the zone from the start and the mover is put into it later. Neither has a
    // Rigidbody, nor has the zone, so neither way of overlapping may raise an event.
    box("Wall", {0, 0, 0.5f}, {1, 1, 1});
    eng::GameObject* mover = box("Mover", {0, 0, 3}, {1, 1, 1});
    steps(3);
    mover->transform().setPosition({0, 0, 0});
    steps(3);
    EXPECT_TRUE(log->events.empty());
}

TEST_F(PhysicsTest, ContactEventsReachColliderAndBodyObjectsOncePerPairPerStep) {
    ground();
    eng::GameObject* crate = world.create("Crate");
    crate->transform().setPosition({0, 2, 0});
    auto* body = crate->addComponent<eng::Rigidbody>();
    // The collider sits on a child while the body sits on its parent, so one contact has two
    // objects to tell on this side: the collider's and the body's.
    eng::GameObject* part = world.create("Part", &crate->transform());
    part->addComponent<eng::BoxCollider>();
    auto* crateLog = crate->addComponent<Recorder>();
    auto* partLog = part->addComponent<Recorder>();
    auto* fieldLog = world.find("Field")->addComponent<Recorder>();
    // The box's lower face falls from 1.5 to 0, which takes sqrt(2 * 1.5 / 9.81), about 0.55 s, so
    // it lands at about 5.4 units per second.
    const glm::vec3 fallVelocity = glm::vec3(0, -9.81f, 0) * 0.55f;
    steps(120);
    for (Recorder* log : {crateLog, partLog, fieldLog}) {
        // The field is told of Part, the object that holds the collider, and not of Crate, which
        // holds the body.
        EXPECT_EQ(log->count(log == fieldLog ? "collisionEnter:Part" : "collisionEnter:Field"), 1);
        EXPECT_EQ(log->count("collisionExit:Field") + log->count("collisionExit:Part"), 0);
    }
    // A box resting flat has several contact points but one stay per step.
    const int stays = crateLog->count("collisionStay:Field");
    // The fall uses about 28 of the 120 steps, so 50 is a loose lower bound; the exact rule is
    // that the three logs agree.
    EXPECT_GT(stays, 50);
    EXPECT_EQ(partLog->count("collisionStay:Field"), stays);
    EXPECT_EQ(fieldLog->count("collisionStay:Part"), stays);

    // The first record is the landing, the one that still shows the speed of impact.
    const eng::Collision& hit = crateLog->collisions.front();
    EXPECT_EQ(hit.gameObject->name, "Field");
    EXPECT_EQ(hit.gameObject->tag, "Field");
    // The field has no Rigidbody, so there is none to report.
    EXPECT_EQ(hit.rigidbody, nullptr);
    // Even for the listener on the crate, the own collider is the child's.
    EXPECT_EQ(hit.thisCollider, part->getComponent<eng::Collider>());
    ASSERT_GE(hit.contactCount(), 1);
    // The normal points towards the listener: up for the crate, and down for the field below.
    EXPECT_NEAR(hit.getContact(0).normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.getContact(0).point.y, 0.0f, 0.05f);
    // The crate hit the ground at about g * t: the field approached it from below.
    EXPECT_NEAR(hit.relativeVelocity.y, -fallVelocity.y, 0.6f);
    const eng::Collision& seen = fieldLog->collisions.front();
    EXPECT_EQ(seen.rigidbody, body);
    EXPECT_NEAR(seen.getContact(0).normal.y, -1.0f, 1e-3f);
    // Relative velocity is the other side's minus the listener's own, so the field sees the same
    // speed with the opposite sign.
    EXPECT_NEAR(seen.relativeVelocity.y, fallVelocity.y, 0.6f);
}

TEST_F(PhysicsTest, KinematicAgainstStaticMakesNoCollisionEvents) {
    eng::GameObject* wall = box("Wall", {0, 0, 2}, {4, 4, 1});
    auto* log = wall->addComponent<Recorder>();
    eng::GameObject* mover = box("Mover", {0, 0, 0}, {1, 1, 1});
    mover->addComponent<eng::Rigidbody>()->setIsKinematic(true);
    // 30 moves of 0.1 take the mover from z = 0 to 3, right through the wall that spans 1.5 to
    // 2.5.
    for (int i = 0; i < 30; ++i) {
        mover->transform().translate({0, 0, 0.1f}, true);
        steps(1);
    }
    EXPECT_TRUE(log->events.empty());
}

TEST_F(PhysicsTest, TriggerTurnedSolidMakesTheBallBounceOff) {
    for (bool solid : {false, true}) {
        reset();
        // The piece starts as a trigger in both runs; only the second makes it solid.
        eng::GameObject* piece = box("Friendly", {0, 0, 3}, {2, 2, 1}, true);
        piece->addComponent<eng::Rigidbody>()->setIsKinematic(true);
        auto* log = piece->addComponent<Recorder>();
        eng::Rigidbody* rb = ball({0, 0, 0}, 0.25f, false);
        eng::PhysicMaterial bouncy;
        bouncy.bounciness = 1.0f;
        // Maximum lets the ball's bounciness of 1 win, whatever the piece's own material says.
        bouncy.bounceCombine = eng::PhysicMaterialCombine::Maximum;
        rb->gameObject().getComponent<eng::Collider>()->setMaterial(&bouncy);
        // Steps run before the switch, so it has to change a collider that is already being
        // simulated.
        steps(2);
        if (solid)
            piece->getComponent<eng::Collider>()->setIsTrigger(false);
        rb->setVelocity({0, 0, 5});
        // 60 steps are 1.2 s, or 6 units of travel. A solid piece turns the ball back when its
        // centre reaches z = 2.25; a trigger lets it go on to about 6.
        steps(60);
        if (solid) {
            EXPECT_LT(rb->velocity().z, -4.0f);
            EXPECT_LT(rb->transform().position().z, 2.0f);
            EXPECT_EQ(log->count("collisionEnter:Ball"), 1);
            EXPECT_EQ(log->count("triggerEnter:Ball"), 0);
        } else {
            EXPECT_FLOAT_EQ(rb->velocity().z, 5.0f);
            EXPECT_GT(rb->transform().position().z, 4.0f);
            EXPECT_EQ(log->count("triggerEnter:Ball"), 1);
        }
    }
}

TEST_F(PhysicsTest, SwitchingATriggerSolidMidContactEndsTheTriggerPair) {
    eng::GameObject* zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* log = zone->addComponent<Recorder>();
    eng::Rigidbody* rb = ball({0, 0, 0}, 0.25f, false);
    steps(3);
    EXPECT_EQ(log->count("triggerEnter:Ball"), 1);
    zone->getComponent<eng::Collider>()->setIsTrigger(false);
    steps(3);
    // The ball never left the zone: the exit comes from the switch alone, and the same overlap
    // then starts again as a collision.
    EXPECT_EQ(log->count("triggerExit:Ball"), 1);
    EXPECT_GE(log->count("collisionEnter:Ball"), 1);
    (void)rb;
}

// Removes or switches off the other object from inside a callback.
class Remover : public eng::Component {
  public:
    enum class How { Destroy, DestroyImmediate, Deactivate, DisableCollider, DestroySelf };
    How how = How::Destroy;
    int* calls = nullptr;  // outlives a remover that removes itself
    void onCollisionEnter(const eng::Collision& c) override { act(*c.gameObject); }
    void onTriggerEnter(eng::Collider& other) override { act(other.gameObject()); }

  private:
    void act(eng::GameObject& other) {
        // Counted before acting, and through a pointer to the test's own variable, since in the
        // DestroySelf case this component does not outlive the switch.
        ++*calls;
        switch (how) {
            case How::Destroy:
                eng::destroy(&other);
                break;
            case How::DestroyImmediate:
                eng::World::instance().destroyImmediate(&other);
                break;
            case How::Deactivate:
                other.setActive(false);
                break;
            case How::DisableCollider:
                other.getComponent<eng::Collider>()->setEnabled(false);
                break;
            case How::DestroySelf:
                // This removes the object that owns the running component, so nothing after it may
                // touch a member.
                eng::World::instance().destroyImmediate(&gameObject());
                break;
        }
    }
};

TEST_F(PhysicsTest, RemovingAnObjectInMidContactIsSafe) {
    using How = Remover::How;
    for (How how : {How::Destroy, How::DestroyImmediate, How::Deactivate, How::DisableCollider,
                    How::DestroySelf}) {
        // Five ways of removal, each against a solid and a trigger wall, make ten runs, each in a
        // fresh world.
        for (bool trigger : {false, true}) {
            reset();
            eng::GameObject* wall = box("Wall", {0, 0, 2}, {4, 4, 1}, trigger);
            // Two listeners on the wall: the second must not hear of a removed ball.
            auto* remover = wall->addComponent<Remover>();
            remover->how = how;
            int calls = 0;
            remover->calls = &calls;
            auto* wallLog = wall->addComponent<Recorder>();
            eng::Rigidbody* rb = ball({0, 0, 0}, 0.25f, false);
            eng::GameObject* ballObject = &rb->gameObject();
            auto* ballLog = ballObject->addComponent<Recorder>();
            rb->setVelocity({0, 0, 5});
            // Refs turn false when their object is destroyed. The raw pointers above must not be
            // used after the steps, as they may dangle by then.
            eng::Ref<eng::GameObject> ballRef = ballObject;
            eng::Ref<Recorder> ballLogRef = ballLog;
            eng::Ref<Recorder> wallLogRef = wallLog;
            // The ball touches the wall's near face at z = 1.5 after about 13 steps, so 40 leave
            // time for a wrong second callback to show.
            steps(40);
            // Names the run in a failure: how * 2 + trigger, so DisableCollider against a trigger
            // is 3 * 2 + 1 = 7.
            const int label = static_cast<int>(how) * 2 + trigger;
            EXPECT_EQ(calls, 1) << label;
            if (how != How::DestroySelf) {
                // The remover is told first and ends the contact, so neither the wall's second
                // listener nor the ball hears of it.
                EXPECT_TRUE(wallLogRef->events.empty()) << label;
                // The ball's log survives only where the ball was deactivated or its collider
                // disabled.
                if (ballLogRef) {
                    EXPECT_TRUE(ballLogRef->events.empty()) << label;
                }
            } else {
                EXPECT_FALSE(wallLogRef) << label;
                ASSERT_TRUE(ballLogRef) << label;
                EXPECT_TRUE(ballLogRef->events.empty()) << label;
            }
            if (how == How::Destroy || how == How::DestroyImmediate) {
                EXPECT_FALSE(ballRef) << label;
            }
        }
    }
}

TEST_F(PhysicsTest, ReactivatedObjectEntersAgain) {
    eng::GameObject* zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* log = zone->addComponent<Recorder>();
    ball({0, 0, 0}, 0.25f, false);
    steps(3);
    zone->setActive(false);
    steps(3);
    zone->setActive(true);
    steps(3);
    EXPECT_EQ(log->count("triggerEnter:Ball"), 2);
    // Deactivating the zone drops the pair without an exit, which is why the second enter has no
    // exit before it.
    EXPECT_EQ(log->count("triggerExit:Ball"), 0);
}

TEST_F(PhysicsTest, LayerMatrixLetsIgnoredLayersPassThrough) {
    eng::GameObject* field = ground();
    field->setLayer(9);
    eng::Rigidbody* falling = ball({0, 1, 0});
    falling->gameObject().setLayer(8);
    eng::Rigidbody* resting = ball({2, 1, 0});
    // The control: layer 10 is not in the ignored pair, so this ball must still land on the same
    // field.
    resting->gameObject().setLayer(10);
    eng::Physics::ignoreLayerCollision(8, 9);
    // Asked with the layers swapped, because the rule holds in both directions.
    EXPECT_TRUE(eng::Physics::getIgnoreLayerCollision(9, 8));
    steps(60);
    EXPECT_LT(falling->transform().position().y, -1.0f);
    EXPECT_NEAR(resting->transform().position().y, 0.25f, 0.02f);
    // Allowed again: a ball on layer 8 dropped afresh lands.
    eng::Physics::ignoreLayerCollision(8, 9, false);
    falling->transform().setPosition({0, 1, 0});
    // The ball has been falling for 1.2 s; without this it would start its second drop at nearly
    // 12 units per second.
    falling->setVelocity({0, 0, 0});
    steps(60);
    EXPECT_NEAR(falling->transform().position().y, 0.25f, 0.02f);
}

TEST_F(PhysicsTest, MovedStaticColliderWakesAndPushesASleepingBall) {
    ground();
    eng::Rigidbody* rb = ball({0, 0.25f, 0});
    steps(200);
    // An assertion that stops the test, since waking a ball that is already awake would prove
    // nothing.
    ASSERT_TRUE(rb->isSleeping());
    eng::GameObject* wall = box("Block", {0, 0.5f, -1.5f}, {2, 1, 1});
    steps(2);
    // 30 moves of 0.05 carry the block's front face from z = -1 to 0.5. It meets the ball's near
    // side at -0.25 after 15 of them and pushes for the rest.
    for (int i = 0; i < 30; ++i) {
        wall->transform().translate({0, 0, 0.05f}, true);
        steps(1);
    }
    EXPECT_FALSE(rb->isSleeping());
    EXPECT_GT(rb->transform().position().z, 0.2f);
}
