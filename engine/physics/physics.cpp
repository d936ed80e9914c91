/*
 * Answers scene queries by testing the world's registered colliders one after another, and passes
 * global settings on to PhysicsWorld. Each query first filters by layer and trigger rule in
 * passes(), then asks the collider for its current geometry, so results do not depend on the last
 * simulation step. The single-hit raycast() takes the front of the sorted list from raycastAll().
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace eng {

namespace {

bool passes(const Collider& c, std::uint32_t layerMask, QueryTriggerInteraction triggers,
            const PhysicsWorld& world) {
    // Layer 11 tests bit 2048, which a mask of 133120 contains. The shift needs a layer from 0 to
    // 31.
    if (!(layerMask & (1u << c.gameObject().layer())))
        return false;
    if (!c.isTrigger())
        return true;
    switch (triggers) {
        case QueryTriggerInteraction::Ignore:
            return false;
        case QueryTriggerInteraction::Collide:
            return true;
        case QueryTriggerInteraction::UseGlobal:
        default:
            return world.queriesHitTriggers();
    }
}

}  // namespace

std::vector<RaycastHit> Physics::raycastAll(glm::vec3 origin, glm::vec3 direction,
                                            float maxDistance, std::uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN is rejected along with a zero direction or a
    // negative distance. An infinite maxDistance passes.
    if (!(len > 0.0f) || !(maxDistance >= 0.0f))
        return hits;
    // With a unit direction, distances along the ray are world units: (0, 0, 5) becomes (0, 0, 1),
    // and maxDistance keeps its meaning.
    const glm::vec3 dir = direction / len;
    const PhysicsWorld& world = PhysicsWorld::instance();
    for (Collider* c : world.colliders()) {
        if (!passes(*c, layerMask, triggers, world))
            continue;
        RaycastHit hit;
        if (!c->geometry().raycast(origin, dir, maxDistance, hit.distance, hit.normal))
            continue;
        hit.collider = c;
        hit.rigidbody = c->attachedRigidbody();
        hit.transform = &c->transform();
        hit.point = origin + dir * hit.distance;
        hits.push_back(hit);
    }
    // Stable, so hits at equal distance keep the order of world.colliders() and raycast() picks
    // the same one each time.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

bool Physics::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                      std::uint32_t layerMask, RaycastHit& hit, QueryTriggerInteraction triggers) {
    const std::vector<RaycastHit> hits =
        raycastAll(origin, direction, maxDistance, layerMask, triggers);
    // On a miss the caller's hit is left as it was.
    if (hits.empty())
        return false;
    hit = hits.front();
    return true;
}

bool Physics::raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask) {
    return raycast(origin, direction, maxDistance, layerMask, hit);
}

std::vector<Collider*> Physics::overlapSphere(glm::vec3 center, float radius,
                                              std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    const PhysicsWorld& world = PhysicsWorld::instance();
    for (Collider* c : world.colliders()) {
        if (!passes(*c, layerMask, triggers, world))
            continue;
        // A centre inside the collider is its own closest point, giving d = 0 and a match even for
        // radius 0. Otherwise squared lengths are compared: a point 1.5 away with radius 2 tests
        // 2.25 <= 4.
        const glm::vec3 d = c->geometry().closestPoint(center) - center;
        if (glm::dot(d, d) <= radius * radius)
            found.push_back(c);
    }
    return found;
}

glm::vec3 Physics::closestPoint(const Collider& collider, glm::vec3 point) {
    return collider.closestPoint(point);
}

glm::vec3 Physics::gravity() {
    return PhysicsWorld::instance().gravity();
}

void Physics::setGravity(glm::vec3 gravity) {
    PhysicsWorld::instance().setGravity(gravity);
}

void Physics::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    // The world stores whether layers collide, the opposite of ignore, so the flag is inverted
    // here and again when read back.
    PhysicsWorld::instance().setLayersCollide(layerA, layerB, !ignore);
}

bool Physics::getIgnoreLayerCollision(int layerA, int layerB) {
    return !PhysicsWorld::instance().layersCollide(layerA, layerB);
}

bool Physics::queriesHitTriggers() {
    return PhysicsWorld::instance().queriesHitTriggers();
}

void Physics::setQueriesHitTriggers(bool hit) {
    PhysicsWorld::instance().setQueriesHitTriggers(hit);
}

}  // namespace eng
