#include "game/actors/ball_controller.h"

#include "engine/assets/reflect.h"
#include "game/core/the.h"

namespace striker {
namespace {
[[maybe_unused]] const bool registered = eng::reflect<BallController>("BallController");
}

void BallController::awake() {
    The::BallController = this;
}

void BallController::StopBall() {
    stopBall = true;
}

void BallController::StopBallOnGoal() {
    StopBall();
}

void BallController::StopRotateWhenRunning() {}

}  // namespace striker
