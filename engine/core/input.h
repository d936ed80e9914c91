#pragma once
// Pointer (first touch or left mouse button) and key state of the current frame. A backend — the
// SDL window or an input script — queues events; the engine applies them at the start of a frame.
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace eng {

enum class Key { Back, Space };

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, Click };
    Kind kind;
    glm::vec2 position{0.0f};  // pixels, origin bottom-left
    Key key = Key::Back;
    std::string target;  // object path of a scripted click
};

class Input {
  public:
    static void queue(InputEvent event);
    // Applies the queued events as this frame's input (engine side).
    static void beginFrame();
    static void reset();
    // The events beginFrame applied this frame, in order (what a recording writes down).
    static const std::vector<InputEvent>& applied();

    static bool pointerDown();  // pressed this frame
    static bool pointerHeld();
    static bool pointerUp();  // released this frame
    static glm::vec2 pointerPosition();
    static bool keyDown(Key key);

    // Scripted clicks of this frame; the UI takes the ones it can route.
    static std::vector<std::string>& clicks();

    // The interface sees pointer events first: when the filter takes a press (returns true
    // for PointerDown), that press, its moves and its release go to the filter only and the
    // game sees no pointer change. An empty filter removes it.
    using PointerFilter = std::function<bool(const InputEvent&)>;
    static void setPointerFilter(PointerFilter filter);

    // Screen size in pixels.
    static glm::ivec2 screenSize();
    static void setScreenSize(glm::ivec2 size);
};

}  // namespace eng
