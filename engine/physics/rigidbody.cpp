/*
 * Keeps a body's settings and velocities in plain fields and passes them to a Bullet body while
 * the component takes part in the simulation. Enabling hands the component to the physics world
 * and disabling takes it out; in between, state_ leads to the live body, and a null state_ means
 * there is none. Setters therefore store the value first and touch Bullet second, while forces and
 * torques need a live, non-kinematic body and are dropped otherwise. The pose is not stored here:
 * it is read from and written to the transform.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/detail/bullet_state.h"
#include "engine/physics/physics_world.h"

namespace eng {

namespace {

// Removes the parts of an angular velocity about frozen axes of the body's own frame.
glm::vec3 maskAngular(glm::vec3 w, const glm::quat& rotation, RigidbodyConstraints c) {
    // The conjugate of a unit quaternion is its inverse, so this turns the world spin into the
    // body's frame, where the freezes apply. For a body turned 90 degrees about z, a world spin of
    // (0, 1, 0) is (1, 0, 0) locally, so FreezeRotationX removes it.
    glm::vec3 local = glm::conjugate(rotation) * w;
    if (hasFlag(c, RigidbodyConstraints::FreezeRotationX))
        local.x = 0.0f;
    if (hasFlag(c, RigidbodyConstraints::FreezeRotationY))
        local.y = 0.0f;
    if (hasFlag(c, RigidbodyConstraints::FreezeRotationZ))
        local.z = 0.0f;
    return rotation * local;
}

glm::vec3 maskLinear(glm::vec3 v, RigidbodyConstraints c) {
    if (hasFlag(c, RigidbodyConstraints::FreezePositionX))
        v.x = 0.0f;
    if (hasFlag(c, RigidbodyConstraints::FreezePositionY))
        v.y = 0.0f;
    if (hasFlag(c, RigidbodyConstraints::FreezePositionZ))
        v.z = 0.0f;
    return v;
}

}  // namespace

Rigidbody::~Rigidbody() {
    // Only a body that still has simulation state needs taking out here.
    if (state_) {
        if (PhysicsWorld* world = PhysicsWorld::current())
            world->removeBody(*this);
    }
}

void Rigidbody::onEnable() {
    PhysicsWorld::instance().addBody(*this);
}

void Rigidbody::onDisable() {
    if (PhysicsWorld* world = PhysicsWorld::current())
        world->removeBody(*this);
}

void Rigidbody::applyProperties() {
    // Without a live body the fields alone carry the new value.
    if (!state_)
        return;
    if (PhysicsWorld* world = PhysicsWorld::current())
        world->bodyChanged(*this);
}

void Rigidbody::setMass(float mass) {
    // The floor keeps zero and negative masses out; Bullet treats a mass of zero as a static body.
    mass_ = std::max(mass, 1e-7f);
    applyProperties();
}

void Rigidbody::setDrag(float drag) {
    // A negative drag would speed the body up: -10 at a step of 0.02 gives a factor of 1 / 0.8 =
    // 1.25.
    drag_ = std::max(drag, 0.0f);
}

void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
}

void Rigidbody::setUseGravity(bool use) {
    useGravity_ = use;
    applyProperties();
}

void Rigidbody::setIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic)
        return;
    isKinematic_ = kinematic;
    applyProperties();
}

void Rigidbody::setConstraints(RigidbodyConstraints constraints) {
    // Drops bits that are no freeze flag: 5 becomes 4, FreezePositionY.
    constraints_ = constraints & RigidbodyConstraints::FreezeAll;
    applyProperties();
    // Sends the current velocities through the new masks, so motion on a newly frozen axis stops
    // at once: (3, 2, 0) becomes (3, 0, 0) under FreezePositionY. constraints_ must be set before
    // this.
    setVelocity(velocity());
    setAngularVelocity(angularVelocity());
}

void Rigidbody::setMaxAngularVelocity(float radiansPerSecond) {
    // The spin the body has now is not cut here; setAngularVelocity applies the limit.
    maxAngularVelocity_ = std::max(radiansPerSecond, 0.0f);
}

glm::vec3 Rigidbody::velocity() const {
    // Bullet changes the velocity as it simulates, so velocity_ may be out of date while a live
    // body exists.
    return state_ ? detail::toGlm(state_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(glm::vec3 v) {
    v = maskLinear(v, constraints_);
    velocity_ = v;
    if (!state_ || state_->kinematic)
        return;
    state_->body->setLinearVelocity(detail::toBt(v));
    // Bullet does not move a sleeping body, so a non-zero velocity has to wake it. Setting zero
    // leaves a sleeper asleep.
    if (glm::dot(v, v) > 0.0f)
        state_->body->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return state_ ? detail::toGlm(state_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(glm::vec3 w) {
    w = maskAngular(w, rotation(), constraints_);
    const float len = glm::length(w);
    // Scaling the whole vector keeps the spin axis: (0, 14, 0) with a limit of 7 is halved to (0,
    // 7, 0). Frozen axes are removed first, so they don't count towards the length.
    if (len > maxAngularVelocity_ && len > 0.0f)
        w *= maxAngularVelocity_ / len;
    angularVelocity_ = w;
    if (!state_ || state_->kinematic)
        return;
    state_->body->setAngularVelocity(detail::toBt(w));
    if (len > 0.0f)
        state_->body->activate(true);
}

glm::vec3 Rigidbody::pointVelocity(glm::vec3 worldPoint) const {
    // The spin adds its cross product with the offset from the origin: (0, 0, 2) rad/s at 3 units
    // along x adds (0, 6, 0).
    return velocity() + glm::cross(angularVelocity(), worldPoint - position());
}

void Rigidbody::addForce(glm::vec3 force, ForceMode mode) {
    // A force at the centre of mass turns nothing.
    addForceAtPosition(force, position(), mode);
}

void Rigidbody::addRelativeForce(glm::vec3 force, ForceMode mode) {
    addForce(rotation() * force, mode);
}

void Rigidbody::addForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
    if (!state_ || state_->kinematic)
        return;
    btRigidBody& b = *state_->body;
    b.activate(true);
    // Bullet expects the offset from the centre of mass in world axes, which is the offset from
    // the object's origin here.
    const btVector3 rel = detail::toBt(worldPoint - position());
    switch (mode) {
        case ForceMode::Force:
            b.applyForce(detail::toBt(force), rel);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass, so multiplying first cancels it: an acceleration of 3 on
            // a mass of 2 is applied as a force of 6.
            b.applyForce(detail::toBt(force * mass_), rel);
            break;
        case ForceMode::Impulse:
            b.applyImpulse(detail::toBt(force), rel);
            break;
        case ForceMode::VelocityChange:
            b.applyImpulse(detail::toBt(force * mass_), rel);
            break;
    }
}

void Rigidbody::addTorque(glm::vec3 torque, ForceMode mode) {
    if (!state_ || state_->kinematic)
        return;
    btRigidBody& b = *state_->body;
    b.activate(true);
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(detail::toBt(torque));
            break;
        case ForceMode::Impulse:
            b.applyTorqueImpulse(detail::toBt(torque));
            break;
        case ForceMode::Acceleration:
            // Multiplying by mass_ would not cancel the inertia, so the request is gathered in the
            // state; repeated calls add up.
            state_->pendingAngularAcceleration += torque;
            break;
        case ForceMode::VelocityChange:
            // Going through the setter applies freezes and the speed limit: 5 plus 4 rad/s about
            // one axis ends at 7 with the default limit.
            setAngularVelocity(angularVelocity() + torque);
            break;
    }
}

void Rigidbody::addRelativeTorque(glm::vec3 torque, ForceMode mode) {
    addTorque(rotation() * torque, mode);
}

void Rigidbody::sleep() {
    if (!state_) {
        // Remembered until the body joins the simulation, unless wakeUp() cancels it first.
        sleepPending_ = true;
        return;
    }
    if (state_->kinematic)
        return;
    btRigidBody& b = *state_->body;
    // Motion and gathered forces are cleared so that the body doesn't resume them when it wakes.
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.clearForces();
    b.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
    sleepPending_ = false;
    if (state_)
        state_->body->activate(true);
}

bool Rigidbody::isSleeping() const {
    if (!state_)
        return sleepPending_;
    return state_->body->getActivationState() == ISLAND_SLEEPING;
}

glm::vec3 Rigidbody::position() const {
    return transform().position();
}

glm::quat Rigidbody::rotation() const {
    return transform().rotation();
}

void Rigidbody::movePosition(glm::vec3 position) {
    transform().setPosition(position);
}

void Rigidbody::moveRotation(const glm::quat& rotation) {
    transform().setRotation(rotation);
}

}  // namespace eng
