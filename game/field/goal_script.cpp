/*
 * Exposes the goal model's references and sizes by name through reflection, and reshapes the model
 * into the player's own goal.
 */
#include "game/field/goal_script.h"

#include "engine/assets/reflect.h"

namespace striker {
namespace {
using G = GoalScript;
[[maybe_unused]] const bool registered = eng::reflect<G>("GoalScript")
                                             .field("goalField", &G::goalField)
                                             .field("goal", &G::goal)
                                             .field("goalBackPoint", &G::goalBackPoint)
                                             .field("playerGoalScale", &G::playerGoalScale)
                                             .field("playerGoalOffset", &G::playerGoalOffset)
                                             .field("targetParent", &G::targetParent);
}  // namespace

void GoalScript::SetupPlayerGoal() {
    eng::MeshRenderer* frame = goal.get();
    if (!frame)
        return;
    eng::Transform& model = frame->transform();
    // The scale is set outright but the offset is added to the current position, so call this once
    // per copy: a second call would keep the scale and move the model again.
    model.setLocalScale(glm::vec3(playerGoalScale));
    model.translate(glm::vec3(0.0f, 0.0f, playerGoalOffset), true);
}

}  // namespace striker
