/*
 * Registers both component types for reflection during static initialisation, CanvasGroup with its
 * four settings and RectMask without any field.
 */
#include "engine/ui/canvas_group.h"

#include "engine/assets/reflect.h"

namespace eng {
namespace {

[[maybe_unused]] const bool registered =
    reflect<CanvasGroup>("CanvasGroup")
        .field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups) &&
    reflect<RectMask>("RectMask");

}  // namespace
}  // namespace eng
