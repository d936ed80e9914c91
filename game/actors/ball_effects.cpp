#include "game/actors/ball_effects.h"

#include "game/actors/ball_controller.h"
#include "game/core/var.h"

namespace striker {

std::string WearBallSkin(BallController&) {
    return Var::saveData.selectedBallSkin;
}

void ShowLandingDust(glm::vec3) {}

}  // namespace striker
