#pragma once
// A teammate: runs for passes and becomes the striker when it takes the ball.
#include "engine/core/routine.h"
#include "game/actors/base_control.h"

namespace striker {

class FriendlyControl : public BaseControl {
  public:
    eng::RoutineHandle rotateToBallCoroutine;
    float moveWithBallSpeed = 0.0f;
    bool friendlyGoalie = false;
    void RotateToBallPos() {}
    void StopRotateToBallCoroutine() { stopCoroutine(rotateToBallCoroutine); }
};

}  // namespace striker
