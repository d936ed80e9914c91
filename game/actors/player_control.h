#pragma once
// The striker's aiming and shooting control; the match flow clears its line and stops its
// sequences when a play ends.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/curve.h"
#include "game/actors/friendly_control.h"

namespace striker {

class PlayerControl : public eng::Component {
  public:
    // The striker: current ball holder, or null between a kick and the next reception.
    eng::Ref<FriendlyControl> selectedBlock;
    eng::RoutineHandle showTutorial;
    eng::RoutineHandle rotateToBallDelayCoroutine;
    // The aiming drag in pixels (current touch minus where the press began); zero after a shot.
    glm::vec2 offset{0.0f};
    // A valid aim is shown.
    bool isAiming = false;
    // Read by teammates for their speed burst.
    eng::math::AnimationCurve burstSpeedCurve;

    bool IsPlayerAiming() const { return isAiming; }
    void SelectBlock(FriendlyControl* controller, glm::vec3 position);

    void ClearInstantlyLine();
    void StopPlayerRotateToBallDelayCoroutine();
    void StopTutorial();

  protected:
    void awake() override;
};

}  // namespace striker
