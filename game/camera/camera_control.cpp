#include "game/camera/camera_control.h"

#include "engine/assets/reflect.h"
#include "game/core/game_logic.h"
#include "game/core/the.h"

namespace striker {
namespace {
[[maybe_unused]] const bool registered = eng::reflect<CameraControl>("CameraControl");
}

void CameraControl::awake() {
    The::CameraControl = this;
}

void CameraControl::SetTargetPosition(glm::vec3 newPosition, bool) {
    targetPosition = newPosition;
}

void CameraControl::StadiumShow() {
    if (GameLogic* logic = The::GameLogic.get())
        logic->StartGameAfetrStadiumShow();
}

void CameraControl::BigGameShow() {
    if (GameLogic* logic = The::GameLogic.get())
        logic->StartGameAfetrBigGameShow();
}

}  // namespace striker
