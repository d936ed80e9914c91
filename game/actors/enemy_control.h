#pragma once
// An opponent: patrols its checkpoints, chases the ball within its reach, and ends the play as
// an interception when it touches the ball in flight or tackles the striker. Its reach grows
// while the player's striker holds the ball.
#include "engine/core/routine.h"
#include "game/actors/base_control.h"

namespace striker {

class EnemyControl : public BaseControl {
  public:
    // While set, the reach `ballRangeIncrease` grows every frame.
    bool startIncreaseRange = false;

    bool StartIncreaseRange() const { return startIncreaseRange; }
    void StartIncreaseRange(bool value) { startIncreaseRange = value; }
    void movingTowardsBall(bool value) override;

    void Move() override;
    // Turns about with the ball after a tackle.
    void RotateAfterTackle();
    // Where to run to meet the ball `distance` units away.
    glm::vec3 ChaseTarget(float distance) const;

    const char* Kind() const override { return "opponent"; }

  protected:
    void lateUpdate() override;
    void onTriggerEnter(eng::Collider& other) override;
    void SteallBall(eng::Collider& other);
    // Reach growth of the frame.
    void GrowReach();

  private:
    eng::Routine TurnAfterTackle();
};

}  // namespace striker
