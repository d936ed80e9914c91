#pragma once
// Merges the static meshes below an object into one mesh per material (in world space), so a
// stadium of many pieces costs a few draws. The pieces stay in the scene: a piece that is
// switched off, removed or given another material simply drops out of its batch and, if still
// drawn, is drawn on its own. Batched pieces must not move afterwards.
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
        SubMesh range;  // in the batch's mesh
    };
    const Material* material = nullptr;
    int layer = 0;
    Mesh mesh;
    Bounds bounds;
    std::vector<Source> sources;

    // True while some source still stands for its part.
    bool alive() const;
    // A source's part is drawn by the batch (alive, drawn, same material).
    bool covers(const Source& s) const;
};

// Batches every enabled MeshRenderer on active objects below root (root included). Returns
// the number of batches made. Batches whose pieces are all gone are dropped here too.
int staticBatch(GameObject& root);
const std::vector<std::unique_ptr<StaticBatch>>& staticBatches();
void pruneStaticBatches();

}  // namespace eng
