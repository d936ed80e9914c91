/*
 * Appends a ribbon to a vertex and index stream: it drops repeated points, puts one vertex on
 * either side of each point left and joins neighbours with quads. N kept points give 2N vertices
 * and N - 1 quads, so three points add 12 indices.
 */
#include "engine/render/strip.h"

#include <glm/geometric.hpp>

namespace eng {

std::uint32_t buildStrip(const std::vector<StripPoint>& input,
                         const std::function<glm::vec3(glm::vec3, glm::vec3)>& facing,
                         StreamGeometry& out) {
    std::vector<const StripPoint*> pts;
    for (const StripPoint& p : input) {
        // Compared with the last point kept, not the last one seen, so many tiny steps still add a
        // point once they sum to more than the limit.
        if (pts.empty() || glm::distance(pts.back()->position, p.position) > 1e-6f)
            pts.push_back(&p);
    }
    if (pts.size() < 2)
        return 0;
    const std::size_t before = out.indices.size();
    glm::vec3 lastSide(1.0f, 0.0f, 0.0f);
    std::uint32_t prev = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // The tangent runs from the previous point to the next, which evens out the bend at a
        // joint; the two ends use their single neighbour.
        const glm::vec3 a = pts[i > 0 ? i - 1 : i]->position;
        const glm::vec3 b = pts[i + 1 < pts.size() ? i + 1 : i]->position;
        const glm::vec3 tangent = glm::normalize(b - a);
        const glm::vec3 normal = facing(pts[i]->position, tangent);
        glm::vec3 side = glm::cross(normal, tangent);
        const float len = glm::length(side);
        // Keep the last good side where the facing runs along the line.
        side = len > 1e-6f ? side / len : lastSide;
        lastSide = side;
        const glm::vec3 half = side * (pts[i]->width * 0.5f);
        const std::uint32_t v = out.base();
        out.vertices.push_back({pts[i]->position - half, normal, {pts[i]->u, 0.0f}, pts[i]->color});
        out.vertices.push_back({pts[i]->position + half, normal, {pts[i]->u, 1.0f}, pts[i]->color});
        if (i > 0)
            out.quad(prev, prev + 1, v + 1, v);
        prev = v;
    }
    return static_cast<std::uint32_t>(out.indices.size() - before);
}

}  // namespace eng
