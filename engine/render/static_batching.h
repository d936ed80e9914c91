#pragma once
// Merges the static meshes below an object into one mesh per material (in world space), so a
// stadium of many pieces costs a few draws. The pieces stay in the scene: a piece that is
// switched off, removed or given another material simply drops out of its batch and, if still
// drawn, is drawn on its own. Batched pieces must not move afterwards.
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/bounds.h"
#include "engine/render/mesh.h"

namespace eng {

class GameObject;
class Material;
class MeshRenderer;

struct StaticBatch {
    struct Source {
        Ref<MeshRenderer> renderer;
        std::size_t slot = 0;
        glm::vec3 centre{0.0f};  // of its part, in world space
    };
    // The sources in one drawing order, each with its index range in the batch's mesh. A
    // merged mesh draws in the order of its indices, so the mesh holds its triangles once per
    // distinct order (the vertices once), each order front to back for one view direction:
    // unmerged pieces are sorted front to back every frame, and a batch drawn back to front
    // would shade every hidden part that the depth test could have rejected.
    struct Order {
        std::vector<std::uint32_t> sources;
        std::vector<SubMesh> ranges;
    };
    const Material* material = nullptr;
    int layer = 0;
    Mesh mesh;
    Bounds bounds;
    std::vector<Source> sources;
    std::vector<Order> orders;
    std::vector<std::size_t> orderOfView;  // per view direction, an index into orders

    // True while some source still stands for its part.
    bool alive() const;
    // A source's part is drawn by the batch (alive, drawn, same material).
    bool covers(const Source& s) const;
    // The order nearest to front to back for a camera looking along `forward`.
    const Order& orderFor(glm::vec3 forward) const;
};

// Batches every enabled MeshRenderer on active objects below root (root included). Returns
// the number of batches made. Batches whose pieces are all gone are dropped here too.
int staticBatch(GameObject& root);
const std::vector<std::unique_ptr<StaticBatch>>& staticBatches();
void pruneStaticBatches();

}  // namespace eng
