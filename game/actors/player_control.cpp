#include "game/actors/player_control.h"

#include "engine/assets/reflect.h"
#include "game/core/the.h"

namespace striker {
namespace {
[[maybe_unused]] const bool registered = eng::reflect<PlayerControl>("PlayerControl");
}

void PlayerControl::awake() {
    The::PlayerControl = this;
}

void PlayerControl::ClearInstantlyLine() {}

void PlayerControl::StopPlayerRotateToBallDelayCoroutine() {
    stopCoroutine(rotateToBallDelayCoroutine);
}

void PlayerControl::StopTutorial() {
    stopCoroutine(showTutorial);
}

}  // namespace striker
