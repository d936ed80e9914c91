#pragma once
// What contact callbacks receive. Pointers are valid for the duration of the callback only; keep
// an eng::Ref if a component needs one of them later.
#include <glm/vec3.hpp>
#include <vector>

namespace eng {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    glm::vec3 point{0.0f};
    // Unit normal pointing from the other collider towards this one (out of the surface hit).
    glm::vec3 normal{0.0f};
    // Distance between the shapes at this point; negative while they overlap.
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// One contact pair seen from the receiving side.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's body; null for a static collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Transform* transform = nullptr;    // its transform
    Collider* thisCollider = nullptr;  // the receiving side's collider
    // Empty in onCollisionExit.
    std::vector<ContactPoint> contacts;
    // Velocity of the other body minus velocity of this one, measured before the step resolved
    // the contact (so an impact reports its approach speed). Static colliders count as still.
    glm::vec3 relativeVelocity{0.0f};
    // Impulse the solver applied to this side during the step.
    glm::vec3 impulse{0.0f};

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& getContact(int index) const { return contacts.at(index); }
};

}  // namespace eng
