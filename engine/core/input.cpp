/*
 * Turns queued events into the input state of one frame. Events wait in a queue until beginFrame
 * clears the one-frame flags and clicks, offers pointer events to the filter and applies the rest
 * in order. Held state, position and a running capture carry over between frames. All of it sits
 * in one static state without a lock, so callers must share a thread.
 */
#include "engine/core/input.h"

#include <glm/vec2.hpp>

namespace eng {
namespace {

struct State {
    std::vector<InputEvent> queued;
    std::vector<InputEvent> applied;  // this frame's events, as they came
    std::vector<std::string> clicks;
    bool down = false, held = false, up = false;
    bool back = false, space = false;
    glm::vec2 position{0.0f};
    glm::ivec2 screen{540, 960};
    Input::PointerFilter filter;
    bool captured = false;  // the filter took the press that is going on
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void Input::queue(InputEvent event) {
    state().queued.push_back(std::move(event));
}

void Input::beginFrame() {
    State& s = state();
    s.down = s.up = s.back = s.space = false;
    s.clicks.clear();
    // Copied before the loop because clicks move their target out of the queue; the copy also
    // holds events the filter takes.
    s.applied = s.queued;
    for (InputEvent& e : s.queued) {
        const bool isPointer = e.kind == InputEvent::Kind::PointerDown ||
                               e.kind == InputEvent::Kind::PointerMove ||
                               e.kind == InputEvent::Kind::PointerUp;
        if (isPointer && s.filter) {
            // Only a press that starts with nothing held or captured can begin a capture. During
            // one, further events still reach the filter, but its answer is ignored.
            if (e.kind == InputEvent::Kind::PointerDown && !s.held && !s.captured)
                s.captured = s.filter(e);
            else if (s.captured)
                s.filter(e);
            if (s.captured) {
                // The filter has already seen the release here, so the next press is offered
                // afresh.
                if (e.kind == InputEvent::Kind::PointerUp)
                    s.captured = false;
                continue;
            }
        }
        switch (e.kind) {
            case InputEvent::Kind::PointerDown:
                // A second press while held is no new press, yet it must not erase one seen
                // earlier this frame.
                s.down = !s.held || s.down;
                s.held = true;
                s.position = e.position;
                break;
            case InputEvent::Kind::PointerMove:
                s.position = e.position;
                break;
            case InputEvent::Kind::PointerUp:
                // A release counts only after a press the game saw. Press and release in one frame
                // leave down and up true and held false.
                if (s.held)
                    s.up = true;
                s.held = false;
                s.position = e.position;
                break;
            case InputEvent::Kind::KeyDown:
                (e.key == Key::Back ? s.back : s.space) = true;
                break;
            case InputEvent::Kind::Click:
                s.clicks.push_back(std::move(e.target));
                break;
        }
    }
    s.queued.clear();
}

const std::vector<InputEvent>& Input::applied() {
    return state().applied;
}

void Input::reset() {
    // The screen size outlives the reset; everything else returns to its defaults.
    const glm::ivec2 screen = state().screen;
    state() = State{};  // the filter too: whoever set it is gone after a shutdown
    state().screen = screen;
}

void Input::setPointerFilter(PointerFilter filter) {
    state().filter = std::move(filter);
    // A capture belongs to the old filter. Its press never set held, so a later release raises no
    // up in the game.
    state().captured = false;
}

bool Input::pointerDown() {
    return state().down;
}
bool Input::pointerHeld() {
    return state().held;
}
bool Input::pointerUp() {
    return state().up;
}
glm::vec2 Input::pointerPosition() {
    return state().position;
}
bool Input::keyDown(Key key) {
    return key == Key::Back ? state().back : state().space;
}
std::vector<std::string>& Input::clicks() {
    return state().clicks;
}
glm::ivec2 Input::screenSize() {
    return state().screen;
}
void Input::setScreenSize(glm::ivec2 size) {
    state().screen = size;
}

}  // namespace eng
