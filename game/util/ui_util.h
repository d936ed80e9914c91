#pragma once
// World points to canvas positions: the main camera's viewport point of P scaled to the canvas
// rectangle, centred, for use as the anchored position of a centre-anchored element. With
// `clamp` the element (its size from `element`) stays wholly inside the canvas.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace eng {
class Canvas;
class RectTransform;
}  // namespace eng

namespace striker::UI {

glm::vec2 WorldToCanvas(const eng::RectTransform* element, glm::vec3 world,
                        const eng::RectTransform& canvas, bool clamp);
// The clamp alone: keeps a centre-anchored element of `size` inside a canvas of `canvasSize`.
glm::vec2 ClampInside(glm::vec2 position, glm::vec2 size, glm::vec2 canvasSize);
// Keeps the whole reference rectangle of `canvas` in the window: a window wider than the
// reference matches the canvas to its height, a narrower one to its width.
void FitCanvasToWindow(eng::Canvas& canvas);

}  // namespace striker::UI
