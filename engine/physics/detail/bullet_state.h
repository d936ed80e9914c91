#pragma once
// Simulation-side state of bodies and colliders. Only engine/physics sources include this: it is
// where Bullet lives.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/physics/shape_geometry.h"

namespace eng {
class Collider;
class Rigidbody;
class Transform;
}  // namespace eng

namespace eng::detail {

inline btVector3 toBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat toGlm(const btQuaternion& q) {
    glm::quat r;
    r.x = q.x();
    r.y = q.y();
    r.z = q.z();
    r.w = q.w();
    return r;
}
inline btTransform toBt(glm::vec3 position, const glm::quat& rotation) {
    return btTransform(toBt(rotation), toBt(position));
}

// What a Bullet collision object's user pointer points at.
struct ProxyInfo {
    enum class Kind { Body, Collider };
    explicit ProxyInfo(Kind k) : kind(k) {}
    Kind kind;
};

struct BodyState;

// Dimensions a Bullet shape was built from; a change means a new shape.
struct ShapeKey {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 halfExtents{0.0f};
    float radius = 0.0f;
    float halfHeight = 0.0f;
    int axis = 1;
    bool operator==(const ShapeKey&) const = default;
};

struct ColliderState : ProxyInfo {
    ColliderState() : ProxyInfo(Kind::Collider) {}

    Collider* owner = nullptr;
    // Registration order; orders pairs and events deterministically.
    std::uint64_t seq = 0;
    std::unique_ptr<btCollisionShape> shape;
    ShapeKey key;
    // Own collision object (static colliders and triggers); null while in a body's compound.
    std::unique_ptr<btCollisionObject> object;
    // The body it moves with, and the body whose compound holds its shape (solid colliders).
    BodyState* body = nullptr;
    BodyState* compoundOf = nullptr;
    bool trigger = false;
    int layer = 0;
    // A static collider that game code has moved (it then wakes what it touches).
    bool moving = false;
    bool needsAttach = true;
    bool needsPlace = true;
    btTransform pose = btTransform::getIdentity();
    btTransform localPose = btTransform::getIdentity();
    // Parent transforms at the last attachment, to notice re-parenting.
    std::vector<const Transform*> chain;
};

struct BodyState : ProxyInfo {
    BodyState() : ProxyInfo(Kind::Body) {}

    Rigidbody* owner = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    // Solid colliders in the compound, in its child order.
    std::vector<ColliderState*> children;
    bool inWorld = false;
    // Compound, mass properties or kinematic flag changed: rebuild before the next step.
    bool dirty = true;
    bool kinematic = false;
    // Transform pose as read back after the last write (a difference means game code moved it).
    bool hasPose = false;
    glm::vec3 writtenPosition{0.0f};
    glm::quat writtenRotation = glm::identity<glm::quat>();
    btTransform preStepTransform = btTransform::getIdentity();
    glm::vec3 preStepVelocity{0.0f};
    glm::vec3 pendingAngularAcceleration{0.0f};
    // Layers of its colliders, and the layers they collide with.
    std::uint32_t layerBits = 0;
    std::uint32_t layerMask = 0;
};

}  // namespace eng::detail
