#pragma once
// A 3D model drawn inside the element's rectangle at its place in the interface's draw order
// (shop skins, prize cards): the renderer looks at `model` from its front along +z from
// `distance` away. Keep the model where the scene camera does not see it (or far off the field).
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/ui_event.h"

namespace eng {

class ModelPreview : public Graphic {
  public:
    Ref<GameObject> model;
    float distance = 3.0f;

    ModelPreview() { raycastTarget = false; }
    void populate(UiMesh&, const GraphicContext&) override {}
    ModelPreview* asModelPreview() override { return this; }

  protected:
    bool meshInputsChanged(const GraphicContext&) override { return false; }
};

// Pointer events of one element as content calls and code listeners (presses and drags on
// things that are not buttons, like turning a preview by dragging it).
class PointerEvents : public Component, public PointerHandler {
  public:
    UiEvent<> onPointerDown;
    UiEvent<> onPointerUp;
    UiEvent<> onPointerClick;
    UiEvent<> onBeginDrag;
    UiEvent<> onDrag;
    UiEvent<> onEndDrag;

    // Only the events with listeners or calls are taken, so drags still reach a scroll view
    // behind an element that only wants clicks.
    unsigned pointerEvents() const override;
    void handlePointerDown(const PointerEvent&) override { onPointerDown.invoke(gameObject()); }
    void handlePointerUp(const PointerEvent&) override { onPointerUp.invoke(gameObject()); }
    void handlePointerClick(const PointerEvent&) override { onPointerClick.invoke(gameObject()); }
    void handleBeginDrag(const PointerEvent&) override { onBeginDrag.invoke(gameObject()); }
    void handleDrag(const PointerEvent&) override { onDrag.invoke(gameObject()); }
    void handleEndDrag(const PointerEvent&) override { onEndDrag.invoke(gameObject()); }
};

}  // namespace eng
