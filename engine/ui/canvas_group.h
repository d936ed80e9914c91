#pragma once
// Settings shared by a subtree: its opacity multiplies every child's, and it can make the
// children not interactable or let the pointer pass through them. Screens fade with it.
#include "engine/core/component.h"

namespace eng {

class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static constexpr UiPart kUiPart = UiPart::CanvasGroup;
    UiPart uiPart() const override { return kUiPart; }
};

// A rectangle that clips its subtree (scroll view viewports).
class RectMask : public Component {
  public:
    UiPart uiPart() const override { return UiPart::RectMask; }
};

}  // namespace eng
