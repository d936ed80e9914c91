#pragma once
// What the user interface hands the renderer each frame: triangles in canvas pixels (origin
// bottom-left, window size), drawn over the 3D scene in order, plus 3D model previews drawn
// inside a rectangle at their place in that order. The UI fills it; the renderer draws it.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"

namespace eng {

class Texture;

struct UiVertex {
    glm::vec2 position;  // window pixels, origin bottom-left
    glm::vec2 uv;
    math::Color color;
};

struct UiDrawCommand {
    enum class Kind { Triangles, ModelPreview };
    Kind kind = Kind::Triangles;
    const Texture* texture = nullptr;  // nullptr: plain white
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    // Scissor rectangle in window pixels (x, y, width, height); width 0 means none.
    glm::vec4 clip{0.0f};
    // Model previews: the object to draw (its subtree, from a camera looking at it along +z
    // from its front) inside `rect` (x, y, width, height in window pixels).
    Ref<GameObject> model;
    glm::vec4 rect{0.0f};
    float previewDistance = 3.0f;
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiDrawCommand> commands;

    void clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
    // The list of the current frame (the UI system fills it before the renderer draws).
    static UiDrawList& current() {
        static UiDrawList list;
        return list;
    }
};

}  // namespace eng
