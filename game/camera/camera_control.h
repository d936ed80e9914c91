#pragma once
// The camera director: follows play, frames the end of a play and runs the show sequences.
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace striker {

class CameraControl : public eng::Component {
  public:
    glm::vec3 targetPosition{0.0f};

    // Frames a point at the end of a play (at once when `instant`).
    void SetTargetPosition(glm::vec3 newPosition, bool instant);
    // The stadium fly-in and the big-game presentation; each ends by calling back the match
    // flow (StartGameAfetrStadiumShow / StartGameAfetrBigGameShow).
    void StadiumShow();
    void BigGameShow();
    // Placement for the start of a play, and the dimmed background of the aiming tutorial.
    void SetCamera() {}
    void ShowBackground() {}
    void HideBackground() {}

  protected:
    void awake() override;
};

}  // namespace striker
