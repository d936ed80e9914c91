#pragma once
// The component every field character shares: movement state, stats and the animation
// triggers the rest of the game fires on it.
#include <string>

#include "engine/core/component.h"

namespace striker {

class BaseControl : public eng::Component {
  public:
    enum class State : int { Idle = 0, Move = 1, MoveWithBall = 2, Dive = 3 };

    State currentState = State::Idle;
    float initialSpeed = 0.0f;
    float speed = 0.0f;
    float strength = 0.0f;
    float intelligence = 0.0f;
    float defence = 0.0f;
    bool canMove = false;
    bool ableToMove = false;
    bool haveBall = false;

    void SetTriggerRun();
    void FreezeTriggerRun();
    void SetTriggerIdle();
    void SetTriggerKickStart();
    void SetTriggerKick();
    void SetTriggerGoalIdle();
    void SetTriggerTackle();
    void SetTriggerDefeatIdle();
    void SetTriggerVictorydle();
    void SetTriggerBallIdle();

  protected:
    // Fires a trigger of the character's animation controller (and traces it).
    void Fire(const char* trigger);
};

}  // namespace striker
