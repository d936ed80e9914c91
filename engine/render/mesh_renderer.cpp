#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_gen.h"
#include "engine/render/render_list.h"
#include "engine/render/static_batching.h"

namespace eng {

void MeshFilter::setOwnedMesh(std::shared_ptr<Mesh> owned) {
    owned_ = std::move(owned);
    mesh = owned_.get();
}

const Mesh* MeshRenderer::drawnMesh() const {
    if (mesh)
        return mesh;
    const MeshFilter* filter = getComponent<MeshFilter>();
    return filter ? filter->mesh : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = drawnMesh();
    const Bounds local = m ? m->bounds() : Bounds{};
    return local.transformed(transform().localToWorldMatrix());
}

void MeshRenderer::submit(RenderList& out, const CameraView& view) const {
    const Mesh* m = drawnMesh();
    if (!m || m->triangles.empty())
        return;
    const glm::mat4 model = transform().localToWorldMatrix();
    const glm::vec3 centre = glm::vec3(model * glm::vec4(m->bounds().center, 1.0f));
    if (view.viewportPixels > 0.0f) {
        // Small round parts (eyes, hands, far players) draw with fewer triangles. Their curves
        // have a diameter of 1 in the mesh (a capsule's length is not one of them), so the
        // longest axis the model matrix stretches is the widest curve in the world; the box
        // round a turned part would overstate it by up to the root of 3.
        const float across =
            std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                      glm::length(glm::vec3(model[2]))});
        m = meshes::detailFor(m, view.pixelsAcross(centre, across));
    }
    const std::size_t count = m->subMeshCount();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t slot = materialCount() ? std::min(i, materialCount() - 1) : 0;
        const Material* material = drawMaterial(slot);
        if (drawnByStaticBatch())
            continue;
        out.addMesh(*this, material, *m, m->subMesh(i), model, centre);
    }
}

bool MeshRenderer::drawnByStaticBatch() const {
    // Batches take single-piece meshes only, so the one slot is the batch's source; it is
    // drawn by the batch while it keeps the batch's material and layer (StaticBatch::covers).
    if (!staticBatch || !isActiveAndEnabled())
        return false;
    const Mesh* m = drawnMesh();
    return m && m->subMeshCount() == 1 && drawMaterial(0) == staticBatch->material &&
           gameObject().layer() == staticBatch->layer;
}

namespace {
[[maybe_unused]] const bool registered =
    reflect<MeshFilter>("MeshFilter").field("mesh", &MeshFilter::mesh) &&
    reflect<MeshRenderer, Renderer>("MeshRenderer").field("mesh", &MeshRenderer::mesh);
}  // namespace

}  // namespace eng
