#pragma once
// Scene queries and global settings of the physics world. Queries see every enabled collider of
// an active object at its transform's current pose (no step needed after moving things).
#include <cstdint>
#include <glm/vec3.hpp>
#include <limits>
#include <vector>

namespace eng {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, null when static
    Transform* transform = nullptr;  // the collider's transform
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

// Whether a query reports trigger colliders; UseGlobal follows Physics::queriesHitTriggers().
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

class Physics {
  public:
    static constexpr int kNumLayers = 32;
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Nearest hit along a ray (direction need not be unit length). The layer mask has bit n set
    // for layer n (layers 11 and 17: 133120).
    static bool raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                        std::uint32_t layerMask, RaycastHit& hit,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit,
                        float maxDistance = kInfinity,
                        std::uint32_t layerMask = kDefaultRaycastLayers);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> raycastAll(
        glm::vec3 origin, glm::vec3 direction, float maxDistance = kInfinity,
        std::uint32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere, in registration order.
    static std::vector<Collider*> overlapSphere(
        glm::vec3 center, float radius, std::uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The point of the collider nearest to a world point (the point itself when inside).
    static glm::vec3 closestPoint(const Collider& collider, glm::vec3 point);

    // Default (0, -9.81, 0).
    static glm::vec3 gravity();
    static void setGravity(glm::vec3 gravity);
    // Layer collision matrix (symmetric; everything collides by default). Applies to contacts
    // and triggers from the next step; queries use their own layer masks.
    static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool getIgnoreLayerCollision(int layerA, int layerB);
    // Default true.
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);
};

}  // namespace eng
