/*
 * Turns a transform, a size and a pivot into one world-space quad and appends it to the render
 * list's shared stream as four vertices and six indices. The bounds and the submitted quad both
 * come from corners(), but only submit passes it a view, so only there does a billboard turn to
 * the camera. A sprite with zero alpha adds nothing.
 */
#include "engine/render/sprite_renderer.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/assets/reflect.h"
#include "engine/core/transform.h"
#include "engine/render/render_list.h"
#include "engine/render/texture.h"

namespace eng {

void SpriteRenderer::corners(const CameraView* view, glm::vec3 out[4]) const {
    const Transform& t = transform();
    const glm::vec3 scale = t.lossyScale();
    glm::vec3 right = t.right() * scale.x, up = t.up() * scale.y;
    if (billboard && view) {
        // The view matrix's upper 3x3 part rotates world to camera, so its transpose goes back and
        // its first two columns are the camera's right and up in world space. Taking lengths below
        // keeps the object's scale but drops the sign of a negative one.
        const glm::mat3 toWorld = glm::transpose(glm::mat3(view->view));
        right = toWorld[0] * glm::length(t.right() * scale.x);
        up = toWorld[1] * glm::length(t.up() * scale.y);
    }
    const glm::vec3 origin = t.position();
    // The pivot is the fraction of the quad that lands on the transform's position: size (2, 1)
    // with pivot (0.5, 0) spans x from -1 to 1 and y from 0 to 1.
    const glm::vec2 lo = -pivot * size, hi = (glm::vec2(1.0f) - pivot) * size;
    out[0] = origin + right * lo.x + up * lo.y;
    out[1] = origin + right * hi.x + up * lo.y;
    out[2] = origin + right * hi.x + up * hi.y;
    out[3] = origin + right * lo.x + up * hi.y;
}

Bounds SpriteRenderer::bounds() const {
    glm::vec3 c[4];
    corners(nullptr, c);
    Bounds b(c[0], glm::vec3(0.0f));
    for (int i = 1; i < 4; ++i)
        b.encapsulate(c[i]);
    if (billboard) {
        // Facing any camera: a sphere around the quad.
        const float r = glm::distance(c[0], c[2]) * 0.5f;
        b = Bounds(b.center, glm::vec3(r * 2.0f));
    }
    return b;
}

void SpriteRenderer::submit(RenderList& out, const CameraView& view) const {
    if (color.a <= 0.0f)
        return;
    glm::vec3 c[4];
    corners(&view, c);
    const glm::vec3 normal = glm::normalize(glm::cross(c[1] - c[0], c[3] - c[0]));
    const float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
    const float v0 = flipY ? 1.0f : 0.0f, v1 = 1.0f - v0;
    // Read before the vertices are added: base is the index the first of them will get, and first
    // is where the six new indices begin.
    const std::uint32_t base = out.stream.base();
    const auto first = static_cast<std::uint32_t>(out.stream.indices.size());
    out.stream.vertices.push_back({c[0], normal, {u0, v0}, color});
    out.stream.vertices.push_back({c[1], normal, {u1, v0}, color});
    out.stream.vertices.push_back({c[2], normal, {u1, v1}, color});
    out.stream.vertices.push_back({c[3], normal, {u0, v1}, color});
    out.stream.quad(base, base + 1, base + 2, base + 3);
    out.addStream(*this, drawMaterial(0), first, 6, (c[0] + c[2]) * 0.5f, sprite);
}

const Material* SpriteRenderer::defaultMaterial() const {
    return Material::builtin("Sprite");
}

namespace {
[[maybe_unused]] const bool registered = reflect<SpriteRenderer, Renderer>("SpriteRenderer")
                                             .field("sprite", &SpriteRenderer::sprite)
                                             .field("color", &SpriteRenderer::color)
                                             .field("size", &SpriteRenderer::size)
                                             .field("pivot", &SpriteRenderer::pivot)
                                             .field("flipX", &SpriteRenderer::flipX)
                                             .field("flipY", &SpriteRenderer::flipY)
                                             .field("billboard", &SpriteRenderer::billboard);
}  // namespace

}  // namespace eng
