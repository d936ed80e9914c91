/*
 * Converts world points to offsets from the canvas centre and chooses the axis a canvas scales by.
 * WorldToCanvas hands its result to ClampInside only when asked to clamp and given an element.
 */
#include "game/util/ui_util.h"

#include <algorithm>

#include "engine/core/input.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace striker::UI {

glm::vec2 ClampInside(glm::vec2 position, glm::vec2 size, glm::vec2 canvasSize) {
    // An element larger than the canvas gets a zero range and is centred; 200 wide in 1000 may
    // move 400 either way.
    const glm::vec2 half = glm::max((canvasSize - size) * 0.5f, glm::vec2(0.0f));
    return glm::clamp(position, -half, half);
}

void FitCanvasToWindow(eng::Canvas& canvas) {
    const glm::vec2 screen = glm::vec2(eng::Input::screenSize());
    if (screen.x <= 0.0f || screen.y <= 0.0f)
        return;
    const glm::vec2 reference = canvas.referenceResolution;
    const bool wider = screen.x * reference.y > reference.x * screen.y;
    canvas.matchWidthOrHeight = wider ? 1.0f : 0.0f;
}

glm::vec2 WorldToCanvas(const eng::RectTransform* element, glm::vec3 world,
                        const eng::RectTransform& canvas, bool clamp) {
    const glm::vec2 canvasSize = canvas.size();
    // Without a main camera the point falls on the canvas centre.
    glm::vec2 v{0.5f, 0.5f};
    if (const eng::Camera* camera = eng::Camera::main()) {
        const glm::vec3 p = camera->worldToViewportPoint(world);
        v = {p.x, p.y};
    }
    glm::vec2 out = (v - glm::vec2(0.5f)) * canvasSize;
    if (clamp && element)
        out = ClampInside(out, element->size(), canvasSize);
    return out;
}

}  // namespace striker::UI
