#pragma once
// The field's boundaries and its far end wall. Every boundary ends the play when the loose ball
// reaches it; the end wall also stops the ball holder so that the player has to shoot.
#include "game/field/obstacle.h"

namespace striker {

class FieldObstacle : public Obstacle {
  public:
    // The ball ends the play on contact even while a character holds it.
    bool outInAllCase = false;
    // This is the far end wall of the field (teammates steer by it).
    bool stopPlayerWithBall = false;

    void onCollisionEnter(const eng::Collision& collision) override;
    void onTriggerEnter(eng::Collider& other) override;

  protected:
    void start() override;

  private:
    void StopStriker(BaseControl& striker);
};

}  // namespace striker
