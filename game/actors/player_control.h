#pragma once
// The striker's aiming and shooting control; the match flow clears its line and stops its
// sequences when a play ends.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/math/curve.h"

namespace striker {

class FriendlyControl;

class PlayerControl : public eng::Component {
  public:
    eng::RoutineHandle showTutorial;
    eng::RoutineHandle rotateToBallDelayCoroutine;
    // The striker: current ball holder, or null between a kick and the next reception.
    eng::Ref<FriendlyControl> selectedBlock;
    // Read by teammates for their speed burst.
    eng::math::AnimationCurve burstSpeedCurve;

    void SelectBlock(FriendlyControl* controller, glm::vec3 position);

    void ClearInstantlyLine();
    void StopPlayerRotateToBallDelayCoroutine();
    void StopTutorial();

  protected:
    void awake() override;
};

}  // namespace striker
