#pragma once
// Root of a goal target template: the layout it represents.
#include "engine/core/component.h"
#include "game/levels/target_type.h"

class GoalTargets : public eng::Component {
  public:
    TargetType targetType = TargetType::LeftUpDown;
};
