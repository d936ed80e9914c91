/*
 * Fires the victory trigger once at start, then calls Move() in lateUpdate for as long as canMove
 * is set.
 */
#include "game/actors/winner_control.h"

#include "engine/assets/reflect.h"

namespace striker {
namespace {
[[maybe_unused]] const bool registered = eng::reflect<WinnerControl, BaseControl>("WinnerControl");
}

void WinnerControl::start() {
    SetTriggerVictorydle();
}

void WinnerControl::lateUpdate() {
    if (canMove)
        Move();
}

}  // namespace striker
