/*
 * Caches a graphic's geometry in two stages: a local mesh, remade when its inputs change, and a
 * placed and tinted copy, reused while its key stays equal. The mesh version links the two.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"

namespace eng {

const UiMesh& Graphic::mesh(const GraphicContext& context) {
    // Both are asked every frame: the note must be taken even when the mesh is to be made anyway.
    if (meshInputsChanged(context) || !meshMade_) {
        mesh_.clear();
        populate(mesh_, context);
        meshMade_ = true;
        ++meshVersion_;
    }
    return mesh_;
}

const std::vector<UiVertex>& Graphic::placedVertices(const GraphicContext& context, glm::vec2 ax,
                                                     glm::vec2 ay, glm::vec2 origin,
                                                     math::Color tint, float alpha) {
    const UiMesh& local = mesh(context);
    // Including the version catches a remade mesh that has the same number of vertices.
    const PlacedKey key{meshVersion_, ax, ay, origin, tint.toVec4(), alpha};
    if (key == placedKey_ && placed_.size() == local.vertices.size())
        return placed_;
    placedKey_ = key;
    placed_.resize(local.vertices.size());
    UiVertex* out = placed_.data();
    for (const UiVertex& v : local.vertices) {
        // With ax (1, 0), ay (0, 1) and origin (10, 20), the local point (2, 3) lands at (12, 23).
        out->position = ax * v.position.x + ay * v.position.y + origin;
        out->uv = v.uv;
        out->color = {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b,
                      v.color.a * alpha};
        ++out;
    }
    return placed_;
}

UiRect GraphicContext::rectOf(const Graphic& g) const {
    // A rectangle set in the context takes precedence over the graphic's own.
    return rect ? *rect : g.rect();
}

UiRect Graphic::rect() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->rect() : UiRect{};
}

}  // namespace eng
