#pragma once
// One camera's worth of drawing: the draw items that passed culling, sorted, plus the
// camera-dependent geometry (lines, trails, sprites, particles) built into one vertex stream
// in world space. Made without any GL, so culling, sorting and batching run headless.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"

namespace eng {

class GameObject;
class Material;
class Renderer;
class Texture;

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    math::Color color;
};

struct StreamGeometry {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    void clear() {
        vertices.clear();
        indices.clear();
    }
    std::uint32_t base() const { return static_cast<std::uint32_t>(vertices.size()); }
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        indices.insert(indices.end(), {a, b, c, a, c, d});
    }
};

// The most draw items one draw may carry: copies of one mesh range in one look, each with its
// own model matrix (instancing). The scene shader holds this many matrices.
inline constexpr std::uint32_t kMaxInstances = 32;

struct DrawItem {
    const Material* material = nullptr;
    std::uint64_t look = 0;  // material->lookKey(): equal for materials that draw alike
    int queue = 0;
    int sortingOrder = 0;
    float distance = 0.0f;  // from the camera, along its forward axis
    // A mesh range drawn with a model matrix, or (mesh == nullptr) a stream range.
    const Mesh* mesh = nullptr;
    glm::mat4 model{1.0f};
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    const Texture* texture = nullptr;  // replaces the material's main texture when set
    const Renderer* renderer = nullptr;
    // This item and the next `instances - 1` are one draw; 0 for those drawn by an earlier one.
    std::uint32_t instances = 1;
};

struct RenderStats {
    int renderers = 0;  // considered
    int culled = 0;     // outside the frustum
    int drawItems = 0;  // after merging static batches
    int draws = 0;      // after drawing copies of a mesh together
    int batchedRenderers = 0;
    long long triangles = 0;  // of every draw item
};

class RenderList {
  public:
    CameraView camera;
    std::vector<DrawItem> items;
    StreamGeometry stream;
    RenderStats stats;

    void clear();
    // Helpers for renderers adding what they draw.
    void addMesh(const Renderer& r, const Material* m, const Mesh& mesh, SubMesh range,
                 const glm::mat4& model, glm::vec3 worldCentre);
    void addStream(const Renderer& r, const Material* m, std::uint32_t firstIndex,
                   std::uint32_t indexCount, glm::vec3 worldCentre,
                   const Texture* texture = nullptr);
    // Opaque queues by queue, material and then front to back; transparent ones by queue and
    // then back to front; equal keys keep their order.
    void sort();
    // After sorting: runs of opaque items that draw the same mesh range in materials that draw
    // alike become one draw (the parts of every character in one kit: eyes, hands, boots).
    void groupInstances();
};

// Fills `out` with what the view sees: every enabled renderer (or those below `subtree`
// only), static batches merged, culled against the view's frustum and layer mask, sorted and
// grouped into draws.
void buildRenderList(const CameraView& view, RenderList& out, const GameObject* subtree = nullptr);

}  // namespace eng
