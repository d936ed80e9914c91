// The physics system's lifetime and the content registration of its types.
#include <nlohmann/json.hpp>

#include "engine/assets/asset.h"
#include "engine/assets/template.h"
#include "physics_fixture.h"

// Runs the same round twice, because the second round is the one that starts from a system that
// was already shut down.
TEST_F(PhysicsTest, FirstPhysicsComponentBringsTheSystemBackAfterShutdown) {
    for (int round = 0; round < 2; ++round) {
        // Nothing has used physics yet in this round, so the system must not exist until ball adds
        // its components.
        EXPECT_EQ(eng::PhysicsWorld::current(), nullptr);
        eng::Rigidbody* rb = ball({0, 5, 0});
        ASSERT_NE(eng::PhysicsWorld::current(), nullptr);
        EXPECT_EQ(eng::Engine::instance().system<eng::PhysicsWorld>(),
                  eng::PhysicsWorld::current());
        steps(10);
        // The count belongs to the new system: it is 10 in the second round too, not 20.
        EXPECT_EQ(stepCount(), 10u);
        EXPECT_LT(rb->transform().position().y, 5.0f);
        reset();
    }
}

// Changes one global value and one layer pair, then checks that neither survives the reset.
TEST_F(PhysicsTest, SettingsStartFreshAfterShutdown) {
    eng::Physics::setGravity({0, -20, 0});
    eng::Physics::ignoreLayerCollision(3, 4);
    reset();
    EXPECT_FLOAT_EQ(eng::Physics::gravity().y, -9.81f);
    EXPECT_FALSE(eng::Physics::getIgnoreLayerCollision(3, 4));
}

TEST_F(PhysicsTest, GravityCanBeChangedAndSwitchedPerBody) {
    eng::Rigidbody* heavy = ball({0, 10, 0});
    eng::Rigidbody* floating = ball({5, 10, 0});
    floating->setUseGravity(false);
    eng::Physics::setGravity({0, -20, 0});
    steps(10);
    // Ten steps of 0.02 s make 0.2 s, so the speed is -20 * 0.2 = -4.
    EXPECT_NEAR(heavy->velocity().y, -20.0f * 0.2f, 1e-3f);
    EXPECT_FLOAT_EQ(floating->transform().position().y, 10.0f);
    floating->setUseGravity(true);
    steps(1);
    // Only the single step since gravity was switched on counts, giving -0.4; the ten steps
    // without it leave nothing to catch up on.
    EXPECT_NEAR(floating->velocity().y, -20.0f * 0.02f, 1e-4f);
}

TEST_F(PhysicsTest, TemplatesSetBodyColliderAndMaterialFields) {
    auto material = std::make_unique<eng::PhysicMaterial>();
    material->name = "TestBouncy";
    material->bounciness = 0.7f;
    // Taken before the move below empties the unique_ptr; the later checks compare this address to
    // show that the asset itself is shared.
    const eng::PhysicMaterial* bouncy = material.get();
    // The template refers to the material by name, so it has to be registered before the template
    // is used.
    eng::AssetDatabase::instance().add(std::move(material));

    const auto json = nlohmann::json::parse(R"({
        "name": "Ball", "tag": "Ball", "layer": 8,
        "components": [
            {"type": "Rigidbody", "mass": 0.5, "drag": 0.1, "angularDrag": 0.3, "useGravity": false,
             "constraints": ["FreezePositionY", "FreezeRotationZ"], "maxAngularVelocity": 20},
            {"type": "SphereCollider", "radius": 0.3, "center": [0, 0.1, 0], "material": "TestBouncy"},
            {"type": "BoxCollider", "size": [1, 2, 3], "isTrigger": true},
            {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "direction": 2}
        ]})");
    std::vector<std::string> errors;
    auto t = eng::TemplateCache::instance().parse(json, "PhysicsBall", "ball.json", &errors);
    ASSERT_TRUE(t) << (errors.empty() ? "" : errors.front());
    eng::GameObject* go = eng::instantiate(t.get());
    auto* rb = go->getComponent<eng::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_FLOAT_EQ(rb->mass(), 0.5f);
    EXPECT_FLOAT_EQ(rb->drag(), 0.1f);
    EXPECT_FLOAT_EQ(rb->angularDrag(), 0.3f);
    EXPECT_FALSE(rb->useGravity());
    // The list of names in the JSON ends up as one value with both flags set.
    EXPECT_EQ(rb->constraints(), eng::RigidbodyConstraints::FreezePositionY |
                                     eng::RigidbodyConstraints::FreezeRotationZ);
    EXPECT_FLOAT_EQ(rb->maxAngularVelocity(), 20.0f);
    auto* sphere = go->getComponent<eng::SphereCollider>();
    EXPECT_FLOAT_EQ(sphere->radius(), 0.3f);
    EXPECT_FLOAT_EQ(sphere->center().y, 0.1f);
    EXPECT_EQ(sphere->material(), bouncy);
    EXPECT_TRUE(go->getComponent<eng::BoxCollider>()->isTrigger());
    EXPECT_FLOAT_EQ(go->getComponent<eng::BoxCollider>()->size().z, 3.0f);
    EXPECT_EQ(go->getComponent<eng::CapsuleCollider>()->direction(), 2);
    // Already attached right after instantiate, before any step has run.
    EXPECT_EQ(sphere->attachedRigidbody(), rb);
    // A copy of the live object carries the same values.
    eng::GameObject* copy = eng::instantiate(go);
    EXPECT_EQ(copy->getComponent<eng::Rigidbody>()->constraints(), rb->constraints());
    EXPECT_EQ(copy->getComponent<eng::SphereCollider>()->material(), bouncy);
    steps(1);
    // The template turns gravity off and freezes the y position, so a step must leave the height
    // at 0.
    EXPECT_FLOAT_EQ(go->transform().position().y, 0.0f);

    struct Bad {
        const char* json;
    };
    // An unknown name, an unsuitable number and a value of the wrong type must each be reported as
    // an error.
    for (const Bad& bad : {Bad{R"({"type": "Rigidbody", "constraints": ["FreezeEverything"]})"},
                           Bad{R"({"type": "Rigidbody", "constraints": 1024})"},
                           Bad{R"({"type": "Rigidbody", "constraints": true})"}}) {
        // Emptied for each case, or an error from the case before would satisfy the checks.
        errors.clear();
        nlohmann::json node = {{"name", "Bad"}, {"components", {nlohmann::json::parse(bad.json)}}};
        auto broken = eng::TemplateCache::instance().parse(node, "Bad", "bad.json", &errors);
        EXPECT_FALSE(broken && errors.empty()) << bad.json;
        EXPECT_FALSE(errors.empty()) << bad.json;
    }
}

TEST_F(PhysicsTest, ColliderJoinsTheNearestBodyAndLeavesItWhenReparented) {
    eng::GameObject* keeper = world.create("Goalie");
    keeper->transform().setPosition({0, 5, 0});
    auto* body = keeper->addComponent<eng::Rigidbody>();
    // A kinematic body is not moved by gravity, so the keeper stays at y = 5 through the steps.
    body->setIsKinematic(true);
    eng::GameObject* head = world.create("Head", &keeper->transform());
    // Puts the head at world y = 5 + 1 = 6, the height of the ray below.
    head->transform().setLocalPosition({0, 1, 0});
    auto* headCollider = head->addComponent<eng::SphereCollider>();
    steps(1);
    EXPECT_EQ(headCollider->attachedRigidbody(), body);
    // Passing true keeps the world position, so the head is still at y = 6 when the ray is cast.
    // The step after it lets the physics world take in the new hierarchy before the check.
    head->transform().setParent(nullptr, true);
    steps(1);
    EXPECT_EQ(headCollider->attachedRigidbody(), nullptr);
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::raycast({0, 6, -5}, {0, 0, 1}, 10.0f, eng::Physics::kAllLayers, hit));
    EXPECT_EQ(hit.collider, headCollider);
    EXPECT_EQ(hit.rigidbody, nullptr);
    // Removing the body leaves its colliders static.
    head->transform().setParent(&keeper->transform(), true);
    steps(1);
    EXPECT_EQ(headCollider->attachedRigidbody(), body);
    // Destroys only the body component. The head and its collider live on, and after the next step
    // the collider must no longer point to the removed body.
    eng::World::instance().destroy(body);
    steps(1);
    EXPECT_EQ(headCollider->attachedRigidbody(), nullptr);
}
