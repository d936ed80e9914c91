#pragma once
// Pointer events as the interface routes them. A component that takes presses implements
// PointerHandler (or the PointerClickHandler shorthand); interface widgets get them from the
// topmost element under the pointer, scene objects from scripted clicks and from a scene picker
// (ui::setScenePicker) where one is installed.
#include <glm/vec2.hpp>

namespace eng {

class GameObject;

struct PointerEvent {
    glm::vec2 position{0.0f};       // window pixels, origin bottom-left
    glm::vec2 pressPosition{0.0f};  // where the press began
    glm::vec2 delta{0.0f};          // movement since the last event of this press
    bool dragging = false;
    bool scripted = false;  // a scripted click, not a real pointer
};

namespace pointer {
enum : unsigned {
    Down = 1u << 0,
    Up = 1u << 1,
    Click = 1u << 2,
    BeginDrag = 1u << 3,
    Drag = 1u << 4,
    EndDrag = 1u << 5,
};
}

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    // Which of the pointer::* events this handler takes; routing skips the others.
    virtual unsigned pointerEvents() const = 0;
    virtual void handlePointerDown(const PointerEvent&) {}
    virtual void handlePointerUp(const PointerEvent&) {}
    virtual void handlePointerClick(const PointerEvent&) {}
    // On the press, to the element that would take a drag (scroll views stop coasting here).
    virtual void handleInitializePotentialDrag(const PointerEvent&) {}
    virtual void handleBeginDrag(const PointerEvent&) {}
    virtual void handleDrag(const PointerEvent&) {}
    virtual void handleEndDrag(const PointerEvent&) {}
};

class PointerClickHandler : public PointerHandler {
  public:
    unsigned pointerEvents() const override { return pointer::Click; }
    void handlePointerClick(const PointerEvent& event) override = 0;
};

}  // namespace eng
