#pragma once
// A simulated body. Colliders on its object and on descendants without a body of their own
// belong to it; without colliders it still moves but touches nothing.
//
// Content fields: "mass" (1), "drag" (0), "angularDrag" (0.05), "useGravity" (true),
// "isKinematic" (false), "maxAngularVelocity" (7, rad/s), "constraints": a flags integer, a flag
// name or an array of flag names from RigidbodyConstraints, e.g. ["FreezePositionY"].
//
// Semantics worth knowing:
// - drag scales the velocity by 1 / (1 + drag * dt) every step (angular drag the same way).
// - Position freezes act on world axes; rotation freezes on the body's own axes.
// - A dynamic body writes its pose to the transform after each step; a transform moved by game
//   code (or through a moving parent) teleports the body at the next step, keeping its velocity.
// - A kinematic body follows its transform every step; its velocity is that of its last move,
//   so dynamic bodies it pushes are carried along. Forces and set velocities are ignored.
// - The centre of mass is the object's origin; inertia comes from the solid colliders.
// - Disabling the component takes the body out of the simulation (its colliders become static).
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <utility>

#include "engine/core/component.h"

namespace eng {

namespace detail {
struct BodyState;
}

enum class ForceMode {
    Force = 0,           // mass-scaled, continuous over the next step (N)
    Impulse = 1,         // mass-scaled, instant (N s)
    VelocityChange = 2,  // instant, ignores mass
    Acceleration = 5,    // continuous over the next step, ignores mass
};

enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) &
                                             static_cast<int>(RigidbodyConstraints::FreezeAll));
}
constexpr bool hasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

class Rigidbody : public Component {
  public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float mass);
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints constraints);
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float radiansPerSecond);

    // World units per second, world axes.
    glm::vec3 velocity() const;
    void setVelocity(glm::vec3 velocity);
    // Radians per second about world axes.
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(glm::vec3 velocity);
    // Velocity of the body at a world point (includes its spin).
    glm::vec3 pointVelocity(glm::vec3 worldPoint) const;

    void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    // The force in the body's own axes.
    void addRelativeForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(glm::vec3 force, glm::vec3 worldPoint,
                            ForceMode mode = ForceMode::Force);
    void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

    // Sleeping bodies are not simulated until touched, pushed or moved.
    void sleep();
    void wakeUp();
    bool isSleeping() const;

    // Pose of the body: its transform's (written by every step, read by the next).
    glm::vec3 position() const;
    glm::quat rotation() const;
    // Moves the body to a pose at the next step (kinematic bodies get the matching velocity).
    void movePosition(glm::vec3 position);
    void moveRotation(const glm::quat& rotation);

    // Physics side.
    detail::BodyState* state() const { return state_; }
    void setState(detail::BodyState* state) { state_ = state; }
    // A sleep asked for before the body joined the simulation (taken when it joins).
    bool takePendingSleep() { return std::exchange(sleepPending_, false); }

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend struct PhysicsReflection;
    void applyProperties();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    float maxAngularVelocity_ = 7.0f;

    // Kept while the body is outside the simulation.
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    bool sleepPending_ = false;
    detail::BodyState* state_ = nullptr;
};

}  // namespace eng
