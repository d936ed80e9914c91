#pragma once
// Ribbons through a polyline (line and trail renderers): two vertices per point, the width
// across the ribbon, u along its length (0..1) and v across it (0..1).
#include <functional>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/render_list.h"

namespace eng {

struct StripPoint {
    glm::vec3 position;
    float width;
    math::Color color;
    float u;
};

// `facing(point, tangent)` gives the ribbon's normal at a point (the direction it faces).
// Returns the number of indices added; points closer than 1e-6 to the previous one are skipped.
std::uint32_t buildStrip(const std::vector<StripPoint>& points,
                         const std::function<glm::vec3(glm::vec3, glm::vec3)>& facing,
                         StreamGeometry& out);

}  // namespace eng
