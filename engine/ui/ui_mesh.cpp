/*
 * Builds and cuts the flat polygons that widgets are drawn from and collects them into indexed
 * triangles. Shapes start as quads or nine-slice patches, may be cut by half-planes with clip, and
 * are then added to a UiMesh, which splits them into triangles. Positions, texture coordinates and
 * colour travel together in each vertex, so a cut interpolates all three. Polygons must be convex,
 * because both the cutting and the triangle fan rely on it.
 */
#include "engine/ui/ui_mesh.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace uimesh {

UiPolygon quad(const UiRect& r, glm::vec4 uv, math::Color color) {
    UiPolygon out;
    quad(r, uv, color, out);
    return out;
}

// Replaces what `out` held. Corners run around the rectangle from (x, y), an order that clip and
// the triangle fan depend on.
void quad(const UiRect& r, glm::vec4 uv, math::Color color, UiPolygon& out) {
    out.assign({
        {{r.x, r.y}, {uv.x, uv.y}, color},
        {{r.x + r.width, r.y}, {uv.x + uv.z, uv.y}, color},
        {{r.x + r.width, r.y + r.height}, {uv.x + uv.z, uv.y + uv.w}, color},
        {{r.x, r.y + r.height}, {uv.x, uv.y + uv.w}, color},
    });
}

// Walks the edges in order, keeping inside corners and adding a point where an edge crosses the
// line, so the winding is preserved. A polygon wholly outside ends up empty.
void clip(UiPolygon& polygon, glm::vec2 normal, float offset) {
    if (polygon.empty())
        return;
    // The cut goes into a kept polygon that then trades storage with this one: no allocation
    // once both have grown.
    static thread_local UiPolygon out;
    out.clear();
    out.reserve(polygon.size() + 2);
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const UiVertex& a = polygon[i];
        const UiVertex& b = polygon[(i + 1) % polygon.size()];
        const float da = normal.x * a.position.x + normal.y * a.position.y - offset;
        const float db = normal.x * b.position.x + normal.y * b.position.y - offset;
        // A corner exactly on the line counts as inside, so it is kept without a duplicate
        // crossing point.
        if (da >= 0)
            out.push_back(a);
        if ((da >= 0) != (db >= 0)) {
            // The signs differ here, so the divisor is not zero. Cutting x >= 4 on an edge from x
            // = 0 to x = 10 gives da = -4, db = 6 and t = 0.4, which lands on x = 4.
            const float t = da / (da - db);
            out.push_back({a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t,
                           math::lerpUnclamped(a.color, b.color, t)});
        }
    }
    polygon.swap(out);
}

void nineSlice(const UiRect& r, glm::vec4 uv, glm::vec4 uvBorder, glm::vec4 border,
               math::Color color, UiPolygonList& out) {
    const float w = std::abs(r.width), h = std::abs(r.height);
    // Borders of 30 and 10 on a width of 20 give a scale of 20 / 40 = 0.5, so they take 15 and 5
    // and meet with no middle column. The test for a positive sum keeps the division off zero.
    const float sx =
        border.x + border.z > w && border.x + border.z > 0 ? w / (border.x + border.z) : 1.0f;
    const float sy =
        border.y + border.w > h && border.y + border.w > 0 ? h / (border.y + border.w) : 1.0f;
    const float xs[4] = {r.x, r.x + border.x * sx, r.x + r.width - border.z * sx, r.x + r.width};
    const float ys[4] = {r.y, r.y + border.y * sy, r.y + r.height - border.w * sy, r.y + r.height};
    // Texture borders are not scaled, so a shrunken corner still shows its whole piece of the
    // texture.
    const float us[4] = {uv.x, uv.x + uvBorder.x, uv.x + uv.z - uvBorder.z, uv.x + uv.z};
    const float vs[4] = {uv.y, uv.y + uvBorder.y, uv.y + uv.w - uvBorder.w, uv.y + uv.w};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Patches without size are skipped, such as the middle column when the borders meet or
            // an edge whose border is zero.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0)
                continue;
            quad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                 {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, color, out.add());
        }
    }
}

// Shoelace sum over the edges; the absolute value makes winding irrelevant, and fewer than three
// points give zero.
float area(const UiPolygon& p) {
    float twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const glm::vec2 a = p[i].position, b = p[(i + 1) % p.size()].position;
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5f;
}

}  // namespace uimesh

void UiMesh::add(const UiPolygon& polygon) {
    if (polygon.size() < 3)
        return;
    // Taken before the insert, since the new indices must be offset by the vertices already there.
    // Five points at base 10 give (10, 11, 12), (10, 12, 13) and (10, 13, 14).
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), polygon.begin(), polygon.end());
    for (std::uint32_t i = 1; i + 1 < polygon.size(); ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
    }
}

// Gives the same corners and triangles as quad() followed by add(), without a polygon in between.
void UiMesh::addQuad(const UiRect& r, glm::vec4 uv, math::Color color) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({{r.x, r.y}, {uv.x, uv.y}, color});
    vertices.push_back({{r.x + r.width, r.y}, {uv.x + uv.z, uv.y}, color});
    vertices.push_back({{r.x + r.width, r.y + r.height}, {uv.x + uv.z, uv.y + uv.w}, color});
    vertices.push_back({{r.x, r.y + r.height}, {uv.x, uv.y + uv.w}, color});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        indices.push_back(base + i);
}

// Sums the triangles separately, so overlapping shapes are counted once for each.
float UiMesh::area() const {
    float total = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec2 a = vertices[indices[i]].position;
        const glm::vec2 b = vertices[indices[i + 1]].position;
        const glm::vec2 c = vertices[indices[i + 2]].position;
        total += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return total;
}

}  // namespace eng
