#pragma once
// What the field objects report in the state dump's `field` section: the animated obstacles,
// the goal target and the barrier behind play.
#include <nlohmann/json.hpp>

namespace striker::field {

// Every animated obstacle: name, position, rotation (Euler degrees), `isMoving`.
nlohmann::json ObstaclesState();
// The placed goal target (type name, position, hit) or null.
nlohmann::json TargetState();
// The back barrier's active flag, or null without one.
nlohmann::json BackColliderState();

}  // namespace striker::field
