#pragma once
// The trigger volume inside a goal's net. In the opponents' goal the ball scores; in the
// player's own goal (`isAlly`) it is out of bounds, live play or not.
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace striker {

class GoalController : public eng::Component {
  public:
    bool isAlly = false;

    void onTriggerEnter(eng::Collider& other) override;

  private:
    void Score(glm::vec3 ballPosition);
    void OwnGoal(eng::Collider& ball);
};

}  // namespace striker
