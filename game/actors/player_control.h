#pragma once
// The striker's aiming and shooting control; the match flow clears its line and stops its
// sequences when a play ends.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace striker {

class BaseControl;

class PlayerControl : public eng::Component {
  public:
    // The teammate holding the ball.
    eng::Ref<BaseControl> selectedBlock;
    eng::RoutineHandle showTutorial;
    eng::RoutineHandle rotateToBallDelayCoroutine;

    void ClearInstantlyLine();
    void StopPlayerRotateToBallDelayCoroutine();
    void StopTutorial();

  protected:
    void awake() override;
};

}  // namespace striker
