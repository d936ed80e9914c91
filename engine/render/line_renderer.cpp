/*
 * Turns a list of points into a camera-facing or transform-aligned ribbon and hands it to the
 * render list. submit calls build, which takes the points from worldPositions, gives them a width
 * and colour by distance along the line, and lets buildStrip write the geometry into the shared
 * stream. bounds starts from the same worldPositions, so culling and drawing agree on space and
 * loop closing. Nothing is cached: edits to the public fields show up at the next call.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/assets/reflect.h"
#include "engine/core/transform.h"
#include "engine/render/strip.h"

namespace eng {

// A negative count empties the line. Growing keeps the existing points and puts the new ones at
// the origin until setPosition moves them.
void LineRenderer::setPositionCount(int count) {
    positions.resize(static_cast<std::size_t>(std::max(count, 0)), glm::vec3(0.0f));
}

// An index outside the list is ignored, so call setPositionCount first to make room.
void LineRenderer::setPosition(int index, glm::vec3 p) {
    if (index >= 0 && index < positionCount())
        positions[static_cast<std::size_t>(index)] = p;
}

glm::vec3 LineRenderer::getPosition(int index) const {
    if (index < 0 || index >= positionCount())
        return glm::vec3(0.0f);
    return positions[static_cast<std::size_t>(index)];
}

// Replaces the whole gradient, including any keys that came from content.
void LineRenderer::setColors(math::Color start, math::Color end) {
    colorGradient = math::Gradient::twoColor(start, end);
}

std::vector<glm::vec3> LineRenderer::worldPositions() const {
    std::vector<glm::vec3> world = positions;
    if (!useWorldSpace) {
        const glm::mat4 m = transform().localToWorldMatrix();
        for (glm::vec3& p : world)
            p = glm::vec3(m * glm::vec4(p, 1.0f));
    }
    // Closing needs at least three points; with two it would only retrace the same segment. A
    // looped square of 4 points comes back as 5, the last equal to the first.
    if (loop && world.size() > 2)
        world.push_back(world.front());
    return world;
}

Bounds LineRenderer::bounds() const {
    const std::vector<glm::vec3> world = worldPositions();
    // With no points there is no box to grow, so a zero-size one at the transform's position
    // stands in.
    if (world.empty())
        return Bounds(transform().position(), glm::vec3(0.0f));
    Bounds b(world[0], glm::vec3(0.0f));
    for (const glm::vec3& p : world)
        b.encapsulate(p);
    // The box so far holds only the centre line; the wider end pads it for the ribbon's thickness.
    b.expand(std::max(startWidth, endWidth));
    return b;
}

std::uint32_t LineRenderer::build(glm::vec3 eye, StreamGeometry& out) const {
    const std::vector<glm::vec3> world = worldPositions();
    if (world.size() < 2)
        return 0;
    // along holds the distance travelled up to a point, so width and colour follow length rather
    // than point index. Points at z = 0, 1 and 4 give 0, 1, 4 and thus t = 0, 0.25, 1.
    float total = 0.0f;
    std::vector<float> along(world.size(), 0.0f);
    for (std::size_t i = 1; i < world.size(); ++i) {
        total += glm::distance(world[i - 1], world[i]);
        along[i] = total;
    }
    std::vector<StripPoint> points;
    points.reserve(world.size());
    for (std::size_t i = 0; i < world.size(); ++i) {
        // When all points coincide the length is zero, so t falls back to the index: three points
        // get 0, 0.5, 1. The size check above keeps the divisor at 1 or more.
        const float t = total > 0.0f ? along[i] / total
                                     : static_cast<float>(i) / static_cast<float>(world.size() - 1);
        float width = startWidth + (endWidth - startWidth) * t;
        if (!widthCurve.keys.empty())
            width *= widthCurve.evaluate(t);
        points.push_back({world[i], width, colorGradient.evaluate(t), t});
    }
    const glm::vec3 axisZ = transform().transformDirection({0, 0, 1});
    const glm::vec3 axisY = transform().transformDirection({0, 1, 0});
    if (alignment == LineAlignment::TransformZ) {
        return buildStrip(
            points,
            [&](glm::vec3, glm::vec3 tangent) {
                // A facing direction parallel to the segment leaves no direction across it. For
                // unit vectors, 0.9 means within about 26 degrees of the axis, and abs covers both
                // ways along it.
                const bool alongZ = std::abs(glm::dot(tangent, axisZ)) > 0.9f;
                return alongZ ? axisY : axisZ;
            },
            out);
    }
    return buildStrip(
        points,
        [&](glm::vec3 p, glm::vec3) {
            // The direction is taken per point, so a long ribbon turns along its length to face
            // the eye. An eye sitting on the point would divide by zero, hence the fixed up
            // vector.
            const glm::vec3 d = eye - p;
            const float len = glm::length(d);
            return len > 1e-6f ? d / len : glm::vec3(0, 1, 0);
        },
        out);
}

void LineRenderer::submit(RenderList& out, const CameraView& view) const {
    // Read before build, which appends to the stream: the old size is where this line's indices
    // start. A line that yields no indices adds no draw.
    const std::uint32_t first = static_cast<std::uint32_t>(out.stream.indices.size());
    const std::uint32_t count = build(view.position, out.stream);
    if (count)
        out.addStream(*this, drawMaterial(0), first, count, bounds().center);
}

const Material* LineRenderer::defaultMaterial() const {
    return Material::builtin("Line");
}

namespace {
// Runs during static initialisation. && evaluates left to right, so the enum is registered before
// the class whose alignment field uses it.
[[maybe_unused]] const bool registered =
    registerEnum<LineAlignment>(
        {{"View", LineAlignment::View}, {"TransformZ", LineAlignment::TransformZ}}) &&
    reflect<LineRenderer, Renderer>("LineRenderer")
        .field("positions", &LineRenderer::positions)
        .field("useWorldSpace", &LineRenderer::useWorldSpace)
        .field("loop", &LineRenderer::loop)
        .field("startWidth", &LineRenderer::startWidth)
        .field("endWidth", &LineRenderer::endWidth)
        .field("widthCurve", &LineRenderer::widthCurve)
        .field("colorGradient", &LineRenderer::colorGradient)
        .field("alignment", &LineRenderer::alignment);
}  // namespace

}  // namespace eng
