/*
 * Draws a stick under the pointer while the match is in the aim phase. Each frame update() turns
 * the pointer state into press, drag and release steps: a press moves the base to the pointer and
 * then runs the drag step, which writes inputVector and places the knob. The switch `shown` is
 * static, so it holds across instances, and start() reads it to decide whether the object stays
 * active.
 */
#include "game/actors/virtual_joystick.h"

#include <glm/geometric.hpp>

#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_logic.h"
#include "game/core/the.h"

namespace striker {
namespace {
using J = VirtualJoystick;
[[maybe_unused]] const bool registered = eng::reflect<J>("VirtualJoystick")
                                             .field("backgroundImage", &J::backgroundImage)
                                             .field("tracker", &J::tracker);

// Without a GameLogic this is false, so presses and drags do nothing in a scene that has no match.
bool Aiming() {
    const GameLogic* logic = The::GameLogic.get();
    return logic && logic->GamePhase == Phase::Aim;
}

// A window point in the local space of a rectangle's transform (the canvas lays it out in
// window pixels).
glm::vec2 LocalPoint(const eng::Transform& space, glm::vec2 screen) {
    const glm::vec3 p = space.inverseTransformPoint({screen.x, screen.y, 0.0f});
    return {p.x, p.y};
}
}  // namespace

void VirtualJoystick::awake() {
    The::VirtualJoystick = this;
}

void VirtualJoystick::start() {
    ShowBase(false);
    if (!shown)
        gameObject().setActive(false);
}

void VirtualJoystick::ShowVirtualJoystick() {
    shown = true;
    gameObject().setActive(true);
}

void VirtualJoystick::HideVirtualJoystick() {
    shown = false;
    gameObject().setActive(false);
}

void VirtualJoystick::ShowBase(bool show) {
    if (eng::Image* base = backgroundImage.get()) {
        if (base->gameObject().activeSelf() != show)
            base->gameObject().setActive(show);
    }
}

void VirtualJoystick::update() {
    // On the frame of the press OnPointerDown runs alone, since it ends with a drag step itself.
    // The release has its own test, so a press and release in the same frame are both handled.
    if (eng::Input::pointerDown())
        OnPointerDown(eng::Input::pointerPosition());
    else if (eng::Input::pointerHeld())
        OnDrag(eng::Input::pointerPosition());
    if (eng::Input::pointerUp())
        OnPointerUp();
}

void VirtualJoystick::OnPointerDown(glm::vec2 screen) {
    if (!Aiming())
        return;
    eng::Image* base = backgroundImage.get();
    if (!base)
        return;
    ShowBase(true);
    const eng::Transform* parent = base->transform().parent();
    auto* rect = base->getComponent<eng::RectTransform>();
    // Both terms are in the parent's local space: a press at (300, 200) with the parent's centre
    // at (100, 50) gives an offset of (200, 150).
    if (parent && rect) {
        // Anchored at the middle of the canvas: the offset of the press from that middle.
        rect->setAnchoredPosition(LocalPoint(*parent, screen) - rect->parentRect().center());
    }
    // The base has to be moved first, because OnDrag measures the pointer in the base's own space.
    OnDrag(screen);
}

void VirtualJoystick::OnDrag(glm::vec2 screen) {
    if (!Aiming())
        return;
    eng::Image* base = backgroundImage.get();
    auto* rect = base ? base->getComponent<eng::RectTransform>() : nullptr;
    if (!rect)
        return;
    const glm::vec2 size = rect->size();
    // Guards the divisions below against an empty rectangle.
    if (size.x <= 0.0f || size.y <= 0.0f)
        return;
    const glm::vec2 p = LocalPoint(base->transform(), screen);
    // Half the base's size counts as 1: on a base 200 wide, p.x = 50 gives 0.5. The vertical part
    // goes into z and y stays 0.
    inputVector = {2.0f * p.x / size.x, 0.0f, 2.0f * p.y / size.y};
    // Keeps the stick inside the unit circle: (1, 0, 1) becomes about (0.71, 0, 0.71), while
    // shorter vectors keep their length.
    if (glm::length(inputVector) > 1.0f)
        inputVector = glm::normalize(inputVector);
    if (eng::Image* knob = tracker.get()) {
        if (auto* knobRect = knob->getComponent<eng::RectTransform>())
            knobRect->setAnchoredPosition(
                {inputVector.x * size.x * 0.5f, inputVector.z * size.y * 0.5f});
    }
}

// Has no aim check, so the base is hidden even if the phase changed during the press. inputVector
// keeps its last value.
void VirtualJoystick::OnPointerUp() {
    ShowBase(false);
}

}  // namespace striker
