#pragma once
// A ribbon behind a moving object: a point is dropped whenever the object has moved
// minVertexDistance from the last one, and points older than `time` seconds fall away. Width
// and colour run from the head (0) to the tail (1). Simulated in the late frame step, in
// scaled time unless useUnscaledTime, with or without a window.
//
// Content: {"type": "TrailRenderer", "time": 0.5, "startWidth": 0.3, "endWidth": 0,
//           "minVertexDistance": 0.1, "emitting": true, "useUnscaledTime": false,
//           "colorGradient": {...}, "material": "Line"}
#include <deque>
#include <glm/vec3.hpp>

#include "engine/math/gradient.h"
#include "engine/render/renderer.h"

namespace eng {

class TrailRenderer : public Renderer {
  public:
    float time = 0.5f;
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    float minVertexDistance = 0.1f;
    bool emitting = true;
    bool useUnscaledTime = false;
    math::Gradient colorGradient;

    struct Point {
        glm::vec3 position;
        float age;
    };
    const std::deque<Point>& points() const { return points_; }
    std::size_t positionCount() const { return points_.size(); }
    void clear() { points_.clear(); }
    // One step of the trail (the late frame step calls it with the frame time).
    void simulate(float dt);

    Bounds bounds() const override;
    void submit(RenderList& out, const CameraView& view) const override;
    std::uint32_t build(glm::vec3 eye, StreamGeometry& out) const;

  protected:
    void onEnable() override;
    void lateUpdate() override;
    const Material* defaultMaterial() const override;

  private:
    std::deque<Point> points_;  // oldest first
};

}  // namespace eng
