#pragma once
// Axis-aligned boxes (renderer and mesh bounds) and planes (camera frustums).
#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace eng {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size

    Bounds() = default;
    Bounds(glm::vec3 c, glm::vec3 size) : center(c), extents(size * 0.5f) {}
    static Bounds fromMinMax(glm::vec3 lo, glm::vec3 hi);

    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    void encapsulate(glm::vec3 point);
    void encapsulate(const Bounds& other);
    void expand(float amount);  // grows every side by amount / 2
    bool contains(glm::vec3 point) const;
    bool intersects(const Bounds& other) const;
    // The box around this one after a transform (all eight corners).
    Bounds transformed(const glm::mat4& m) const;
};

// Points p with dot(normal, p) + distance >= 0 lie on the positive (inner) side.
struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane() = default;
    Plane(glm::vec3 n, float d) : normal(n), distance(d) {}
    Plane(glm::vec3 n, glm::vec3 point);
    float signedDistance(glm::vec3 p) const;
};

// Left, right, bottom, top, near, far; normals point into the frustum.
using FrustumPlanes = std::array<Plane, 6>;

// The planes of a view-projection matrix (GL clip space, depth -1..1).
FrustumPlanes frustumFromMatrix(const glm::mat4& viewProjection);
// False only when the box lies wholly outside one of the planes.
bool testPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds);

}  // namespace eng
