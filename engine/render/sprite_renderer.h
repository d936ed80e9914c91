#pragma once
// A textured quad of `size` world units (times the transform's scale) in the transform's x-y
// plane, facing its −z axis, or turned to face the camera (billboard). Ground rings and blob
// shadows are sprites on objects turned 90° about x. The colour (with alpha) multiplies the
// texture and the material colour.
//
// Content: {"type": "SpriteRenderer", "sprite": "ring", "color": "#ffffffc0", "size": [1, 1],
//           "pivot": [0.5, 0.5], "flipX": false, "flipY": false, "billboard": false,
//           "material": "Sprite"}
#include <glm/vec2.hpp>

#include "engine/math/color.h"
#include "engine/render/renderer.h"

namespace eng {

class Texture;

class SpriteRenderer : public Renderer {
  public:
    const Texture* sprite = nullptr;  // nullptr: the material's texture
    math::Color color = math::Color::white();
    glm::vec2 size{1.0f};
    glm::vec2 pivot{0.5f};
    bool flipX = false;
    bool flipY = false;
    bool billboard = false;

    Bounds bounds() const override;
    void submit(RenderList& out, const CameraView& view) const override;
    // The four corners in world space (bottom-left, bottom-right, top-right, top-left).
    void corners(const CameraView* view, glm::vec3 out[4]) const;

  protected:
    const Material* defaultMaterial() const override;
};

}  // namespace eng
