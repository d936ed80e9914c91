/*
 * Registers the fields of the model graphic and of the pointer event relay, and works out which
 * events the relay takes. The mask is computed afresh on each call, so listeners and calls added
 * or removed at run time count from the next query.
 */
#include "engine/ui/model_preview.h"

#include "engine/assets/reflect.h"

namespace eng {
namespace {

[[maybe_unused]] const bool registered =
    reflect<ModelPreview, Graphic>("ModelPreview")
        .field("model", &ModelPreview::model)
        .field("distance", &ModelPreview::distance) &&
    reflect<PointerEvents>("PointerEvents")
        .field("onPointerDown", &PointerEvents::onPointerDown)
        .field("onPointerUp", &PointerEvents::onPointerUp)
        .field("onPointerClick", &PointerEvents::onPointerClick)
        .field("onBeginDrag", &PointerEvents::onBeginDrag)
        .field("onDrag", &PointerEvents::onDrag)
        .field("onEndDrag", &PointerEvents::onEndDrag);

}  // namespace

unsigned PointerEvents::pointerEvents() const {
    unsigned mask = 0;
    auto take = [&mask](const UiEvent<>& e, unsigned bit) {
        // Either source is enough. With only onPointerUp and onPointerClick in use the mask is 2 |
        // 4 = 6.
        if (!e.calls.empty() || e.listenerCount() > 0)
            mask |= bit;
    };
    take(onPointerDown, pointer::Down);
    take(onPointerUp, pointer::Up);
    take(onPointerClick, pointer::Click);
    take(onBeginDrag, pointer::BeginDrag);
    take(onDrag, pointer::Drag);
    take(onEndDrag, pointer::EndDrag);
    return mask;
}

}  // namespace eng
