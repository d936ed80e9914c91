#pragma once
// A screen-space canvas: the root of an interface drawn over the 3D scene. Its rectangle is the
// reference resolution scaled to the window (matching width and height by `matchWidthOrHeight`,
// 0 = width, 1 = height); world positions below it are window pixels. Canvases draw by
// `sortingOrder`, then in the order they were enabled; inside one, in hierarchy order.
#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace eng {

class RectTransform;

class Canvas : public Component {
  public:
    static constexpr UiPart kUiPart = UiPart::Canvas;
    UiPart uiPart() const final { return kUiPart; }

    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    // Window pixels per canvas unit for a window of `screen` pixels.
    static float scaleFactorFor(glm::vec2 screen, glm::vec2 reference, float match);
    float scaleFactor() const;
    // Canvas units covering the window.
    glm::vec2 size() const;
    // Window pixels to canvas units relative to the canvas centre (the anchored position of a
    // centre-anchored child) and back.
    glm::vec2 screenToCanvas(glm::vec2 pixels) const;
    glm::vec2 canvasToScreen(glm::vec2 units) const;

    // No canvas above it.
    bool isRootCanvas() const;
    // Places the canvas object on the window (done by the interface system every frame).
    void placeOnScreen();

    RectTransform& rectTransform();

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
};

}  // namespace eng
