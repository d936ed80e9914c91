#include "engine/render/static_batching.h"

#include <algorithm>
#include <map>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace eng {
namespace {

std::vector<std::unique_ptr<StaticBatch>>& batches() {
    static std::vector<std::unique_ptr<StaticBatch>> list;
    return list;
}

}  // namespace

bool StaticBatch::alive() const {
    return std::any_of(sources.begin(), sources.end(),
                       [](const Source& s) { return static_cast<bool>(s.renderer); });
}

bool StaticBatch::covers(const Source& s) const {
    const MeshRenderer* r = s.renderer.get();
    return r && r->staticBatch == this && r->isActiveAndEnabled() &&
           r->drawMaterial(std::min(s.slot, r->materialCount() ? r->materialCount() - 1 : 0)) ==
               material &&
           r->gameObject().layer() == layer;
}

const std::vector<std::unique_ptr<StaticBatch>>& staticBatches() {
    return batches();
}

void pruneStaticBatches() {
    std::erase_if(batches(), [](const std::unique_ptr<StaticBatch>& b) { return !b->alive(); });
}

int staticBatch(GameObject& root) {
    pruneStaticBatches();
    // Group the pieces by material and layer, in scene order.
    std::map<std::pair<const Material*, int>, std::unique_ptr<StaticBatch>> groups;
    std::vector<StaticBatch*> order;
    for (MeshRenderer* r : root.getComponentsInChildren<MeshRenderer>()) {
        const Mesh* mesh = r->drawnMesh();
        // Pieces with several sub-meshes are left alone: a renderer belongs to one batch.
        if (!mesh || mesh->subMeshCount() != 1 || !r->isActiveAndEnabled() || r->staticBatch)
            continue;
        const glm::mat4 model = r->transform().localToWorldMatrix();
        for (std::size_t i = 0; i < mesh->subMeshCount(); ++i) {
            const std::size_t slot = r->materialCount() ? std::min(i, r->materialCount() - 1) : 0;
            const Material* material = r->drawMaterial(slot);
            auto& batch = groups[{material, r->gameObject().layer()}];
            if (!batch) {
                batch = std::make_unique<StaticBatch>();
                batch->material = material;
                batch->layer = r->gameObject().layer();
                order.push_back(batch.get());
            }
            const SubMesh range = mesh->subMesh(i);
            const auto first = static_cast<std::uint32_t>(batch->mesh.triangles.size());
            batch->mesh.append(*mesh, model, range.firstIndex, range.indexCount);
            const auto count = static_cast<std::uint32_t>(batch->mesh.triangles.size()) - first;
            batch->sources.push_back({Ref<MeshRenderer>(r), i, {first, count}});
        }
    }
    int made = 0;
    for (StaticBatch* b : order) {
        auto& owned = groups[{b->material, b->layer}];
        // One piece gains nothing from a batch.
        if (b->sources.size() < 2)
            continue;
        b->mesh.name = "Combined Mesh";
        b->bounds = b->mesh.bounds();
        for (const auto& s : b->sources)
            s.renderer->staticBatch = b;
        batches().push_back(std::move(owned));
        ++made;
    }
    return made;
}

}  // namespace eng
