/*
 * Builds small physics scenes on top of EngineTest and runs them in whole fixed steps. The helpers
 * create objects in the inherited world and return pointers to them, so a test can change a body
 * or collider before it calls steps. Recorder is a component that turns the callbacks its object
 * receives into strings, kept in the order they arrive, so a test can step first and check
 * afterwards what happened.
 */
#pragma once
// A physics test world: helpers to build bodies and colliders and to run whole fixed steps.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "../core/fixture.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physic_material.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

class PhysicsTest : public EngineTest {
  protected:
    // One frame of exactly one fixed step.
    static void steps(int n) { frames(n, eng::Time::kFixedDeltaTime); }
    static std::uint64_t stepCount() { return eng::PhysicsWorld::instance().stepCount(); }

    // Adds no Rigidbody, so the box is static until a test adds one to the returned object.
    eng::GameObject* box(const std::string& name, glm::vec3 position, glm::vec3 size,
                         bool trigger = false) {
        eng::GameObject* go = world.create(name);
        go->transform().setPosition(position);
        auto* c = go->addComponent<eng::BoxCollider>();
        c->setSize(size);
        c->setIsTrigger(trigger);
        return go;
    }
    // A 100 x 100 static field whose top is at y = 0.
    eng::GameObject* ground() {
        // The centre is at -0.5 and half the height is 0.5, which puts the top at 0.
        eng::GameObject* g = box("Field", {0, -0.5f, 0}, {100, 1, 100});
        g->tag = "Field";
        return g;
    }
    eng::Rigidbody* ball(glm::vec3 position, float radius = 0.25f, bool gravity = true) {
        eng::GameObject* go = world.create("Ball");
        go->tag = "Ball";
        go->transform().setPosition(position);
        go->addComponent<eng::SphereCollider>()->setRadius(radius);
        auto* rb = go->addComponent<eng::Rigidbody>();
        rb->setUseGravity(gravity);
        return rb;
    }
};

// Records every physics callback its object receives as "event:otherName".
class Recorder : public eng::Component {
  public:
    // An entry looks like "collisionEnter:Field", with the other object's name and not its tag.
    std::vector<std::string> events;
    // Filled by collision callbacks only, so its indices stop matching events once a trigger
    // callback has been recorded.
    std::vector<eng::Collision> collisions;

    // Compares whole strings: "collisionEnter:Field" is counted, while "collisionEnter" alone
    // gives 0.
    int count(const std::string& e) const {
        int n = 0;
        for (const auto& s : events)
            n += s == e;
        return n;
    }
    void onCollisionEnter(const eng::Collision& c) override { add("collisionEnter", c); }
    void onCollisionStay(const eng::Collision& c) override { add("collisionStay", c); }
    void onCollisionExit(const eng::Collision& c) override { add("collisionExit", c); }
    void onTriggerEnter(eng::Collider& c) override { events.push_back("triggerEnter:" + c.name()); }
    void onTriggerStay(eng::Collider& c) override { events.push_back("triggerStay:" + c.name()); }
    void onTriggerExit(eng::Collider& c) override { events.push_back("triggerExit:" + c.name()); }

  private:
    void add(const std::string& kind, const eng::Collision& c) {
        events.push_back(kind + ":" + c.gameObject->name);
        // Stores a copy, because the reference is only an argument of the callback.
        collisions.push_back(c);
    }
};
