/*
 * Keeps colliders registered with the physics world while they are enabled, and works out their
 * world-space shape on demand. Each geometry() override starts from placement(), which reads the
 * transform, and adds its own scaled dimensions. closestPoint() and bounds() ask for that geometry
 * anew on each call, so they follow a moved transform without a physics step.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace eng {

Collider::~Collider() {
    if (state_) {
        if (PhysicsWorld* world = PhysicsWorld::current())
            world->removeCollider(*this);
    }
}

void Collider::onEnable() {
    PhysicsWorld::instance().addCollider(*this);
}

void Collider::onDisable() {
    if (PhysicsWorld* world = PhysicsWorld::current())
        world->removeCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // The nearest body taking part in the simulation; outside it, the body it would join.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (Rigidbody* body : t->gameObject().getComponents<Rigidbody>()) {
            if (body->state() || !state_)
                return body;
        }
    }
    return nullptr;
}

glm::vec3 Collider::closestPoint(glm::vec3 worldPoint) const {
    return geometry().closestPoint(worldPoint);
}

void Collider::bounds(glm::vec3& min, glm::vec3& max) const {
    geometry().bounds(min, max);
}

void Collider::placement(glm::vec3& worldCenter, glm::quat& worldRotation, glm::vec3& scale) const {
    const Transform& t = transform();
    worldCenter = t.transformPoint(center_);
    worldRotation = t.rotation();
    scale = glm::abs(t.lossyScale());
}

ShapeGeometry BoxCollider::geometry() const {
    ShapeGeometry g;
    glm::vec3 scale;
    placement(g.center, g.rotation, scale);
    g.kind = ShapeKind::Box;
    g.halfExtents = glm::abs(size_) * scale * 0.5f;
    return g;
}

ShapeGeometry SphereCollider::geometry() const {
    ShapeGeometry g;
    glm::vec3 scale;
    placement(g.center, g.rotation, scale);
    g.kind = ShapeKind::Sphere;
    // A sphere stays a sphere under uneven scale by taking the largest factor: radius 0.5 with
    // scale (1, 3, 2) gives 1.5.
    g.radius = std::abs(radius_) * std::max({scale.x, scale.y, scale.z});
    return g;
}

ShapeGeometry CapsuleCollider::geometry() const {
    ShapeGeometry g;
    glm::vec3 scale;
    placement(g.center, g.rotation, scale);
    g.kind = ShapeKind::Capsule;
    // Clamped because the axis also indexes scale below.
    g.axis = std::clamp(direction_, 0, 2);
    const float a = scale[(g.axis + 1) % 3];
    const float b = scale[(g.axis + 2) % 3];
    g.radius = std::abs(radius_) * std::max(a, b);
    const float halfLength = std::abs(height_) * scale[g.axis] * 0.5f;
    // The half height leaves out the caps: height 2 and radius 0.5 at scale 1 give 1 - 0.5 = 0.5.
    // When the caps use up the whole length it stops at 0, leaving a sphere.
    g.halfHeight = std::max(0.0f, halfLength - g.radius);
    return g;
}

}  // namespace eng
