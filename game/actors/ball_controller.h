#pragma once
// The ball. The match flow stops it when a play ends and reads who holds it.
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

  protected:
    void awake() override;
};

}  // namespace striker
