/*
 * Merges single-sub-mesh pieces that share a material and a layer into one mesh, and stores its
 * index list in several front-to-back orders. staticBatch() collects the pieces, buildOrders()
 * rewrites the indices, and only then do the renderers get their pointer to the batch. Afterwards
 * orderFor() picks an order from a camera direction, and covers() tells for one source whether the
 * batch still stands for it. Finished batches live in one process-wide list until pruning finds
 * that all their renderers are gone.
 */
#include "engine/render/static_batching.h"

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>
#include <map>
#include <numeric>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace eng {
namespace {

// Held by pointer so that a batch keeps its address while the list grows or is pruned; renderers
// store that address in staticBatch.
std::vector<std::unique_ptr<StaticBatch>>& batches() {
    static std::vector<std::unique_ptr<StaticBatch>> list;
    return list;
}

// The view directions a batch keeps an order for: towards the faces, edges and corners of a
// cube. A camera is given the order of the direction nearest its own.
const std::array<glm::vec3, 26>& viewDirections() {
    static const std::array<glm::vec3, 26> directions = [] {
        std::array<glm::vec3, 26> list{};
        std::size_t n = 0;
        for (int x = -1; x <= 1; ++x)
            for (int y = -1; y <= 1; ++y)
                for (int z = -1; z <= 1; ++z)
                    if (x || y || z)
                        list[n++] = glm::normalize(glm::vec3(x, y, z));
        return list;
    }();
    return directions;
}

// All candidates have length 1, so the largest dot product means the smallest angle. A tie keeps
// the earlier direction.
std::size_t nearestView(glm::vec3 forward) {
    const auto& views = viewDirections();
    std::size_t best = 0;
    for (std::size_t i = 1; i < views.size(); ++i) {
        if (glm::dot(forward, views[i]) > glm::dot(forward, views[best]))
            best = i;
    }
    return best;
}

// Replaces the batch's triangles (its sources' parts in scene order, `parts` their ranges)
// with one copy per distinct front-to-back order over the view directions.
void buildOrders(StaticBatch& b, const std::vector<SubMesh>& parts) {
    const std::vector<std::uint32_t> merged = std::move(b.mesh.triangles);
    b.mesh.triangles.clear();
    for (const glm::vec3& view : viewDirections()) {
        std::vector<std::uint32_t> order(b.sources.size());
        std::iota(order.begin(), order.end(), 0u);
        // A centre's dot product with the view direction is its depth along it. Ties keep scene
        // order, so that views which separate nothing new can share a copy: centres at x 1 and 5
        // with equal y give 0, 1 towards +x, then 1, 0 towards -x, and 0, 1 again towards +y.
        std::stable_sort(order.begin(), order.end(), [&](std::uint32_t x, std::uint32_t y) {
            return glm::dot(b.sources[x].centre, view) < glm::dot(b.sources[y].centre, view);
        });
        const auto same = std::find_if(b.orders.begin(), b.orders.end(),
                                       [&](const auto& o) { return o.sources == order; });
        if (same != b.orders.end()) {
            b.orderOfView.push_back(static_cast<std::size_t>(same - b.orders.begin()));
            continue;
        }
        StaticBatch::Order o;
        for (std::uint32_t s : order) {
            const SubMesh part = parts[s];
            // The range starts at the current end of the index list. With parts of 6 and 3
            // indices, a second order 1, 0 gets the ranges {9, 3} and {12, 6}, behind the 9
            // indices of the first order.
            o.ranges.push_back(
                {static_cast<std::uint32_t>(b.mesh.triangles.size()), part.indexCount});
            b.mesh.triangles.insert(b.mesh.triangles.end(), merged.begin() + part.firstIndex,
                                    merged.begin() + part.firstIndex + part.indexCount);
        }
        o.sources = std::move(order);
        b.orderOfView.push_back(b.orders.size());
        b.orders.push_back(std::move(o));
    }
}

}  // namespace

const StaticBatch::Order& StaticBatch::orderFor(glm::vec3 forward) const {
    return orders[orderOfView[nearestView(forward)]];
}

bool StaticBatch::alive() const {
    return std::any_of(sources.begin(), sources.end(),
                       [](const Source& s) { return static_cast<bool>(s.renderer); });
}

bool StaticBatch::covers(const Source& s) const {
    const MeshRenderer* r = s.renderer.get();
    // Tested afresh on each call, so a change to the piece counts at once. The slot is clamped to
    // the last material just as staticBatch() does when it picks the group.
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
    std::map<const StaticBatch*, std::vector<SubMesh>> parts;
    // The map sorts by pointer value, which can differ between runs; this list keeps the order in
    // which the batches were first met.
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
            // Sources and parts grow together: entry n of one belongs to entry n of the other, and
            // buildOrders() relies on that.
            batch->sources.push_back({Ref<MeshRenderer>(r), i, r->bounds().center});
            parts[batch.get()].push_back({first, count});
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
        buildOrders(*b, parts[b]);
        // Set only for batches that are kept, since groups of one are destroyed with the map on
        // return. Moving the unique_ptr below leaves the batch at the same address, so these
        // pointers stay valid.
        for (const auto& s : b->sources)
            s.renderer->staticBatch = b;
        batches().push_back(std::move(owned));
        ++made;
    }
    return made;
}

}  // namespace eng
