/*
 * Does the arithmetic behind axis-aligned boxes and planes, and decides whether a box can be seen.
 * Boxes are kept as centre and half-size, so growing one goes through its corners and fromMinMax.
 * frustumFromMatrix turns a view-projection matrix into six planes, and testPlanesAABB holds a box
 * against them.
 */
#include "engine/render/bounds.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace eng {

Bounds Bounds::fromMinMax(glm::vec3 lo, glm::vec3 hi) {
    Bounds b;
    b.center = (lo + hi) * 0.5f;
    b.extents = (hi - lo) * 0.5f;
    return b;
}

// A default box is the point at the origin, so growing one keeps the origin inside; begin with a
// box at the first point to avoid that.
void Bounds::encapsulate(glm::vec3 point) {
    *this = fromMinMax(glm::min(min(), point), glm::max(max(), point));
}

void Bounds::encapsulate(const Bounds& other) {
    *this = fromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

void Bounds::expand(float amount) {
    extents += glm::vec3(amount * 0.5f);
}

bool Bounds::contains(glm::vec3 p) const {
    const glm::vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

// Boxes that just touch count as intersecting, since the centre distance may equal the summed
// half-sizes.
bool Bounds::intersects(const Bounds& o) const {
    const glm::vec3 d = glm::abs(o.center - center);
    const glm::vec3 r = extents + o.extents;
    return d.x <= r.x && d.y <= r.y && d.z <= r.z;
}

Bounds Bounds::transformed(const glm::mat4& m) const {
    // Arvo's method: the new half-size is |M| times the old one.
    const glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
    glm::vec3 e(0.0f);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col)
            e[row] += std::abs(m[col][row]) * extents[col];
    }
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
}

Plane::Plane(glm::vec3 n, glm::vec3 point) : normal(glm::normalize(n)) {
    distance = -glm::dot(normal, point);
}

float Plane::signedDistance(glm::vec3 p) const {
    return glm::dot(normal, p) + distance;
}

FrustumPlanes frustumFromMatrix(const glm::mat4& m) {
    // Gribb and Hartmann: each plane is the last row plus or minus one of the others.
    auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    const glm::vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    FrustumPlanes planes;
    for (int i = 0; i < 6; ++i) {
        const glm::vec3 n(raw[i]);
        // Scaled to unit length so that signed distances are in world units; a zero normal is kept
        // instead of dividing by zero.
        const float len = glm::length(n);
        planes[static_cast<std::size_t>(i)] =
            len > 0.0f ? Plane(n / len, raw[i].w / len) : Plane(n, raw[i].w);
    }
    return planes;
}

bool testPlanesAABB(const FrustumPlanes& planes, const Bounds& b) {
    for (const Plane& p : planes) {
        // Reach of the box along the normal: half-sizes (1, 2, 3) and normal (0, 1, 0) give 2, so
        // a centre at -2.5 is wholly outside.
        const float r = glm::dot(b.extents, glm::abs(p.normal));
        if (p.signedDistance(b.center) < -r)
            return false;
    }
    return true;
}

}  // namespace eng
