#include "game/actors/ball_controller.h"

#include "engine/assets/reflect.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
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

void BallController::RotateWhenRunning() {}

void BallController::SetBall(eng::GameObject* parent, glm::vec3 position, BaseControl* control) {
    previousController = control;
    striker = control;
    if (parent)
        transform().setParent(&parent->transform(), false);
    transform().setLocalPosition(position);
    if (eng::Rigidbody* body = getComponent<eng::Rigidbody>()) {
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
        body->setConstraints(eng::RigidbodyConstraints::FreezeAll);
    }
    rolling = false;
}

void BallController::SetBallOnGoalKeeperCatch(BaseControl* control) {
    previousController = control;
    striker = control;
    if (eng::Rigidbody* body = getComponent<eng::Rigidbody>()) {
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
        body->setIsKinematic(true);
    }
    rolling = false;
}

glm::vec3 BallController::NextPointAfterTime(float time) const {
    return transform().position() + GetVelocity() * time * eng::Time::deltaTime();
}

glm::vec3 BallController::GetVelocity() const {
    const eng::Rigidbody* body = getComponent<eng::Rigidbody>();
    return body ? body->velocity() : glm::vec3(0.0f);
}

}  // namespace striker
