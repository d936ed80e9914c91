#pragma once
// A goal post or the crossbar: a shot in flight rebounds off it (anyone may take the rebound)
// and a goalkeeper walking into it turns to its next patrol point.
#include "game/field/obstacle.h"

namespace striker {

class GoalPillarController : public Obstacle {
  public:
    void onCollisionEnter(const eng::Collision& collision) override;
};

}  // namespace striker
