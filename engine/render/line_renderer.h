#pragma once
// A polyline drawn as a ribbon: points in world space or in its transform's space, width
// from startWidth to endWidth (times the width curve, if it has keys) and colour from the
// gradient along the length. The ribbon faces the camera, or lies across its transform's z
// axis (TransformZ; where a segment runs along that axis, the ribbon lies in the transform's
// x-z plane, so a line along +z lies flat in the object's plane).
//
// Content: {"type": "LineRenderer", "positions": [[0,0,0],[0,0,5]], "useWorldSpace": true,
//           "loop": false, "startWidth": 0.1, "endWidth": 0.1, "widthCurve": [[0,1,0,0]],
//           "colorGradient": {...}, "alignment": "View" | "TransformZ", "material": "Line"}
// Without a material it uses the built-in soft-edged "Line" material.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/math/curve.h"
#include "engine/math/gradient.h"
#include "engine/render/renderer.h"

namespace eng {

enum class LineAlignment { View, TransformZ };

class LineRenderer : public Renderer {
  public:
    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    math::AnimationCurve widthCurve;  // multiplier over 0..1; no keys = 1
    math::Gradient colorGradient;
    LineAlignment alignment = LineAlignment::View;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void setPositionCount(int count);
    void setPosition(int index, glm::vec3 position);
    glm::vec3 getPosition(int index) const;
    void setPositions(const std::vector<glm::vec3>& points) { positions = points; }
    void setColors(math::Color start, math::Color end);
    math::Color startColor() const { return colorGradient.evaluate(0.0f); }
    math::Color endColor() const { return colorGradient.evaluate(1.0f); }

    std::vector<glm::vec3> worldPositions() const;
    Bounds bounds() const override;
    void submit(RenderList& out, const CameraView& view) const override;
    // The ribbon for a viewer at `eye`; returns the number of indices added.
    std::uint32_t build(glm::vec3 eye, StreamGeometry& out) const;

  protected:
    const Material* defaultMaterial() const override;
};

}  // namespace eng
