/*
 * Answers nearest-point, containment, ray and bounds queries for one box, sphere or capsule
 * directly from its world placement, without changing it. A capsule is handled as a line segment
 * thickened by the radius, so it shares the sphere's helpers. Box point and ray queries are turned
 * into the box's own frame, where its faces line up with the axes. The rotation must be a unit
 * quaternion, since its conjugate serves as the inverse. A kind outside the enum is treated as a
 * box.
 */
#include "engine/physics/shape_geometry.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace eng {

namespace {

glm::vec3 axisVector(const ShapeGeometry& g) {
    glm::vec3 local(0.0f);
    // Clamping keeps the index inside the vector: -1 selects x and 5 selects z. The result has
    // unit length, which the capsule ray test relies on.
    local[std::clamp(g.axis, 0, 2)] = 1.0f;
    return g.rotation * local;
}

void segment(const ShapeGeometry& g, glm::vec3& a, glm::vec3& b) {
    // The ends are the cap centres, not the tips: with halfHeight 1 and radius 0.5 they lie 1 from
    // the centre and the tips 1.5.
    const glm::vec3 axis = axisVector(g) * g.halfHeight;
    a = g.center - axis;
    b = g.center + axis;
}

glm::vec3 closestOnSegment(glm::vec3 a, glm::vec3 b, glm::vec3 p) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A capsule with no straight part has equal ends; returning one avoids dividing by zero and
    // makes it act as a sphere.
    if (len2 <= 0.0f)
        return a;
    // From (0, -1, 0) to (0, 1, 0), the point (2, 0.5, 0) gives 3 / 4 = 0.75, hence (0, 0.5, 0).
    // Clamping makes points beyond an end use that end.
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

glm::vec3 pushOut(glm::vec3 core, glm::vec3 p, float radius) {
    const glm::vec3 d = p - core;
    const float len = glm::length(d);
    // Points within the radius come back unchanged, which also keeps a zero length out of the
    // division below.
    if (len <= radius)
        return p;
    return core + d * (radius / len);
}

// Entering distance of a ray into a sphere (negative when the origin is inside).
bool raySphere(glm::vec3 o, glm::vec3 d, glm::vec3 c, float r, float& t) {
    // Puts the ray into the sphere equation, giving t * t + 2 * b * t + cc = 0; the leading factor
    // is 1 only because d has unit length. From (-5, 0, 0) along +x to a unit sphere at the
    // origin, b = -5, cc = 24 and disc = 1, so t = 4. A sphere behind the ray also gives a
    // negative t, which callers must reject.
    const glm::vec3 m = o - c;
    const float b = glm::dot(m, d);
    const float cc = glm::dot(m, m) - r * r;
    const float disc = b * b - cc;
    if (disc < 0.0f)
        return false;
    t = -b - std::sqrt(disc);
    return true;
}

}  // namespace

glm::vec3 ShapeGeometry::closestPoint(glm::vec3 p) const {
    switch (kind) {
        case ShapeKind::Sphere:
            return pushOut(center, p, radius);
        case ShapeKind::Capsule: {
            glm::vec3 a, b;
            segment(*this, a, b);
            return pushOut(closestOnSegment(a, b, p), p, radius);
        }
        case ShapeKind::Box:
        default: {
            const glm::vec3 local = glm::conjugate(rotation) * (p - center);
            const glm::vec3 clamped = glm::clamp(local, -halfExtents, halfExtents);
            // Clamping leaves inside coordinates exactly as they were, so this comparison is
            // reliable and p is returned without rounding from the two rotations.
            if (clamped == local)
                return p;
            return center + rotation * clamped;
        }
    }
}

bool ShapeGeometry::contains(glm::vec3 p) const {
    switch (kind) {
        case ShapeKind::Sphere:
            return glm::dot(p - center, p - center) <= radius * radius;
        case ShapeKind::Capsule: {
            glm::vec3 a, b;
            segment(*this, a, b);
            const glm::vec3 d = p - closestOnSegment(a, b, p);
            return glm::dot(d, d) <= radius * radius;
        }
        case ShapeKind::Box:
        default: {
            // The box is symmetric about its centre, so absolute values let one comparison per
            // axis cover both faces. Points on a face count as inside.
            const glm::vec3 local = glm::abs(glm::conjugate(rotation) * (p - center));
            return local.x <= halfExtents.x && local.y <= halfExtents.y && local.z <= halfExtents.z;
        }
    }
}

bool ShapeGeometry::raycast(glm::vec3 o, glm::vec3 d, float maxDistance, float& distance,
                            glm::vec3& normal) const {
    // Points on the surface count as contained, so a ray starting there reports no hit either. On
    // a miss, distance and normal are left untouched.
    if (contains(o))
        return false;
    switch (kind) {
        case ShapeKind::Sphere: {
            float t = 0.0f;
            if (!raySphere(o, d, center, radius, t) || t < 0.0f || t > maxDistance)
                return false;
            distance = t;
            normal = glm::normalize(o + d * t - center);
            return true;
        }
        case ShapeKind::Capsule: {
            glm::vec3 a, b;
            segment(*this, a, b);
            const glm::vec3 axis = axisVector(*this);
            // Starting at maxDistance lets one comparison reject both hits out of range and hits
            // farther than the best so far.
            float best = maxDistance;
            bool hit = false;
            // Side of the cylinder between the caps.
            const glm::vec3 m = o - center;
            // Removing the part along the axis reduces the side to a circle seen end-on.
            const glm::vec3 mPerp = m - axis * glm::dot(m, axis);
            const glm::vec3 dPerp = d - axis * glm::dot(d, axis);
            const float qa = glm::dot(dPerp, dPerp);
            // A ray parallel to the axis can enter only through a cap, and qa would be a near-zero
            // divisor.
            if (qa > 1e-12f) {
                const float qb = glm::dot(mPerp, dPerp);
                const float qc = glm::dot(mPerp, mPerp) - radius * radius;
                const float disc = qb * qb - qa * qc;
                if (disc >= 0.0f) {
                    // The smaller root is the entry. With a y axis, radius 0.5 and a ray from (-3,
                    // 0.5, 0) along +x, qa = 1, qb = -3, qc = 8.75 and disc = 0.25, so t = 2.5.
                    const float t = (-qb - std::sqrt(disc)) / qa;
                    // Height of the hit along the axis. Beyond halfHeight the endless cylinder is
                    // hit where the capsule has no side, and the caps decide.
                    const float s = glm::dot(m + d * t, axis);
                    if (t >= 0.0f && t <= best && std::abs(s) <= halfHeight) {
                        best = t;
                        hit = true;
                        const glm::vec3 p = o + d * t;
                        normal = glm::normalize(p - (center + axis * s));
                    }
                }
            }
            // Whole spheres are enough: their inner halves lie inside the capsule, so a ray from
            // outside cannot reach them before the true surface.
            for (const glm::vec3& cap : {a, b}) {
                float t = 0.0f;
                if (raySphere(o, d, cap, radius, t) && t >= 0.0f && t <= best) {
                    best = t;
                    hit = true;
                    normal = glm::normalize(o + d * t - cap);
                }
            }
            if (hit)
                distance = best;
            return hit;
        }
        case ShapeKind::Box:
        default: {
            const glm::quat inv = glm::conjugate(rotation);
            const glm::vec3 lo = inv * (o - center);
            const glm::vec3 ld = inv * d;
            float tmin = -1e30f;
            float tmax = 1e30f;
            int hitAxis = -1;
            float hitSign = 0.0f;
            for (int i = 0; i < 3; ++i) {
                // A ray parallel to this pair of faces misses if it starts outside them; otherwise
                // the pair sets no limit.
                if (std::abs(ld[i]) < 1e-12f) {
                    if (std::abs(lo[i]) > halfExtents[i])
                        return false;
                    continue;
                }
                float t1 = (-halfExtents[i] - lo[i]) / ld[i];
                float t2 = (halfExtents[i] - lo[i]) / ld[i];
                if (t1 > t2)
                    std::swap(t1, t2);
                // The ray is inside the box only after entering all three pairs of faces, so the
                // latest entry counts, and it must not come after the earliest exit. With half
                // extents 0.5 and a local start of (-3, 0.2, 0) along +x, entry is 2.5 and exit
                // 3.5. The normal opposes the travel, here -x.
                if (t1 > tmin) {
                    tmin = t1;
                    hitAxis = i;
                    hitSign = ld[i] > 0.0f ? -1.0f : 1.0f;
                }
                tmax = std::min(tmax, t2);
                if (tmin > tmax)
                    return false;
            }
            // No axis is set when the direction is zero; a negative entry means the box lies
            // behind the ray.
            if (hitAxis < 0 || tmin < 0.0f || tmin > maxDistance)
                return false;
            glm::vec3 n(0.0f);
            n[hitAxis] = hitSign;
            distance = tmin;
            normal = rotation * n;
            return true;
        }
    }
}

void ShapeGeometry::bounds(glm::vec3& min, glm::vec3& max) const {
    switch (kind) {
        case ShapeKind::Sphere:
            min = center - glm::vec3(radius);
            max = center + glm::vec3(radius);
            return;
        case ShapeKind::Capsule: {
            glm::vec3 a, b;
            segment(*this, a, b);
            // Either end may be the lower one on a given world axis, so the minimum is taken per
            // component.
            min = glm::min(a, b) - glm::vec3(radius);
            max = glm::max(a, b) + glm::vec3(radius);
            return;
        }
        case ShapeKind::Box:
        default: {
            // The columns are the box's axes in world space, and summing their absolute reach
            // gives the tightest aligned box. Half extents of 1 turned 45 degrees about z reach
            // 0.707 + 0.707 = 1.414 on x and y, and 1 on z.
            const glm::mat3 r = glm::mat3_cast(rotation);
            glm::vec3 extent(0.0f);
            for (int i = 0; i < 3; ++i)
                extent += glm::abs(r[i]) * halfExtents[i];
            min = center - extent;
            max = center + extent;
            return;
        }
    }
}

}  // namespace eng
