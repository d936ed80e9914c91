/*
 * Turns a camera view into a sorted list of draws. buildRenderList empties the list and stores the
 * view, then static batches and enabled renderers add items through addMesh and addStream, which
 * read the stored camera to measure distance. Sorting must come before grouping, because
 * groupInstances only merges items that already lie next to each other. The totals are taken last,
 * from the finished items.
 */
#include "engine/render/render_list.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/static_batching.h"

namespace eng {

// Leaves camera untouched; buildRenderList assigns it straight afterwards. The vectors keep their
// capacity, so a list reused every frame soon stops allocating.
void RenderList::clear() {
    items.clear();
    stream.clear();
    stats = {};
}

// The material is dereferenced here, so it must not be null. The item keeps the addresses of the
// material, mesh and renderer, so they must outlive the drawing of the list.
void RenderList::addMesh(const Renderer& r, const Material* m, const Mesh& mesh, SubMesh range,
                         const glm::mat4& model, glm::vec3 centre) {
    if (!range.indexCount)
        return;
    DrawItem item;
    item.material = m;
    item.look = m->lookKey();
    item.queue = m->queue();
    item.sortingOrder = r.sortingOrder;
    // Depth along the view axis, not straight-line distance: with the camera at z = -10 looking
    // along +z, a centre at (3, 0, 5) gives 15, and the sideways 3 does not count.
    item.distance = glm::dot(centre - camera.position, camera.forward);
    item.mesh = &mesh;
    item.model = model;
    item.firstIndex = range.firstIndex;
    item.indexCount = range.indexCount;
    item.renderer = &r;
    items.push_back(item);
}

// Mesh stays null, which marks a stream range, and the model matrix stays identity because stream
// vertices are already in world space.
void RenderList::addStream(const Renderer& r, const Material* m, std::uint32_t firstIndex,
                           std::uint32_t indexCount, glm::vec3 centre, const Texture* texture) {
    DrawItem item;
    item.material = m;
    item.look = m->lookKey();
    item.queue = m->queue();
    item.sortingOrder = r.sortingOrder;
    item.distance = glm::dot(centre - camera.position, camera.forward);
    item.firstIndex = firstIndex;
    item.indexCount = indexCount;
    item.texture = texture;
    item.renderer = &r;
    items.push_back(item);
}

void RenderList::sort() {
    // The stable sort keeps submission order for equal keys, so items at the same distance do not
    // swap places from frame to frame.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue)
            return a.queue < b.queue;
        // The queues are equal here, so testing one is enough. Blending depends on order, so
        // transparent items ignore look and mesh even if that costs state changes.
        if (a.queue >= renderQueue::kFirstTransparent) {
            if (a.sortingOrder != b.sortingOrder)
                return a.sortingOrder < b.sortingOrder;
            return a.distance > b.distance;
        }
        // Opaque: fewer state changes first (copies of one mesh next to each other, to be drawn
        // together), then front to back for early depth rejection.
        if (a.look != b.look)
            return a.look < b.look;
        if (a.mesh != b.mesh)
            return a.mesh < b.mesh;
        if (a.firstIndex != b.firstIndex)
            return a.firstIndex < b.firstIndex;
        return a.distance < b.distance;
    });
}

namespace {

// Stream items have no mesh to repeat. A blending material placed in an opaque queue is also
// refused, so each such item stays a draw of its own.
bool instanceable(const DrawItem& item) {
    return item.mesh && item.queue < renderQueue::kFirstTransparent &&
           item.material->blend == BlendMode::Opaque;
}

bool drawnTogether(const DrawItem& first, const DrawItem& next) {
    return next.mesh == first.mesh && next.firstIndex == first.firstIndex &&
           next.indexCount == first.indexCount && next.texture == first.texture &&
           next.queue == first.queue && next.look == first.look &&
           next.material->drawsLike(*first.material);
}

}  // namespace

// Every item stays in the list; only the counts change. 70 matching copies become heads with 32,
// 32 and 6 instances, the other 67 items get 0, and draws grows by 3. An item that cannot be
// instanced ends up with 1.
void RenderList::groupInstances() {
    stats.draws = 0;
    for (std::size_t i = 0; i < items.size();) {
        DrawItem& first = items[i];
        std::size_t end = i + 1;
        if (instanceable(first)) {
            while (end < items.size() && end - i < kMaxInstances &&
                   drawnTogether(first, items[end]))
                items[end++].instances = 0;
        }
        first.instances = static_cast<std::uint32_t>(end - i);
        ++stats.draws;
        i = end;
    }
}

namespace {

// The root counts as part of its own subtree, and a null root accepts every object.
bool inSubtree(const GameObject& go, const GameObject* root) {
    if (!root)
        return true;
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        if (&t->gameObject() == root)
            return true;
    }
    return false;
}

void submitBatches(const CameraView& view, RenderList& out, const GameObject* subtree) {
    for (const auto& batch : staticBatches()) {
        // Masking with 31 keeps the shift within the 32 bits of the mask, so layer 33 would test
        // bit 1.
        if (!(view.cullingMask & (1 << (batch->layer & 31))))
            continue;
        // The batch is tested as a whole: pieces of a visible batch are not culled singly, and a
        // rejected batch adds one to culled however many pieces it has.
        if (!testPlanesAABB(view.planes, batch->bounds)) {
            ++out.stats.culled;
            continue;
        }
        // Runs of pieces next to each other in the view's order, still covered by the batch,
        // become one draw each.
        SubMesh run{0, 0};
        const Renderer* owner = nullptr;
        // The run's first piece lends its sortingOrder. All runs use the batch centre, so
        // transparent runs of equal sortingOrder tie on distance and the stable sort keeps them in
        // the view's order.
        auto flush = [&] {
            if (run.indexCount && owner)
                out.addMesh(*owner, batch->material, batch->mesh, run, glm::mat4(1.0f),
                            batch->bounds.center);
            run = {0, 0};
        };
        const StaticBatch::Order& order = batch->orderFor(view.forward);
        for (std::size_t i = 0; i < order.sources.size(); ++i) {
            const StaticBatch::Source& s = batch->sources[order.sources[i]];
            const SubMesh range = order.ranges[i];
            // A piece that is not drawn ends the run: with 36 indices each at 0, 36, 72 and 108
            // and the third left out, the draws cover 0 to 71 and 108 to 143.
            const bool drawn = batch->covers(s) && inSubtree(s.renderer->gameObject(), subtree);
            if (!drawn) {
                flush();
                continue;
            }
            ++out.stats.batchedRenderers;
            if (!run.indexCount) {
                run = range;
                owner = s.renderer.get();
            } else if (run.firstIndex + run.indexCount == range.firstIndex) {
                run.indexCount += range.indexCount;
            } else {
                flush();
                run = range;
                owner = s.renderer.get();
            }
        }
        // The last run has no later piece to end it.
        flush();
    }
}

}  // namespace

void buildRenderList(const CameraView& view, RenderList& out, const GameObject* subtree) {
    out.clear();
    out.camera = view;
    pruneStaticBatches();
    submitBatches(view, out, subtree);
    for (const Renderer* r : Renderer::all()) {
        if (!r->isActiveAndEnabled() || !inSubtree(r->gameObject(), subtree))
            continue;
        if (!(view.cullingMask & (1 << (r->gameObject().layer() & 31))))
            continue;
        // Counted before the batch and frustum checks, so this total includes batched and culled
        // renderers.
        ++out.stats.renderers;
        // Its batch was culled or drawn above.
        if (r->drawnByStaticBatch())
            continue;
        if (!testPlanesAABB(view.planes, r->bounds())) {
            ++out.stats.culled;
            continue;
        }
        r->submit(out, view);
    }
    out.sort();
    out.groupInstances();
    // Items with 0 instances count here and in the triangles, since each copy is still drawn by an
    // earlier item's draw.
    out.stats.drawItems = static_cast<int>(out.items.size());
    for (const DrawItem& item : out.items)
        out.stats.triangles += item.indexCount / 3;
}

}  // namespace eng
