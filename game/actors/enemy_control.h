#pragma once
// An opponent: chases and intercepts the ball. The goalkeeper is a special opponent.
#include "game/actors/base_control.h"

namespace striker {

class EnemyControl : public BaseControl {};

class GoalieControl : public EnemyControl {
  public:
    void CheckForDive(float) {}
};

}  // namespace striker
