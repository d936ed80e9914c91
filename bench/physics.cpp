// Cost of one fixed physics step of a stage-sized world: field, walls, two goals with posts,
// crossbar and net trigger, N kinematic characters with triggers walking about (20 on a real
// stage; the other counts show what each one more costs), 10 obstacles (half of them moving),
// and one rolling ball.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

// Lays out a walled field from simple colliders, then times a loop that moves the characters and
// half the obstacles by hand and runs one fixed physics step. box, capsule and goal place the
// fixed parts through the shared world. The ball is driven by the physics and put back at its
// start near the end of the field, so the load stays alike however many iterations run.
eng::GameObject* box(glm::vec3 position, glm::vec3 size, bool trigger = false) {
    eng::GameObject* go = eng::World::instance().create("Box");
    go->transform().setPosition(position);
    auto* c = go->addComponent<eng::BoxCollider>();
    c->setSize(size);
    c->setIsTrigger(trigger);
    return go;
}

// `axis` is the direction the height runs along: goal passes 1 for the upright posts and 0 for the
// crossbar, which lies along x.
void capsule(glm::vec3 position, float radius, float height, int axis) {
    eng::GameObject* go = eng::World::instance().create("Post");
    go->transform().setPosition(position);
    auto* c = go->addComponent<eng::CapsuleCollider>();
    c->setRadius(radius);
    c->setHeight(height);
    c->setDirection(axis);
}

// The net trigger lies behind the goal line, away from midfield: for z = 28 its centre is at 29
// and it reaches from 28 to 30, up to the end wall's inner face.
void goal(float z) {
    capsule({-3, 1, z}, 0.1f, 2, 1);
    capsule({3, 1, z}, 0.1f, 2, 1);
    capsule({0, 2, z}, 0.1f, 6, 0);
    box({0, 1, z + (z > 0 ? 1.0f : -1.0f)}, {6, 2, 2}, true);
}

void BM_PhysicsFixedStep(benchmark::State& state) {
    eng::Engine::instance().shutdown();
    // The floor's centre is half its thickness below zero, which puts its top at y = 0. The side
    // walls are 1 wide and centred at 10.5, so their inner faces meet the floor's edges at x = -10
    // and 10.
    box({0, -0.5f, 0}, {20, 1, 60});
    box({-10.5f, 1, 0}, {1, 2, 60});
    box({10.5f, 1, 0}, {1, 2, 60});
    box({0, 1, 30.5f}, {20, 2, 1});
    box({0, 1, -30.5f}, {20, 2, 1});
    goal(28);
    goal(-28);
    std::vector<eng::GameObject*> characters;
    const auto count = static_cast<int>(state.range(0));
    // With 20 characters there are four rows, at z = -20 to 10. With 40, (40 + 4) / 5 = 8 rows
    // stand 40 / 8 = 5 m apart, from -20 to 15.
    for (int i = 0; i < count; ++i) {
        // Five abreast in rows 10 m apart, more rows squeezed in as the count grows.
        const float rowGap = count > 20 ? 40.0f / static_cast<float>((count + 4) / 5) : 10.0f;
        eng::GameObject* go = eng::World::instance().create("Piece");
        go->transform().setPosition({-8.0f + static_cast<float>(i % 5) * 4.0f, 1,
                                     -20.0f + static_cast<float>(i / 5) * rowGap});
        auto* c = go->addComponent<eng::CapsuleCollider>();
        c->setRadius(0.5f);
        c->setIsTrigger(true);
        // Kinematic, so the characters move only by the translations in the timed loop.
        go->addComponent<eng::Rigidbody>()->setIsKinematic(true);
        characters.push_back(go);
    }
    std::vector<eng::GameObject*> moving;
    for (int i = 0; i < 10; ++i) {
        eng::GameObject* go =
            box({-6.0f + (i % 5) * 3.0f, 0.5f, -5.0f + (i / 5) * 12.0f}, {1, 1, 1});
        if (i % 2)
            moving.push_back(go);
    }
    eng::GameObject* ballObject = eng::World::instance().create("Ball");
    ballObject->transform().setPosition({0, 0.25f, -25});
    ballObject->addComponent<eng::SphereCollider>()->setRadius(0.25f);
    auto* ball = ballObject->addComponent<eng::Rigidbody>();
    // The ball starts at a height equal to its radius, touching the floor; freezing y keeps it
    // rolling at that height.
    ball->setConstraints(eng::RigidbodyConstraints::FreezePositionY);
    ball->setVelocity({0.5f, 0, 6});

    eng::PhysicsWorld& world = eng::PhysicsWorld::instance();
    int step = 0;
    for (auto _ : state) {
        // Simulated time, not wall time, so the motion is the same on a fast or a slow machine.
        const float t = static_cast<float>(step++) * eng::Time::kFixedDeltaTime;
        for (std::size_t i = 0; i < characters.size(); ++i)
            characters[i]->transform().translate({0, 0, 0.02f * std::sin(t + i)}, true);
        for (eng::GameObject* go : moving)
            go->transform().translate({0.02f * std::cos(t), 0, 0}, true);
        // Sent back well before the far goal line at 28. The velocity is set again as well, since
        // contacts on the way may have changed it.
        if (ballObject->transform().position().z > 20.0f) {
            ballObject->transform().setPosition({0, 0.25f, -25});
            ball->setVelocity({0.5f, 0, 6});
        }
        world.fixedStep(eng::Time::kFixedDeltaTime);
    }
    eng::Engine::instance().shutdown();
}
BENCHMARK(BM_PhysicsFixedStep)->Arg(0)->Arg(10)->Arg(20)->Arg(40);

}  // namespace
