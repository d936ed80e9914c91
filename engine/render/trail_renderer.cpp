/*
 * Keeps a queue of ageing positions and turns it into a strip that faces the camera. lateUpdate
 * feeds simulate, which ages the points, drops expired ones and records the head position. submit
 * then has build write the strip without changing the queue, so one simulated trail can be drawn
 * for several views.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/assets/reflect.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/strip.h"

namespace eng {

void TrailRenderer::onEnable() {
    Renderer::onEnable();
    points_.clear();  // no streak from where it was switched off
}

void TrailRenderer::lateUpdate() {
    simulate(static_cast<float>(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()));
}

void TrailRenderer::simulate(float dt) {
    for (Point& p : points_)
        p.age += dt;
    // A negative time counts as zero.
    const float life = std::max(time, 0.0f);
    // Points join at the back with age 0 and age together, so the oldest is in front and the loop
    // can stop at the first one still alive.
    while (!points_.empty() && points_.front().age > life)
        points_.pop_front();
    // With emission off the stored points still age, so the streak runs out instead of freezing.
    if (!emitting)
        return;
    const glm::vec3 head = transform().position();
    if (points_.empty() || glm::distance(points_.back().position, head) >= minVertexDistance)
        points_.push_back({head, 0.0f});
}

Bounds TrailRenderer::bounds() const {
    Bounds b(transform().position(), glm::vec3(0.0f));
    for (const Point& p : points_)
        b.encapsulate(p.position);
    b.expand(std::max(startWidth, endWidth));
    return b;
}

std::uint32_t TrailRenderer::build(glm::vec3 eye, StreamGeometry& out) const {
    if (points_.empty())
        return 0;
    // The floor keeps age / life from dividing by zero.
    const float life = std::max(time, 1e-6f);
    std::vector<StripPoint> strip;
    strip.reserve(points_.size() + 1);
    auto add = [&](glm::vec3 p, float age) {
        // With time 0.5 and widths 0.3 to 0, an age of 0.25 gives t = 0.5 and width 0.15.
        const float t = std::clamp(age / life, 0.0f, 1.0f);
        strip.push_back(
            {p, startWidth + (endWidth - startWidth) * t, colorGradient.evaluate(t), t});
    };
    // The newest stored point can lag the object by up to minVertexDistance; starting at the live
    // position keeps the ribbon attached.
    if (emitting)
        add(transform().position(), 0.0f);
    for (auto it = points_.rbegin(); it != points_.rend(); ++it)
        add(it->position, it->age);
    return buildStrip(
        strip,
        [&](glm::vec3 p, glm::vec3) {
            // An eye lying on the point has no direction, so up stands in.
            const glm::vec3 d = eye - p;
            const float len = glm::length(d);
            return len > 1e-6f ? d / len : glm::vec3(0, 1, 0);
        },
        out);
}

void TrailRenderer::submit(RenderList& out, const CameraView& view) const {
    // Read before build appends, so it marks where this trail's indices begin.
    const auto first = static_cast<std::uint32_t>(out.stream.indices.size());
    if (const std::uint32_t count = build(view.position, out.stream))
        out.addStream(*this, drawMaterial(0), first, count, bounds().center);
}

const Material* TrailRenderer::defaultMaterial() const {
    return Material::builtin("Line");
}

namespace {
[[maybe_unused]] const bool registered =
    reflect<TrailRenderer, Renderer>("TrailRenderer")
        .field("time", &TrailRenderer::time)
        .field("startWidth", &TrailRenderer::startWidth)
        .field("endWidth", &TrailRenderer::endWidth)
        .field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .field("emitting", &TrailRenderer::emitting)
        .field("useUnscaledTime", &TrailRenderer::useUnscaledTime)
        .field("colorGradient", &TrailRenderer::colorGradient);
}  // namespace

}  // namespace eng
