#pragma once
// The striker's aiming and shooting control; the match flow clears its line and stops its
// sequences when a play ends.
#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/actors/base_control.h"

namespace striker {

class PlayerControl : public eng::Component {
  public:
    // The character that holds the ball.
    eng::Ref<BaseControl> selectedBlock;
    eng::RoutineHandle showTutorial;
    eng::RoutineHandle rotateToBallDelayCoroutine;
    // The aiming drag in pixels (current touch minus where the press began); zero after a shot.
    glm::vec2 offset{0.0f};
    // A valid aim is shown.
    bool isAiming = false;

    bool IsPlayerAiming() const { return isAiming; }

    void ClearInstantlyLine();
    void StopPlayerRotateToBallDelayCoroutine();
    void StopTutorial();

  protected:
    void awake() override;
};

}  // namespace striker
