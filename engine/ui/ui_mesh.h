#pragma once
// Geometry a widget produces in its own rectangle's units; the interface system moves it to
// window pixels. Shapes are built as convex polygons so fills can cut them with half-planes.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/rect_transform.h"

namespace eng {

using UiPolygon = std::vector<UiVertex>;

namespace uimesh {
// An axis-aligned quad; `uv` is (x, y, width, height) in texture space.
UiPolygon quad(const UiRect& r, glm::vec4 uv, math::Color color);
// Keeps the part where dot(normal, p) >= offset; new vertices interpolate uv and colour.
void clip(UiPolygon& polygon, glm::vec2 normal, float offset);
// Nine quads: corners keep their size (`border` left, bottom, right, top in local units,
// `uvBorder` the same in texture space), edges and centre stretch. Borders larger than the
// rectangle shrink in proportion.
void nineSlice(const UiRect& r, glm::vec4 uv, glm::vec4 uvBorder, glm::vec4 border,
               math::Color color, std::vector<UiPolygon>& out);
float area(const UiPolygon& polygon);
}  // namespace uimesh

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;

    void clear() {
        vertices.clear();
        indices.clear();
    }
    // Fan-triangulates a convex polygon (fewer than three points adds nothing).
    void add(const UiPolygon& polygon);
    void addQuad(const UiRect& r, glm::vec4 uv, math::Color color);
    // Local-space area covered (tests and fills).
    float area() const;
};

}  // namespace eng
