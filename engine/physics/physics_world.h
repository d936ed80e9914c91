#pragma once
// The physics engine system. The first physics component creates it and adds it to the Engine,
// and it is made again after Engine::shutdown() when needed, so neither the program nor tests set
// it up. It simulates in fixed steps of 0.02 s of game time (none at time scale 0) and sends the
// contact and trigger callbacks on the main thread inside the step:
// - collisions: between two solid colliders when at least one has a non-kinematic body;
// - triggers: when either collider is a trigger and at least one side has a body (kinematic
//   counts); trigger pairs stay trigger pairs even if a side is solid;
// - each pair gets one Enter, then one Stay per step, then one Exit, sent to the components of
//   the collider's object and of its body's object (disabled components included);
// - a collider that is disabled, deactivated or removed leaves its pairs without Exit events, and
//   no event ever reaches a removed or inactive object.
// Global settings (gravity, layer matrix) belong to this system and reset with Engine::shutdown().
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/engine_system.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;

class PhysicsWorld : public EngineSystem {
  public:
    // The live system, created and added to the Engine when there is none.
    static PhysicsWorld& instance();
    // The live system or null (teardown paths use this so they never create one).
    static PhysicsWorld* current();

    PhysicsWorld();
    ~PhysicsWorld() override;

    void fixedStep(float dt) override;

    glm::vec3 gravity() const;
    void setGravity(glm::vec3 gravity);
    void setLayersCollide(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;
    std::uint32_t layerCollisionMask(int layer) const;
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

    // Steps simulated so far.
    std::uint64_t stepCount() const { return stepCount_; }
    // Colliders taking part now (enabled, on active objects), in registration order.
    const std::vector<Collider*>& colliders() const { return colliders_; }

    // Component side.
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    // Re-reads mass, kinematic flag, gravity and constraints of a body.
    void bodyChanged(Rigidbody& body);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);

    struct Impl;

  private:
    void objectRemoved(GameObject& object);

    std::unique_ptr<Impl> impl_;
    std::vector<Collider*> colliders_;
    bool queriesHitTriggers_ = true;
    std::uint64_t stepCount_ = 0;
};

}  // namespace eng
