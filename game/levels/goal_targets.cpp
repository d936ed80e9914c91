/*
 * Registers a goal target template's layout field with the asset reflection.
 */
#include "game/levels/goal_targets.h"

#include "engine/assets/reflect.h"

namespace {

[[maybe_unused]] const bool registered =
    eng::reflect<GoalTargets>("GoalTargets").field("targetType", &GoalTargets::targetType);

}  // namespace
