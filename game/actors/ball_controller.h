#pragma once
// The ball. The match flow stops it when a play ends and reads who holds it.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/actors/base_control.h"

namespace striker {

class BallController : public eng::Component {
  public:
    // The character currently or last holding the ball.
    eng::Ref<BaseControl> striker;
    eng::Ref<BaseControl> previousController;
    bool rolling = false;
    bool stopBall = false;

    void StopBall();
    void StopBallOnGoal();
    void StopRotateWhenRunning();
    void RotateWhenRunning();
    // A character takes the ball: it sits at `position` in `parent`'s space.
    void SetBall(eng::GameObject* parent, glm::vec3 position, BaseControl* control);
    void SetBallOnGoalKeeperCatch(BaseControl* control);
    // Straight-line prediction of where the ball will be.
    glm::vec3 NextPointAfterTime(float time) const;
    glm::vec3 GetVelocity() const;

  protected:
    void awake() override;
};

}  // namespace striker
