#pragma once
// A collider's shape placed in the world: the exact geometry queries run against (closest point,
// ray, bounds) and from which the simulation's shapes are built.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace eng {

enum class ShapeKind { Box, Sphere, Capsule };

struct ShapeGeometry {
    ShapeKind kind = ShapeKind::Box;
    glm::vec3 center{0.0f};
    glm::quat rotation = glm::identity<glm::quat>();
    glm::vec3 halfExtents{0.5f};  // box
    float radius = 0.5f;          // sphere, capsule
    float halfHeight = 0.0f;      // capsule: half length of the axis segment between the caps
    int axis = 1;                 // capsule: 0 = x, 1 = y, 2 = z (local)

    // The point of the shape nearest to p; p itself when it lies inside.
    glm::vec3 closestPoint(glm::vec3 p) const;
    bool contains(glm::vec3 p) const;
    // Ray from origin along the unit direction; rays starting inside report no hit.
    bool raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, float& distance,
                 glm::vec3& normal) const;
    void bounds(glm::vec3& min, glm::vec3& max) const;
};

}  // namespace eng
