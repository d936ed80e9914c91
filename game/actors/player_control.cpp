#include "game/actors/player_control.h"

#include "engine/assets/reflect.h"
#include "game/actors/friendly_control.h"
#include "game/core/game_logic.h"
#include "game/core/the.h"

namespace striker {
namespace {
[[maybe_unused]] const bool registered = eng::reflect<PlayerControl>("PlayerControl");
}

void PlayerControl::awake() {
    The::PlayerControl = this;
}

void PlayerControl::ClearInstantlyLine() {}

void PlayerControl::SelectBlock(FriendlyControl* controller, glm::vec3 position) {
    if (!controller)
        return;
    controller->ableToMove = true;
    controller->currentState = BaseControl::State::Idle;
    selectedBlock = controller;
    transform().setPosition(position);
    if (GameLogic* logic = The::GameLogic.get())
        logic->GamePhase = Phase::Aim;
}

void PlayerControl::StopPlayerRotateToBallDelayCoroutine() {
    stopCoroutine(rotateToBallDelayCoroutine);
}

void PlayerControl::StopTutorial() {
    stopCoroutine(showTutorial);
}

}  // namespace striker
