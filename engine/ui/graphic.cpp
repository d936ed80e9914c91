#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"

namespace eng {

UiRect Graphic::rect() const {
    const RectTransform* rt = rectTransform();
    return rt ? rt->rect() : UiRect{};
}

}  // namespace eng
