#pragma once
// An opponent: chases and intercepts the ball. The goalkeeper is a special opponent.
#include "game/actors/base_control.h"

namespace striker {

class EnemyControl : public BaseControl {
  public:
    // While set, the reach `ballRangeIncrease` grows every frame.
    bool startIncreaseRange = false;

    bool StartIncreaseRange() const { return startIncreaseRange; }
    void StartIncreaseRange(bool value) { startIncreaseRange = value; }
};

class GoalieControl : public EnemyControl {
  public:
    void CheckForDive(float) {}
};

}  // namespace striker
