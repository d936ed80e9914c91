/*
 * Converts between window pixels and canvas units and keeps a root canvas fitted to the window.
 * One scale factor, derived from the window and reference sizes, drives the size, both conversions
 * and the placement. awake makes sure there is a RectTransform and places the canvas; enabling and
 * disabling then add it to and remove it from the UiSystem. A canvas below another one is never
 * placed here.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_part.h"
#include "engine/ui/ui_system.h"

namespace eng {
namespace {

[[maybe_unused]] const bool registered =
    reflect<Canvas>("Canvas")
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingOrder", &Canvas::sortingOrder);

glm::vec2 screenPixels() {
    const glm::ivec2 s = Input::screenSize();
    return {static_cast<float>(s.x), static_cast<float>(s.y)};
}

}  // namespace

float Canvas::scaleFactorFor(glm::vec2 screen, glm::vec2 reference, float match) {
    // A window or reference without area has no usable ratio; 1 keeps the logarithms finite and
    // the divisions by the scale valid.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0)
        return 1.0f;
    // Interpolating in log space keeps the result symmetric: a window twice as wide and half as
    // tall as the reference gives 1 at a match of 0.5.
    const float w = std::log2(screen.x / reference.x);
    // For a 2160 x 1920 window and a 1080 x 1920 reference, w = 1 and h = 0: match 0 gives 2,
    // match 1 gives 1, and 0.5 gives about 1.41.
    const float h = std::log2(screen.y / reference.y);
    return std::exp2(w + (h - w) * match);
}

float Canvas::scaleFactor() const {
    return scaleFactorFor(screenPixels(), referenceResolution, matchWidthOrHeight);
}

glm::vec2 Canvas::size() const {
    return screenPixels() / scaleFactor();
}

glm::vec2 Canvas::screenToCanvas(glm::vec2 pixels) const {
    // Canvas units count from the window centre, so in a 1080 x 1920 window pixel (540, 960)
    // becomes (0, 0).
    return (pixels - screenPixels() * 0.5f) / scaleFactor();
}

glm::vec2 Canvas::canvasToScreen(glm::vec2 units) const {
    return units * scaleFactor() + screenPixels() * 0.5f;
}

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform().parent(); p; p = p->parent()) {
        if (ui::part<Canvas>(p->gameObject()))
            return false;
    }
    return true;
}

RectTransform& Canvas::rectTransform() {
    RectTransform* rt = ui::part<RectTransform>(gameObject());
    // Added on demand, so callers get a reference without a null check.
    return rt ? *rt : *gameObject().addComponent<RectTransform>();
}

void Canvas::placeOnScreen() {
    if (!isRootCanvas())
        return;
    RectTransform& rt = rectTransform();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = {0.0f, 0.0f};
    rt.sizeDelta = size();
    const float s = scaleFactor();
    const glm::vec2 half = screenPixels() * 0.5f;
    // Written only when they differ: a write makes every world matrix below be made again.
    const glm::vec3 centre(half.x, half.y, 0.0f);
    if (transform().position() != centre)
        transform().setPosition(centre);
    if (transform().rotation() != glm::identity<glm::quat>())
        transform().setRotation(glm::identity<glm::quat>());
    // The parent's world scale is divided out so that one canvas unit stays s pixels: s = 2 under
    // a parent scaled by 4 gives a local scale of 0.5.
    glm::vec3 parentScale =
        transform().parent() ? transform().parent()->lossyScale() : glm::vec3(1.0f);
    // An axis scaled to zero counts as 1 to avoid dividing by zero.
    for (int i = 0; i < 3; ++i)
        parentScale[i] = parentScale[i] == 0.0f ? 1.0f : parentScale[i];
    const glm::vec3 scale = glm::vec3(s) / parentScale;
    if (transform().localScale() != scale)
        transform().setLocalScale(scale);
}

void Canvas::awake() {
    rectTransform();
    placeOnScreen();
}

void Canvas::onEnable() {
    UiSystem::instance().addCanvas(this);
}

void Canvas::onDisable() {
    // Unlike onEnable, this accepts that there may be no system, and then does nothing.
    if (UiSystem* system = UiSystem::find())
        system->removeCanvas(this);
}

}  // namespace eng
