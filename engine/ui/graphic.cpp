#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"

namespace eng {

const UiMesh& Graphic::mesh(const GraphicContext& context) {
    // Both are asked every frame: the note must be taken even when the mesh is to be made anyway.
    if (meshInputsChanged(context) || !meshMade_) {
        mesh_.clear();
        populate(mesh_, context);
        meshMade_ = true;
    }
    return mesh_;
}

UiRect Graphic::rect() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->rect() : UiRect{};
}

}  // namespace eng
